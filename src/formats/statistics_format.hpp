// The statistics report: a statistics file opens with its case description, a
// deviation file appends the report after its points; both end in the definitions.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// The titles of the report, each after 11 blanks.
inline constexpr std::size_t kStatisticsIndent = 11;
inline constexpr std::string_view kCaseDescriptionTitle = "CASE DESCRIPTION :";
inline constexpr std::string_view kOverallTitle = "OVERALL STATISTICS :";
inline constexpr std::string_view kSetsTitle = "INDIVIDUAL SET STATISTICS :";
inline constexpr std::string_view kDefinitionsTitle = "STATISTICAL DEFINITIONS :";

// The first line of a statistics file.
std::string statistics_first_line();

// The lines of a statistics file before its report: the title, an empty line, the
// description after 13 blanks and two empty lines.
std::vector<std::string> statistics_header_lines(const std::string& description);
inline constexpr std::size_t kCaseDescriptionIndent = 13;

// The line of two blanks that a deviation file writes twice between its end line and
// its statistics report.
inline constexpr std::string_view kStatisticsSpacer = "  ";

// The definitions of the figures, the report's last lines.
inline constexpr std::array<std::string_view, 6> kStatisticsDefinitions = {
    "    NS   =  Number of Deviations in a given Set",
    "    N    =  Total Number of Deviations in all Sets = Sum( NS )",
    "    RMS  =  Root Mean Square = Square Root ( ( Sum( Deviations**2 ) )/NS )",
    "    AAD  =  Average Absolute Deviation = ( Sum( Absolute Deviations ) )/NS",
    "    BIAS =  ( SUM( Deviations ) )/NS",
    "    S.D. =  Standard Deviation = ( Square Root(NS/(NS-1) )*RMS",
};
// How much of a definition line a reader insists on: the term and its "=".
inline constexpr std::size_t kDefinitionTermWidth = 12;

}  // namespace zelta
