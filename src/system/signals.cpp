#include "system/signals.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstring>

#include "files/unfinished_outputs.hpp"

namespace zelta {
namespace {

constexpr int kHandled[] = {SIGINT,  SIGTERM, SIGHUP,  SIGPIPE,   SIGQUIT, SIGUSR1,
                            SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF};

sigset_t handled_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kHandled) sigaddset(&set, sig);
  return set;
}

// The process group of the child that runs now, or 0.
volatile sig_atomic_t g_child_group = 0;

// The unfinished outputs, in storage a signal handler may read: a slot is filled
// before it is marked used and marked unused before it is emptied.
struct Slot {
  volatile sig_atomic_t used = 0;
  dev_t dev = 0;
  ino_t ino = 0;
};
constexpr int kSlots = 16;
Slot g_slots[kSlots];
// Each slot's path, apart from the flags so that a scan of them touches one page, not
// one page per slot.
char g_slot_paths[kSlots][PATH_MAX];

// Only async-signal-safe calls from here on: kill, stat, unlink, write, _exit.
extern "C" void on_signal(int sig) {
  // The child first, so that nothing goes on writing what is removed next.
  if (const pid_t group = g_child_group; group > 0) ::kill(-group, SIGKILL);
  remove_unfinished_from_signal();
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

// The table above, told of the outputs by the file table. Holds may nest (and are per
// thread, as the signal mask is): the outermost one blocks and restores.
class SignalTable : public UnfinishedOutputs {
 public:
  void hold() noexcept override {
    if (depth_++ == 0) {
      const sigset_t set = handled_set();
      ::sigprocmask(SIG_BLOCK, &set, &previous_);
    }
  }
  void release() noexcept override {
    if (--depth_ == 0) ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  void record(const std::string& path, dev_t dev, ino_t ino) noexcept override;
  void forget(dev_t dev, ino_t ino) noexcept override;

 private:
  static thread_local int depth_;
  static thread_local sigset_t previous_;
};
thread_local int SignalTable::depth_ = 0;
thread_local sigset_t SignalTable::previous_;
SignalTable g_table;

}  // namespace

void watch_outputs_for_signals() noexcept { tell_unfinished_outputs_to(&g_table); }

void install_signal_handlers() {
  watch_outputs_for_signals();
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

void record_child_group(pid_t group) noexcept { g_child_group = group; }

sigset_t handled_signals() { return handled_set(); }

void SignalTable::record(const std::string& path, dev_t dev, ino_t ino) noexcept {
  if (path.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = g_slots[i];
    if (slot.used) continue;
    std::memcpy(g_slot_paths[i], path.c_str(), path.size() + 1);
    slot.dev = dev;
    slot.ino = ino;
    slot.used = 1;
    return;
  }
}

void SignalTable::forget(dev_t dev, ino_t ino) noexcept {
  for (auto& slot : g_slots)
    if (slot.used && slot.dev == dev && slot.ino == ino) slot.used = 0;
}

void remove_unfinished_from_signal() noexcept {
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = g_slots[i];
    if (!slot.used) continue;
    struct stat st;
    if (::stat(g_slot_paths[i], &st) == 0 && st.st_dev == slot.dev && st.st_ino == slot.ino)
      ::unlink(g_slot_paths[i]);
    slot.used = 0;
  }
}

int recorded_unfinished() noexcept {
  int count = 0;
  for (const auto& slot : g_slots) count += slot.used ? 1 : 0;
  return count;
}

}  // namespace zelta
