// Unit names as people type them: letter case aside, every short name of every table,
// and a refusal that names the argument and lists the units.
#include <gtest/gtest.h>

#include "api/error.hpp"
#include "api/units.hpp"

namespace zelta::api {
namespace {

// Maps ASCII letters by hand, so the result does not depend on the locale and other characters,
// such as digits or a slash, pass through unchanged.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}
std::string lower(std::string_view s) {
  std::string l(s);
  for (char& c : l)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return l;
}

// Walks the unit tables themselves, so a row added later is covered without editing the test. Each
// spelling must lead back to the code of its own row, which also catches two rows whose words
// differ in letter case alone.
TEST(ApiUnits, EveryShortNameInAnyLetterCase) {
  for (const auto& r : TEMPERATURE_UNITS) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(temperature_unit_from_name("t_unit", r.word), r.code);
    EXPECT_EQ(temperature_unit_from_name("t_unit", lower(r.word)), r.code);
  }
  for (const auto& r : PRESSURE_UNITS) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(pressure_unit_from_name("p_unit", r.word), r.code);
    EXPECT_EQ(pressure_unit_from_name("p_unit", upper(r.word)), r.code);
    EXPECT_EQ(pressure_unit_from_name("p_unit", lower(r.word)), r.code);
  }
  for (const auto& r : HV_UNITS) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(hv_unit_from_name("hv_unit", r.word), r.code);
    EXPECT_EQ(hv_unit_from_name("hv_unit", upper(r.word)), r.code);
    EXPECT_EQ(hv_unit_from_name("hv_unit", lower(r.word)), r.code);
  }
}

TEST(ApiUnits, AnUnknownNameIsABadValueNamingTheArgument) {
  try {
    // 'kp' is the beginning of kPa once case is ignored, so its refusal shows that a shortened
    // unit name is not completed.
    pressure_unit_from_name("--p-unit", "kp");
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.kind(), ErrorKind::bad_value);
    EXPECT_STREQ(
        e.what(),
        "--p-unit = 'kp': not a pressure unit; the units are torr, bar, atm, kPa, Pa, psia");
  }
  // Empty text, a long name, a doubled letter and a leading blank: the whole word must match, and
  // blanks are not trimmed.
  for (const std::string_view bad : {"", "kelvin", "CC", " K"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(temperature_unit_from_name("t_unit", bad), Error);
  }
}

}  // namespace
}  // namespace zelta::api
