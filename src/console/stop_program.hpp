// Ending the run early, with a status, from below the main program.
#pragma once

#include <exception>
#include <string_view>

namespace zelta {

// Ends the run from anywhere below the main program: unfinished outputs are removed,
// the stop line is written and the run returns `status`.
class StopProgram : public std::exception {
 public:
  explicit StopProgram(int status) : status_(status) {}
  int status() const { return status_; }
  const char* what() const noexcept override { return "stop"; }

 private:
  int status_;
};

inline constexpr std::string_view kStopLine = "Stop - Program terminated.";

}  // namespace zelta
