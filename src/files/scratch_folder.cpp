#include "files/scratch_folder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "files/system_calls.hpp"

namespace zelta {

std::string scratch_folder() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

int open_anonymous_file() {
  const std::string folder = scratch_folder();
  const int fd = system_calls().open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // Not every file system has nameless files: a name of plain origin, removed at once.
  // mkostemp picks the name and opens it in one step, so it has no place in the seam.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return -1;
  std::string path = folder + "/zelta-scratch-XXXXXX";
  const int named = ::mkostemp(path.data(), O_CLOEXEC);
  if (named < 0) return -1;
  system_calls().unlink(path.c_str());
  return named;
}

}  // namespace zelta
