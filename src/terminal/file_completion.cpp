/*
 * Splits the typed text at its last slash, lists the folder named before it and keeps the entries
 * that begin with the rest. What those entries share beyond the typed part becomes the insertion.
 * A folder that cannot be opened gives an empty result.
 */
#include "terminal/file_completion.hpp"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace zelta {

FileCompletion complete_file_name(std::string_view typed, const fs::path& folder) {
  const auto slash = typed.rfind('/');
  const std::string dir_part(slash == std::string_view::npos ? "" : typed.substr(0, slash + 1));
  const std::string stem(slash == std::string_view::npos ? typed : typed.substr(slash + 1));
  fs::path dir = dir_part.empty() ? folder : fs::path(dir_part);
  if (dir.is_relative() && !dir_part.empty()) dir = folder / dir;

  struct Match {
    std::string name;
    bool is_dir;
  };
  std::vector<Match> matches;
  std::error_code ec;
  // An error while stepping ends the loop, but the matches found so far still count.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!name.starts_with(stem)) continue;
    if (name.starts_with('.') && !stem.starts_with('.')) continue;
    // With its own error code, an entry whose type cannot be read counts as no folder and does not
    // stop the listing.
    std::error_code type_ec;
    matches.push_back({std::move(name), it->is_directory(type_ec)});
  }
  FileCompletion result;
  if (matches.empty()) return result;
  std::sort(matches.begin(), matches.end(),
            [](const Match& a, const Match& b) { return a.name < b.name; });

  std::string common = matches.front().name;
  for (const auto& match : matches) {
    std::size_t n = 0;
    while (n < common.size() && n < match.name.size() && common[n] == match.name[n]) ++n;
    common.resize(n);
  }
  // Every match begins with stem, so common is never shorter than it and substr stays in range.
  result.insert = common.substr(stem.size());
  if (matches.size() == 1) {
    if (matches.front().is_dir) result.insert += '/';
    return result;
  }
  if (result.insert.empty())
    for (const auto& match : matches)
      result.candidates.push_back(match.name + (match.is_dir ? "/" : ""));
  return result;
}

}  // namespace zelta
