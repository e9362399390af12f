// Every exit status of the program and of its commands, as zelta --help and zelta(1)
// list them. One header, so a status means one thing wherever it is returned.
#pragma once

namespace zelta {

inline constexpr int kStatusOk = 0;          // done; the user quit
inline constexpr int kStatusEndOfInput = 1;  // the answers ended at a prompt
inline constexpr int kStatusZeltaDat = 2;    // no ZELTA.DAT found, or the one found unusable
inline constexpr int kStatusFile = 3;        // a file could not be opened, created, read or written
inline constexpr int kStatusStream = 4;      // standard input, output or error failed
inline constexpr int kStatusGnuplot = 5;     // gnuplot failed or ran out of time
inline constexpr int kStatusUsage = 64;      // a command-line error (EX_USAGE)
inline constexpr int kStatusNoGnuplot = 69;  // gnuplot is not on PATH (EX_UNAVAILABLE)
inline constexpr int kStatusInternal = 70;   // out of memory or a fault of the program's own
// A run ended by signal N exits 128 + N.

}  // namespace zelta
