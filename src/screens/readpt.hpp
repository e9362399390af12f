// Reading the points of one fit run from the VP data file.
#pragma once

#include <cstdint>

#include "core/fit.hpp"
#include "files/record_reader.hpp"
#include "screens/session.hpp"

namespace zelta {

inline constexpr int kMaxSelectedSets = 25;

enum class ReadStatus {
  ok,     // M and the points are set; the caller checks M >= 2
  failed  // the run cannot go on; the reason has been written
};

// READPT: choice 3 takes every data set, choice 4 asks for the set integers and
// gathers their records through a scratch file, grouped in the order typed. The
// input file is positioned after its comment lines; `name` is its name for messages.
ReadStatus READPT(Session& s, std::int32_t choice, InputFile& in, RecordReader& r,
                  const std::string& name, FitData& d);

}  // namespace zelta
