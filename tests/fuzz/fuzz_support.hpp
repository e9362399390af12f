// What the harnesses share: a private working folder and a hard stop on a broken rule.
#pragma once

#include <string>

namespace zelta::fuzz {

// Stops the run as a crash so that libFuzzer keeps the input.
[[noreturn]] void fail(const char* what);
inline void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// Creates a fresh temporary folder and makes it the working directory; with
// `with_fixture_dat` it holds a copy of the fixture ZELTA.DAT.
std::string enter_work_folder(bool with_fixture_dat);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);

// The number of descriptors this process has open.
int open_descriptors();

}  // namespace zelta::fuzz
