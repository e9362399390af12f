// The file operation chosen in the file menu that waits for the next fluid selection.
#pragma once

#include <memory>
#include <string>

#include "console/console.hpp"
#include "files/file_table.hpp"

namespace zelta {

// The menu's choices 1 to 4, the deviations being relative or residuals.
enum class FileOperation {
  none,
  vp_table,
  hv_table,
  vp_relative_deviations,
  hv_relative_deviations,
  vp_residual_deviations,
  hv_residual_deviations,
};

// The operation with its files: cancelling it closes the input and removes the output.
struct PendingFileOperation {
  FileOperation IOOPT = FileOperation::none;
  std::string OUTFILE = std::string(kFileNameWidth, ' ');
  std::unique_ptr<InputFile> input;  // deviations only
  std::unique_ptr<OutputFile> output;

  bool active() const { return IOOPT != FileOperation::none; }
  bool table() const {
    return IOOPT == FileOperation::vp_table || IOOPT == FileOperation::hv_table;
  }
  bool relative() const {
    return IOOPT == FileOperation::vp_relative_deviations ||
           IOOPT == FileOperation::hv_relative_deviations;
  }
  // Nothing pending any more: the input is closed, an output not finished is removed.
  // OUTFILE keeps the last name typed.
  void cancel() {
    IOOPT = FileOperation::none;
    input.reset();
    output.reset();
  }
};

}  // namespace zelta
