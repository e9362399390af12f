// The fit report: comments, the model text, the iteration history (a grid header and
// grid lines per grid), then for the final pass the results, the fit statistics, the
// residual table and the notes. The lines that open its blocks, as written and read.
#pragma once

#include <string_view>

namespace zelta {

inline constexpr std::string_view kFitReportComments = " COMMENTS:";
inline constexpr std::string_view kIterationHistory = " ITERATION HISTORY:";
inline constexpr std::string_view kFitResults = " RESULTS:";
inline constexpr std::string_view kFitStatistics = " FIT STATISTICS:";
inline constexpr std::string_view kFitNotes = " NOTES & STATISTICAL DEFINITIONS :";
// A grid header, after its leading blanks: "Tc[K]    Pc[torr]    OMEGA ...".
inline constexpr std::string_view kGridHeaderStart = "Tc[K]    Pc";

}  // namespace zelta
