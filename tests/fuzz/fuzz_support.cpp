/*
 * Gives a harness its own temporary folder, small file helpers and a descriptor count.
 * enter_work_folder() has to run before relative names are used, since it changes the working
 * directory of the whole process. A handler registered there deletes the folder at normal exit; a
 * failed check ends in abort(), which skips such handlers and leaves the folder in place.
 */
#include "fuzz_support.hpp"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace zelta::fuzz {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

namespace {

std::string work_folder;

void remove_work_folder() {
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(work_folder, ec);
}

}  // namespace

std::string enter_work_folder(bool with_fixture_dat) {
  std::string templ = (fs::temp_directory_path() / "zelta-fuzz-XXXXXX").string();
  check(::mkdtemp(templ.data()) != nullptr, "mkdtemp");
  work_folder = templ;
  std::atexit(remove_work_folder);
  if (with_fixture_dat)
    fs::copy_file(fs::path(ZELTA_TEST_DATA_DIR) / "ZELTA.DAT", fs::path(templ) / "ZELTA.DAT");
  fs::current_path(templ);
  return templ;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  check(static_cast<bool>(out), "fixture write");
}

int open_descriptors() {
  // The count includes the descriptor opendir itself holds, so compare two results rather than
  // reading one as exact. It is 0 where /proc/self/fd cannot be opened.
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') ++count;
    ::closedir(dir);
  }
  return count;
}

}  // namespace zelta::fuzz
