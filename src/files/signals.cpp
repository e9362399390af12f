#include "files/signals.hpp"

#include <unistd.h>

#include <cstddef>

#include "files/file_table.hpp"

namespace zelta {
namespace {

constexpr int kHandled[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

sigset_t handled_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kHandled) sigaddset(&set, sig);
  return set;
}

// Only async-signal-safe calls from here on: unlink through the fixed table, write, _exit.
extern "C" void on_signal(int sig) {
  FileTable::remove_unfinished_from_signal();
  static constexpr char kText[] = "\nzelta: stopped by signal ";
  char text[sizeof kText + 3];
  std::size_t n = sizeof kText - 1;
  for (std::size_t i = 0; i < n; ++i) text[i] = kText[i];
  if (sig >= 10) text[n++] = static_cast<char>('0' + sig / 10 % 10);
  text[n++] = static_cast<char>('0' + sig % 10);
  text[n++] = '\n';
  const ssize_t ignored = ::write(STDERR_FILENO, text, n);
  (void)ignored;
  ::_exit(128 + sig);
}

}  // namespace

void install_signal_handlers() {
  // A file size limit (ulimit -f) makes a write fail with EFBIG, which the file layer
  // reports and cleans up, instead of killing the program over a half-written file.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction action = {};
  action.sa_handler = on_signal;
  action.sa_mask = handled_set();
  for (int sig : kHandled) {
    struct sigaction old = {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
}

SignalBlock::SignalBlock() {
  const sigset_t set = handled_set();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalBlock::~SignalBlock() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace zelta
