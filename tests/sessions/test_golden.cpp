// Every tests/sessions/NAME.in is a whole typed session. Beside it:
//   NAME.screen   the expected screen after the banner, byte for byte
//   NAME.answers  which prompt each typed line answered (see answered_prompts)
//   NAME.status   the expected exit status (0 when absent)
//   NAME.setup/   files copied into the working folder first (a ZELTA.DAT there
//                 replaces the fixture); the session must leave them as they were
//   NAME.files/   the files the session must leave, byte for byte; no others may be
//                 left beside the setup files
// banner.screen holds the banner and introduction that every run begins with: each
// session's screen is that file followed by its NAME.screen, byte for byte.
// With ZELTA_BLESS=1 whatever differs is written beside its golden file for review:
// banner.screen.actual, NAME.screen.actual (what follows the banner), NAME.answers.actual,
// NAME.status.actual and NAME.files.actual/ (every file the session left, so that a
// recursive diff against NAME.files shows all of it). Golden files are never
// overwritten; `make bless` runs this and lists the differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "screens/main_menu.hpp"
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

void write_actual(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

fs::path banner_golden() { return sessions_dir() / "banner.screen"; }

// The banner as the program writes it at start-up.
std::string program_banner() {
  std::istringstream in;
  std::ostringstream out;
  zelta::Console con(in, out);
  zelta::write_banner(con);
  return out.str();
}

TEST(GoldenBanner, IsTheOneTheProgramWrites) {
  const std::string actual = program_banner();
  const std::string expected = slurp(banner_golden());
  if (bless() && actual != expected) write_actual(banner_golden().string() + ".actual", actual);
  EXPECT_EQ(first_difference(expected, actual), "") << banner_golden();
}

class GoldenSession : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenSession, MatchesItsTranscriptAndFiles) {
  const std::string name = GetParam();
  const fs::path base = sessions_dir() / name;
  const auto beside = [&base](const char* suffix) { return fs::path(base.string() + suffix); };
  const fs::path setup = beside(".setup");
  const fs::path expected_files = beside(".files");
  WorkDir work;
  for (const auto& file : files_in(setup))
    fs::copy_file(setup / file, work.path() / file, fs::copy_options::overwrite_existing);
  const std::string input = slurp(beside(".in"));

  const SessionResult result = run_session(input);

  int expected_status = 0;
  if (fs::exists(beside(".status"))) expected_status = std::stoi(slurp(beside(".status")));
  if (bless() && result.status != expected_status)
    write_actual(beside(".status.actual"), std::to_string(result.status) + "\n");
  EXPECT_EQ(result.status, expected_status) << result.err;

  // The screen: the banner golden, then the session's own golden, each byte for byte.
  const std::string banner = slurp(banner_golden());
  const std::string& screen = result.screen;
  const bool banner_first = screen.compare(0, banner.size(), banner) == 0;
  EXPECT_TRUE(banner_first) << "the screen of " << name << " does not begin with "
                            << banner_golden() << ": "
                            << first_difference(banner, screen.substr(0, banner.size()));
  // Cut where the banner ends, so that the .actual file compares with NAME.screen.
  std::size_t cut = 0;
  if (banner_first)
    cut = banner.size();
  else if (const std::string written = program_banner(); screen.starts_with(written))
    cut = written.size();
  const std::string after_banner = screen.substr(cut);
  const std::string expected_screen = slurp(beside(".screen"));
  if (bless() && after_banner != expected_screen)
    write_actual(beside(".screen.actual"), after_banner);
  EXPECT_EQ(first_difference(expected_screen, after_banner), "")
      << name << ".screen (what follows the banner)"
      << (!banner.empty() && expected_screen.starts_with(banner)
              ? "; it still begins with the banner, which only banner.screen holds"
              : "");

  // Which prompt each line answered: the screen alone does not show where input was read.
  const std::string answers = answered_prompts(input, result);
  if (bless() && answers != slurp(beside(".answers")))
    write_actual(beside(".answers.actual"), answers);
  EXPECT_TRUE(fs::exists(beside(".answers"))) << name << ".answers is missing (make bless)";
  EXPECT_EQ(first_difference(slurp(beside(".answers")), answers), "") << name << ".answers";

  // The files: the expected ones byte for byte, the setup files untouched, nothing else.
  const std::set<std::string> expected_names = files_in(expected_files);
  std::map<std::string, std::string> left;  // what the session wrote or changed
  bool files_differ = false;
  for (const auto& file : files_in(work.path())) {
    const std::string content = work.read(file);
    const bool from_setup = fs::exists(setup / file);
    if (!expected_names.count(file) && (file == "ZELTA.DAT" || from_setup)) {
      const std::string before = slurp(from_setup ? setup / file : fixture_dir() / file);
      if (content == before) continue;
      ADD_FAILURE() << "the session changed " << file << ", which was there before it";
    } else if (!expected_names.count(file)) {
      ADD_FAILURE() << "unexpected file left behind: " << file;
    }
    left[file] = content;
    if (!expected_names.count(file)) files_differ = true;
  }
  for (const auto& file : files_in(setup))
    EXPECT_TRUE(work.exists(file))
        << "the session removed " << file << ", which was there before it";
  for (const auto& file : expected_names) {
    const std::string expected = slurp(expected_files / file);
    const auto it = left.find(file);
    EXPECT_TRUE(it != left.end()) << file << " was not written";
    const std::string actual = it == left.end() ? "" : it->second;
    if (it == left.end() || actual != expected) files_differ = true;
    EXPECT_EQ(first_difference(expected, actual), "") << "file " << file;
  }
  if (bless() && files_differ) {
    const fs::path out = beside(".files.actual");
    fs::create_directories(out);
    for (const auto& [file, content] : left) write_actual(out / file, content);
  }
}

INSTANTIATE_TEST_SUITE_P(Transcripts, GoldenSession, ::testing::ValuesIn(session_names()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GoldenSession);

}  // namespace
