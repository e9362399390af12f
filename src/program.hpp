// The whole program on injected streams.
#pragma once

#include <iosfwd>

#include "console/console.hpp"
#include "core/status.hpp"

namespace zelta {

// Runs one session: reads answers from `in`, writes the screen to `out` and start-up
// errors to `err`, in the current working directory. Returns the exit status.
int run(std::istream& in, std::ostream& out, std::ostream& err);
// The same with the pause's command lines handed to `shell` instead of the command
// interpreter (tests and fuzzing must not run what they type).
int run(std::istream& in, std::ostream& out, std::ostream& err, const Console::Shell& shell);
// The same session with the answers read through `lines` when it is set (the line
// editor at a terminal); `in` is then not read.
int run(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines);

}  // namespace zelta
