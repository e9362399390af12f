// Every exit status of the program and of its commands, as zelta --help and zelta(1)
// list them. One header, so a status means one thing wherever it is returned.
#pragma once

#include <string_view>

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

// What each status means, the one table the help texts are made from (and zelta(1) is
// held to by a test): for the interactive program, and for the commands ("" where the
// status is not one of theirs).
struct StatusMeaning {
  int status;
  std::string_view session;
  std::string_view commands;
};
inline constexpr StatusMeaning kStatusMeanings[] = {
    {kStatusOk, "the user quit", "done"},
    {kStatusEndOfInput, "the input ended at a prompt", ""},
    {kStatusZeltaDat, "no ZELTA.DAT was found, or it is not a regular file or unusable",
     "ZELTA.DAT is unusable"},
    {kStatusFile, "a file could not be opened, created or read",
     "an input cannot be read or recognised, or the output exists or cannot be written"},
    {kStatusStream, "standard input, output or error failed", "standard output failed"},
    {kStatusGnuplot, "", "gnuplot failed, ran out of time or its drawing could not be written"},
    {kStatusUsage, "a command-line error", "a usage error (refused before any output)"},
    {kStatusNoGnuplot, "", "gnuplot is not on PATH"},
    {kStatusInternal, "out of memory or an internal error", "out of memory or an internal error"},
};
inline constexpr std::string_view kStatusSignalMeaning = "128+N stopped by signal N";

}  // namespace zelta
