// Tab completion of file names, as the terminal line editor offers it at file-name
// prompts. Pure: it only lists folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

struct FileCompletion {
  std::string insert;                   // text to add at the cursor (may be empty)
  std::vector<std::string> candidates;  // the matches, when more than one is left open
};

// Completes `typed`, the file name typed so far (a relative name is taken from `folder`):
// the longest text that every matching entry shares, with a "/" after a folder that is
// the only match. Hidden entries match only when the typed name part starts with ".".
// When the typed part is already as long as the matches allow, `candidates` lists them
// (folders with a trailing "/"), sorted.
FileCompletion complete_file_name(std::string_view typed, const std::filesystem::path& folder);

}  // namespace zelta
