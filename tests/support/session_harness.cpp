#include "session_harness.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "program.hpp"

namespace fs = std::filesystem;

namespace zelta::testing {

fs::path fixture_dir() { return ZELTA_TEST_DATA_DIR; }
#ifdef ZELTA_SESSIONS_DIR
fs::path sessions_dir() { return ZELTA_SESSIONS_DIR; }
#else
fs::path sessions_dir() { return fs::path(ZELTA_TEST_DATA_DIR).parent_path() / "sessions"; }
#endif

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

WorkDir::WorkDir(bool with_fixture_dat) : previous_(fs::current_path()) {
  std::random_device rd;
  for (;;) {
    dir_ = fs::temp_directory_path() / ("zelta-test-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(rd()));
    if (fs::create_directory(dir_)) break;
  }
  if (with_fixture_dat) fs::copy_file(fixture_dir() / "ZELTA.DAT", dir_ / "ZELTA.DAT");
  fs::current_path(dir_);
}

WorkDir::~WorkDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  // Tests may leave read-only folders behind; give the owner the rights back first.
  for (auto it = fs::recursive_directory_iterator(dir_, ec); it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

void WorkDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out << content;
}

std::string WorkDir::read(const std::string& name) const { return slurp(dir_ / name); }

bool WorkDir::exists(const std::string& name) const { return fs::exists(dir_ / name); }

std::vector<std::string> WorkDir::temporaries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".zelta-tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

SessionOnStreams::SessionOnStreams(const std::string& typed) : in(typed) {
  std::string error;
  dat.emplace(*ZeltaDat::open(kZeltaDatName, error));
  s.emplace(Session{con, *dat, files, RunState{}});
}

std::string lines(std::initializer_list<std::string> typed) {
  std::string text;
  for (const auto& t : typed) text += t + "\n";
  return text;
}

SessionResult run_session(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  SessionResult result;
  result.status = zelta::run(in, out, err, [&result](const std::string& command) {
    result.commands.push_back(command);
  });
  result.screen = out.str();
  result.err = err.str();
  return result;
}

std::string first_difference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool has_e = static_cast<bool>(std::getline(e, el));
    const bool has_a = static_cast<bool>(std::getline(a, al));
    if (!has_e && !has_a) return "the texts differ only in their last line end";
    if (!has_e) return "line " + std::to_string(line) + ": unexpected extra line [" + al + "]";
    if (!has_a) return "line " + std::to_string(line) + ": missing line [" + el + "]";
    if (el != al) {
      std::size_t col = 0;
      while (col < el.size() && col < al.size() && el[col] == al[col]) ++col;
      return "line " + std::to_string(line) + ", column " + std::to_string(col + 1) +
             ":\n  expected [" + el + "]\n  actual   [" + al + "]";
    }
  }
}

}  // namespace zelta::testing
