// Where scratch files go: the folder the user names for temporary files.
#pragma once

#include <string>

namespace zelta {

// $TMPDIR when it is set and not empty, else /tmp.
std::string scratch_folder();

// A new anonymous file in that folder, open for reading and writing, close-on-exec,
// gone once closed. -1 with errno set when none can be made.
int open_anonymous_file();

}  // namespace zelta
