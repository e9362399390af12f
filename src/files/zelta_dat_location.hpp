// Which ZELTA.DAT a run reads: ./ZELTA.DAT when there is one, else the file that the
// environment variable ZELTA_DAT names, else the installed copy.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "core/status.hpp"
#include "files/zelta_dat.hpp"

namespace zelta {

inline constexpr const char* kZeltaDatVariable = "ZELTA_DAT";

// The installed copy: in share/zelta beside the running executable's folder when that
// folder is there (an install under any prefix), else in the configured one.
std::filesystem::path installed_zelta_dat();

// The places a run looks in after the current folder.
struct ZeltaDatPlaces {
  std::optional<std::string> variable;  // ZELTA_DAT's value; nothing when it is not set
  std::filesystem::path installed;

  // This process's environment and installed copy.
  static ZeltaDatPlaces of_this_process();
};

// The file a run reads, or why there is none.
struct ZeltaDatSource {
  std::string path;       // the file to open; empty when there is none
  std::string label;      // how the start-up messages name it
  std::string notice;     // said on standard error before the banner; empty for ./ZELTA.DAT
  std::string not_found;  // when there is none: every place tried, and what to do
};

// A ZELTA.DAT in the current folder, of any kind, is the one read, as it always was;
// an empty ZELTA_DAT counts as not set.
ZeltaDatSource find_zelta_dat(const ZeltaDatPlaces& places);

// Opens what find_zelta_dat found. When there is nothing, or it cannot be used, writes
// why to `err` and returns nothing (status kStatusZeltaDat). A read error throws
// FileReadError.
std::optional<ZeltaDat> open_zelta_dat(const ZeltaDatSource& source, std::ostream& err);

}  // namespace zelta
