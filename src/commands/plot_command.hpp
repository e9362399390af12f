// zelta plot: a drawing of any file that ZELTA writes or reads, or of a component's
// VP curve, made by gnuplot from numbers that zelta computes.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace zelta::commands {

// The arguments after "plot"; returns the exit status.
int plot_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace zelta::commands
