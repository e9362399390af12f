// Every tests/sessions/NAME.in is a whole typed session. Beside it:
//   NAME.screen   the expected screen, byte for byte
//   NAME.status   the expected exit status (0 when absent)
//   NAME.setup/   files copied into the working folder first (a ZELTA.DAT there
//                 replaces the fixture)
//   NAME.files/   the files the session must leave, byte for byte; no others may be
//                 left beside the setup files
// With ZELTA_BLESS=1 the actual screen and files are written beside the golden ones
// as NAME.screen.actual and NAME.files.actual/ for review; golden files are never
// overwritten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "session_harness.hpp"

namespace fs = std::filesystem;
using namespace zelta::testing;

namespace {

std::vector<std::string> session_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(sessions_dir()))
    if (entry.path().extension() == ".in") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

bool bless() {
  const char* value = std::getenv("ZELTA_BLESS");
  return value && std::string(value) == "1";
}

class GoldenSession : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenSession, MatchesItsTranscriptAndFiles) {
  const fs::path base = sessions_dir() / GetParam();
  const fs::path setup = base.string() + ".setup";
  const fs::path expected_files = base.string() + ".files";
  WorkDir work;
  for (const auto& name : files_in(setup))
    fs::copy_file(setup / name, work.path() / name, fs::copy_options::overwrite_existing);

  const SessionResult result = run_session(slurp(base.string() + ".in"));

  int expected_status = 0;
  if (fs::exists(base.string() + ".status"))
    expected_status = std::stoi(slurp(base.string() + ".status"));
  EXPECT_EQ(result.status, expected_status) << result.err;

  const std::string expected_screen = slurp(base.string() + ".screen");
  if (bless() && result.screen != expected_screen) {
    std::ofstream(base.string() + ".screen.actual", std::ios::binary) << result.screen;
  }
  EXPECT_EQ(first_difference(expected_screen, result.screen), "") << "screen of " << GetParam();

  std::set<std::string> allowed = files_in(setup);
  allowed.insert("ZELTA.DAT");
  for (const auto& name : files_in(expected_files)) {
    allowed.insert(name);
    const std::string actual = work.read(name);
    if (bless() && actual != slurp(expected_files / name)) {
      fs::create_directories(base.string() + ".files.actual");
      std::ofstream(fs::path(base.string() + ".files.actual") / name, std::ios::binary) << actual;
    }
    EXPECT_TRUE(work.exists(name)) << name << " was not written";
    EXPECT_EQ(first_difference(slurp(expected_files / name), actual), "") << "file " << name;
  }
  for (const auto& name : files_in(work.path())) {
    EXPECT_TRUE(allowed.count(name)) << "unexpected file left behind: " << name;
    if (bless() && !allowed.count(name)) {
      fs::create_directories(base.string() + ".files.actual");
      fs::copy_file(work.path() / name, fs::path(base.string() + ".files.actual") / name,
                    fs::copy_options::overwrite_existing);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Transcripts, GoldenSession, ::testing::ValuesIn(session_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenSession);

}  // namespace
