// Reading the points of one fit run from the VP data file.
#pragma once

#include <string>

#include "core/fit.hpp"
#include "files/data_file.hpp"
#include "files/vp_data.hpp"
#include "screens/session.hpp"

namespace zelta {

enum class ReadStatus {
  ok,     // the points are set; the caller checks that there are at least 2
  failed  // the run cannot go on; the reason has been written
};

// Which records of the data file a fit run takes: menu choices 3 and 4.
enum class SetSelection { all_sets, selected_sets };

// READPT: every data set, or the sets whose integers it asks for, gathered through a
// scratch file and grouped in the order typed. `data` reads the input file from after
// its comment lines; `name` is the file's name for messages. Data that end on a record
// that cannot be read are reported, and the points before it are used.
ReadStatus READPT(Session& s, SetSelection choice, InputFile& in, DataFileReader& data,
                  const std::string& name, FitPoints& d);

}  // namespace zelta
