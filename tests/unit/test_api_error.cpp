// The error kinds that the commands and the module translate: a system fault is
// classed by its errno, never by the words of its message.
#include <gtest/gtest.h>

#include <cerrno>

#include "api/error.hpp"
#include "files/input_open.hpp"

namespace zelta::api {
namespace {

TEST(ApiError, SystemFaultsAreClassedByErrno) {
  struct Case {
    int error;
    ErrorKind kind;
  };
  const Case cases[] = {
      {ENOENT, ErrorKind::not_found},
      {ENOTDIR, ErrorKind::not_found},
      {EISDIR, ErrorKind::is_directory},
      {EACCES, ErrorKind::permission},
      {EPERM, ErrorKind::permission},
      {ENOMEM, ErrorKind::out_of_memory},
      {EIO, ErrorKind::io},
      {ELOOP, ErrorKind::io},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(error_kind_of_errno(c.error), c.kind);
  }
}

TEST(ApiError, OneTextForOneSystemFault) {
  EXPECT_EQ(system_fault_text(EISDIR), "Is a directory");
  EXPECT_EQ(system_fault_text(ENOENT), "No such file or directory");
  // The readers' text is the same one.
  EXPECT_EQ(system_reason(EACCES), system_fault_text(EACCES));
}

TEST(ApiError, ArgumentMessagesNameTheArgumentAndItsValue) {
  const Error error(ErrorKind::bad_value, argument_message("T", "-1 K", "at or below 0 K"));
  EXPECT_EQ(error.kind(), ErrorKind::bad_value);
  EXPECT_STREQ(error.what(), "T = -1 K: at or below 0 K");
}

}  // namespace
}  // namespace zelta::api
