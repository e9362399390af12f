// The whole program on injected streams.
#pragma once

#include <iosfwd>

namespace zelta {

// Runs one session: reads answers from `in`, writes the screen to `out` and start-up
// errors to `err`, in the current working directory. Returns the exit status.
int run(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace zelta
