// What zelta fit found, and its table on standard output: a row per grid Tc, the best
// marked (and whether it lies at the grid's edge), then the final pass and the refined
// Tc, each with the standard errors of Pc and om, as text, CSV or JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/fit_trust.hpp"
#include "commands/fit_args.hpp"
#include "core/fit_result.hpp"

namespace zelta::commands {

// The first datum a fit refused: "point N at T K", counted from 1 in the order read.
std::string datum(const FitAtTc& f);

// The note of a best grid row with no fitted row beyond it on one side.
inline constexpr std::string_view kBestAtEdgeNote =
    "best, at the grid's edge: the least RMS1P may lie beyond it";

// Why a grid point could not be fitted, in words.
std::string refusal(const FitAtTc& f);

// The whole table in the format of `o`: Tc in o.tc_unit, Pc in o.pc_unit; each fit with
// its uncertainties from `t`, and the refined Tc where `t` has it.
std::string fit_table(const FitResult& r, const api::FitTrust& t, const FitOptions& o);

}  // namespace zelta::commands
