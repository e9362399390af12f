// zelta fit over several files or sets: what each fit came to, and the batch's table
// (a block per fit as text, a row per fit in CSV, a JSON array).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/fit_trust.hpp"
#include "commands/fit_args.hpp"
#include "commands/fit_results.hpp"
#include "core/fit_result.hpp"

namespace zelta::commands {

// One fit of a batch: a file, and the sets named (empty: all).
struct FitJob {
  std::string file;
  std::vector<std::int32_t> sets;
};

// What one fit came to: its results, or why it has none (the status the command ends
// with for it alone, and the message; `usage` for a refusal of the arguments).
struct FitOutcome {
  int status = 0;
  bool usage = false;
  std::string why;
  FitResult r;
  api::FitTrust trust;
};

struct BatchEntry {
  std::string file;
  std::int32_t set = 0;  // with --per-set, else 0
  FitOutcome outcome;
};

std::string batch_table(const std::vector<BatchEntry>& entries, const FitOptions& o);

}  // namespace zelta::commands
