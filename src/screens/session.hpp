// What every screen works on: the console, the run's state, ZELTA.DAT and the files.
#pragma once

#include <array>

#include "console/console.hpp"
#include "core/component.hpp"
#include "core/units.hpp"
#include "files/file_table.hpp"
#include "files/zelta_dat.hpp"
#include "screens/file_operation.hpp"

namespace zelta {

// The main program's state for the run.
struct RunState {
  Component comp;
  UnitSettings units;
  PendingFileOperation pending;
  // The fit's coefficient pair (Pc factor, om); every fit starts from what the
  // previous one left, for the length of the run.
  std::array<double, 2> fit_coef{8.0, 0.8};
};

struct Session {
  Console& con;
  ZeltaDat& dat;
  FileTable& files;
  RunState state;
};

}  // namespace zelta
