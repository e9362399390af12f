// Interrupts: SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,
// SIGXCPU, SIGVTALRM and SIGPROF remove the unfinished outputs, end the process group
// of a child that is running (gnuplot) and end the program with status 128 + the signal
// number; finished files stay. The unfinished outputs and the child's group are kept in
// fixed storage here, which the handler reads.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>

namespace zelta {

// Installs the handler for each of those signals, except one the parent set to be
// ignored (nohup, a background job), which stays ignored, and watches the outputs.
// SIGXFSZ is ignored, so that a file size limit fails a write like a full disk.
void install_signal_handlers();

// Has the file table tell this layer's table of unfinished outputs of every output it
// creates and finishes (files/unfinished_outputs.hpp), which the handler removes.
// install_signal_handlers does it too. Outputs are few at a time (a pending one, a
// report); beyond the table, or with a path too long for it, an output is still removed
// by every path but the signal one.
void watch_outputs_for_signals() noexcept;

// Records the process group of a running child for the handler (0: none); one store,
// so safe whenever it is made. Record it before the signals can reach a child that has
// none of the handler's (see ChildProcess), and forget it before the child is reaped.
void record_child_group(pid_t group) noexcept;

// The signals that the handler takes, for a child to start with its own mask.
sigset_t handled_signals();

// Async-signal-safe: unlinks every recorded output whose path still names it.
void remove_unfinished_from_signal() noexcept;
// How many outputs are recorded now (0 whenever no file table has one open).
int recorded_unfinished() noexcept;

}  // namespace zelta
