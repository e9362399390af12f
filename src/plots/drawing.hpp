// A figure drawn: built from its files or its component, its script written out, or
// gnuplot run on it, with what went wrong said on standard error as zelta plot says it.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_table.hpp"
#include "plots/figures.hpp"
#include "plots/script.hpp"

namespace zelta::plots {

// "svg", "png", "pdf", "txt".
std::optional<Format> format_named(std::string_view word);

// gnuplot is stopped after this long unless asked otherwise, and after a day at most.
inline constexpr double kDefaultTimeout = 60;     // [s]
inline constexpr double kLongestTimeout = 86400;  // [s]

struct Drawing {
  Format format = Format::svg;
  bool script = false;                 // the gnuplot script instead of the drawing
  OutputFile* file = nullptr;          // where it goes; null: `out`
  std::string name;                    // of the file, for the messages
  double timeout_s = kDefaultTimeout;  // for gnuplot
};

// Gives the output file its name: false after a line on standard error, with
// `name_taken` set when another file took the name meanwhile.
using FinishOutput = std::function<bool(bool& name_taken)>;

// Draws what `request` asks for into `drawing`, and finishes its file: the exit status,
// after a line "zelta plot: ..." on `err` for each failure and note. A usage status
// comes from the request (files that do not go together); its usage text is the
// caller's.
int draw(const PlotRequest& request, const Drawing& drawing, const FinishOutput& finish,
         std::ostream& out, std::ostream& err);

}  // namespace zelta::plots
