// Interrupts: SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the unfinished outputs and end
// the program with status 128 + the signal number; finished files stay.
#pragma once

#include <signal.h>

namespace zelta {

// Installs the handler for each of those signals, except one the parent set to be
// ignored (nohup, a background job), which stays ignored. SIGXFSZ is ignored, so that
// a file size limit fails a write like a full disk.
void install_signal_handlers();

// Holds those signals off for its lifetime, so that a file is never created without
// being recorded as unfinished, nor closed as finished while still recorded.
class SignalBlock {
 public:
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace zelta
