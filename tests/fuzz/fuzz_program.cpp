// The whole program in-process on arbitrary typed lines, in a fixture folder holding
// ZELTA.DAT and the golden sessions' data files: every run ends (the input is capped and
// every prompt ends at the end of the input), with one of its documented statuses, and
// leaves no file open, every fixture file untouched and no unfinished output behind.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "files/file_table.hpp"
#include "fuzz_support.hpp"
#include "program.hpp"
#include "system/signals.hpp"

namespace fs = std::filesystem;

namespace {

using zelta::fuzz::check;

constexpr std::size_t kMaxInput = 16 * 1024;

// Name -> size, modification time and inode: any write or replacement shows.
std::map<std::string, std::string> fixture;

std::string stamp(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return "gone";
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

std::set<std::string> folder_names() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path()))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zelta::fuzz::enter_work_folder(true);
  // The first of two data files with one name wins.
  for (const auto& setup : fs::directory_iterator(ZELTA_SESSIONS_DIR))
    if (setup.is_directory())
      for (const auto& file : fs::directory_iterator(setup.path()))
        fs::copy_file(file.path(), file.path().filename(), fs::copy_options::skip_existing);
  for (const auto& name : folder_names()) fixture[name] = stamp(name);
  // A table of a billion lines must fail like a full disk, not fill it.
  const rlimit limit{4 << 20, 4 << 20};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  // The file table tells the signal handler's table of its outputs, as in the program.
  static const bool outputs_watched = (zelta::watch_outputs_for_signals(), true);
  (void)outputs_watched;
  // After libFuzzer's own handlers are in: the limit must fail writes, not stop the run.
  static const bool xfsz_ignored = (std::signal(SIGXFSZ, SIG_IGN), true);
  (void)xfsz_ignored;
  std::string typed(reinterpret_cast<const char*>(bytes), size < kMaxInput ? size : kMaxInput);
  // Names stay inside the fixture folder.
  for (char& c : typed)
    if (c == '/') c = '_';
  const int descriptors = zelta::fuzz::open_descriptors();
  std::istringstream in(typed);
  std::ostringstream out, err;
  const int status = zelta::run(in, out, err, [](const std::string&) {});
  check(status == 0 || status == 1 || status == 3, "an undocumented exit status");
  check(status != 1 || in.eof(), "end of input reported before the input ended");
  check(zelta::fuzz::open_descriptors() == descriptors, "a file left open");
  check(zelta::recorded_unfinished() == 0, "an output still recorded as unfinished");
  for (const auto& [name, content] : fixture)
    check(stamp(name) == content, "a fixture file changed");
  const std::string screen = out.str();
  check(screen.size() >= 27 &&
            screen.compare(screen.size() - 27, 27, "Stop - Program terminated.\n") == 0,
        "the run did not end with the stop line");
  // Start the next run from the fixture alone.
  for (const auto& name : folder_names())
    if (!fixture.count(name)) fs::remove_all(name);
  return 0;
}
