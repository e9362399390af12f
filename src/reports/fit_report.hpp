// The lines of the optimisation report, column for column. The grid header and grid
// line also go to the screen, without their first column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fit.hpp"
#include "core/fit_result.hpp"
#include "core/units.hpp"
#include "formats/fit_report_format.hpp"

namespace zelta {

using Lines = std::vector<std::string>;

// " COMMENTS:", an empty line and the description as 80 characters.
Lines comments_block(const std::string& description);
// The model and its definitions.
Lines model_block();
// Empty line, the column heads with the data's pressure label, empty line.
Lines grid_header(const UnitSettings& u);
// Tc [K], Pc [data pressure unit], om and the statistics of one fit.
std::string grid_line(double Tc, const FitAtTc& fit);
// RESULTS, FIT STATISTICS and one residual line per point of the final pass.
Lines detailed_block(const FitResult& r);
// The definitions that end a kept report.
Lines notes_block();

// The whole report of a kept run, as the menus and zelta fit write it: the comments
// with the description, the model, each grid of the run under its header, the final
// pass in detail and the notes.
Lines fit_report(const FitResult& r, const std::string& description);

// A report line as the screen shows it: without its first column (a view into it).
std::string_view on_screen(std::string_view file_line);

}  // namespace zelta
