// The whole program in-process on arbitrary typed lines, in a fixture folder: every run
// ends (the input is capped and every prompt ends at the end of the input), with one of
// its documented statuses, and leaves no file open, ZELTA.DAT untouched and no
// unfinished output behind.
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "fuzz_support.hpp"
#include "program.hpp"

namespace fs = std::filesystem;

namespace {

using zelta::fuzz::check;

constexpr std::size_t kMaxInput = 16 * 1024;

std::string fixture_dat;
std::set<std::string> fixture_names;

std::set<std::string> folder_names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelta::fuzz::enter_work_folder(true);
  fixture_dat = zelta::fuzz::read_file("ZELTA.DAT");
  fixture_names = folder_names();
  // A table of a billion lines must fail like a full disk, not fill it.
  const rlimit limit{4 << 20, 4 << 20};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_IGN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string typed(reinterpret_cast<const char*>(bytes), size < kMaxInput ? size : kMaxInput);
  const int descriptors = zelta::fuzz::open_descriptors();
  std::istringstream in(typed);
  std::ostringstream out, err;
  const int status = zelta::run(in, out, err, [](const std::string&) {});
  check(status == 0 || status == 1 || status == 3, "an undocumented exit status");
  check(status != 1 || in.eof(), "end of input reported before the input ended");
  check(zelta::fuzz::open_descriptors() == descriptors, "a file left open");
  check(zelta::fuzz::read_file("ZELTA.DAT") == fixture_dat, "ZELTA.DAT changed");
  const std::string screen = out.str();
  check(screen.size() >= 27 && screen.compare(screen.size() - 27, 27, "Stop - Program terminated.\n") == 0,
        "the run did not end with the stop line");
  // Start the next run from the fixture alone.
  for (const auto& name : folder_names())
    if (!fixture_names.count(name)) fs::remove_all(name);
  return 0;
}
