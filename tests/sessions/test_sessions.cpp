/*
 * Registers one test in the Sessions suite that succeeds without checking anything.
 */
#include <gtest/gtest.h>
TEST(Sessions, Placeholder) { SUCCEED(); }
