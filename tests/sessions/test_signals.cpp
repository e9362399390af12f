// Signals to the built program: unfinished outputs (a pending output, a table being
// written) are removed, finished files stay, and the status is 128 + the signal.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "session_harness.hpp"

// POSIX leaves this declaration to the program. Child hands it to posix_spawn, so a child starts
// with the test's own environment.
extern char** environ;

namespace {

using zelta::testing::WorkDir;

// The program on pipes, in the current folder.
class Child {
 public:
  // The child takes over the folder, resource limits and ignored signals in force at this moment,
  // so a test sets these up before it constructs one.
  Child() {
    int in[2], out[2], err[2];
    // O_CLOEXEC closes the pipe ends in the child at exec; the copies that adddup2 puts on 0, 1
    // and 2 do not carry the flag and stay open. Without it the child would hold the write end of
    // its own input and could not see that input end.
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    char* argv[] = {const_cast<char*>(ZELTA_BINARY), nullptr};
    EXPECT_EQ(::posix_spawn(&pid_, ZELTA_BINARY, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The child's ends are closed here by now, so a read of out_ or err_ returns 0 once the child
    // has ended instead of blocking.
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  // Reached with a live child when a test leaves early. The check of pid_ matters: stop() has set
  // it to -1 for a child already reaped, and kill(-1, ...) would signal every process the user may
  // signal.
  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
      if (fd >= 0) ::close(fd);
  }

  // A program that has ended makes this fail, without a SIGPIPE ending the test.
  void type(const std::string& text) {
    // A write to a pipe without a reader raises SIGPIPE in the writing thread. Blocked, it stays
    // pending while write() reports EPIPE.
    sigset_t pipe_set, old;
    sigemptyset(&pipe_set);
    sigaddset(&pipe_set, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_set, &old);
    const ssize_t n = ::write(in_, text.data(), text.size());
    if (n < 0 && errno == EPIPE) {
      // A zero timeout takes the pending SIGPIPE without waiting. This has to come before the old
      // mask is restored, which would otherwise deliver it.
      const timespec now{};
      ::sigtimedwait(&pipe_set, nullptr, &now);
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ASSERT_EQ(n, static_cast<ssize_t>(text.size())) << "the program no longer reads";
  }

  // Reads the screen until `text` shows after what earlier waits found.
  void wait_for(const std::string& text) {
    // One deadline covers the whole wait, however many pieces the text arrives in.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      // The search starts again from seen_ after each read, so a text split over two reads is
      // found, and one that an earlier wait passed is not. Waits must therefore follow the order
      // of the screen.
      const auto at = screen_.find(text, seen_);
      if (at != std::string::npos) {
        seen_ = at + text.size();
        return;
      }
      pollfd p{out_, POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      ASSERT_GT(left.count(), 0) << "timed out waiting for [" << text << "] in\n" << screen_;
      // A timeout or an interrupted poll goes round again; the check of the deadline decides when
      // to give up.
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      // When the child has closed its output, poll reports the hang-up and read returns 0.
      ASSERT_GT(n, 0) << "the program ended while waiting for [" << text << "]";
      screen_.append(buf, static_cast<std::size_t>(n));
    }
  }

  pid_t pid() const { return pid_; }

  // With the only read end gone, the program's next write to its screen fails. The -1 keeps the
  // destructor from closing the descriptor twice.
  void close_screen() {
    ::close(out_);
    out_ = -1;
  }

  // Sends the signal (0: none) and returns the exit status; -1 if it did not exit.
  int stop(int sig) {
    // The wait below has no time limit, so with 0 the program must already have been given a
    // reason to end.
    if (sig) ::kill(pid_, sig);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child killed by a signal has not exited and gives -1. A result such as 130 for SIGINT is
    // thus a status the program itself returned, not a shell's rendering of its death.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Reads to the end of the stream, so it belongs after stop(); with the child still running it
  // would block.
  std::string err() {
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(err_, buf, sizeof buf)) > 0;) text.append(buf, n);
    return text;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string screen_;
  // Offset in screen_ just past the text found last.
  std::size_t seen_ = 0;
};

// Ends in the unfinished line where the answer is typed, so finding it means the whole prompt has
// been shown.
const std::string kMainPrompt =
    "Quit .............................:   -1\n"
    "                                  :   ";
const std::string kPendingTable =
    "Enter parameters for creating your table from MAIN MENU options.";
const std::string kMwPrompt = "Molecular Wt [gm/mol]  (Enter -1 to use molar basis): ";

// A finished VP table of n-Octane.
const std::string kFinishedTable = "-3\n1\nDONE.TXT\n8\n25\n25\n2\n0\ndone\n";

// The fit's data: n-heptane vapour pressures of a golden session.
std::string fit_data() {
  return zelta::testing::slurp(zelta::testing::sessions_dir() / "fit_grid_kept.setup" / "hep.dat");
}
const std::string kFitStart = "0\n6\n1\n3\nhep.dat\nFIT.REP\na run\n";
const std::string kGridPrompt = "INPUT:  Initial Tc [K],  Grid Size [K],  Increment Number\n";
const std::string kKeepPrompt = "Keep the regression output file ?  (1=yes 0=no): ";

struct SignalCase {
  const char* what;
  std::string typed;
  std::vector<std::string> waits;  // in order, after typing
  int sig;
  // The first entry, if there is one, is the output still unfinished when the signal is sent.
  std::vector<const char*> gone;
  std::vector<const char*> kept;
};

TEST(Signals, UnfinishedOutputsAreRemovedAndTheStatusIs128PlusTheSignal) {
  const SignalCase cases[] = {
      {"nothing open", "", {kMainPrompt}, SIGINT, {}, {}},
      {"a pending output", "-3\n1\nVP.TXT\n", {kPendingTable, kMainPrompt}, SIGINT, {"VP.TXT"}, {}},
      // The mass-based Hv unit stays after the point screen; 201 has no Mw, so the
      // writer asks for one after the file's header lines.
      {"a table being written",
       "200\n1\n3000\n3\n6\n-1\n2000\n-1\n-3\n2\nHV.TXT\n201\n25\n25\n2\n0\nd\n",
       {"Writing", kMwPrompt},
       SIGTERM,
       {"HV.TXT"},
       {}},
      {"a finished table and a pending one",
       kFinishedTable + "-3\n1\nVP.TXT\n",
       {"Writing", kPendingTable, kMainPrompt},
       SIGHUP,
       {"VP.TXT"},
       {"DONE.TXT"}},
      {"a fit report before the grid", kFitStart, {kGridPrompt}, SIGINT, {"FIT.REP"}, {"hep.dat"}},
      {"a fit report at the keep question",
       kFitStart + "545 5 1\n0\n540.2\n",
       {kKeepPrompt},
       SIGTERM,
       {"FIT.REP"},
       {"hep.dat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    work.write("hep.dat", fit_data());
    const std::string dat = work.read("ZELTA.DAT");
    Child child;
    child.type(c.typed);
    for (const auto& text : c.waits) child.wait_for(text);
    if (!c.gone.empty()) {
      // Just one temporary, even after DONE.TXT: a finished table already stands under its own
      // name.
      ASSERT_EQ(work.temporaries().size(), 1u) << "the output was not created";
      EXPECT_FALSE(work.exists(c.gone[0])) << "named before it was finished";
    }
    // For example 128 + 15 = 143 for SIGTERM and 128 + 1 = 129 for SIGHUP.
    EXPECT_EQ(child.stop(c.sig), 128 + c.sig);
    EXPECT_EQ(child.err(), "\nzelta: stopped by signal " + std::to_string(c.sig) + "\n");
    for (const char* name : c.gone) EXPECT_FALSE(work.exists(name)) << name;
    EXPECT_TRUE(work.temporaries().empty());
    for (const char* name : c.kept) EXPECT_NE(work.read(name), "") << name;
    EXPECT_EQ(work.read("ZELTA.DAT"), dat);
  }
}

// However the run dies, no file stands under the typed name unless it is finished. A
// signal that can be caught removes the temporary file too; after SIGKILL it alone
// remains, under a name that says whose it is.
TEST(Signals, NoWayToDieLeavesAnUnfinishedFileUnderItsName) {
  struct Moment {
    const char* what;
    std::string typed;
    std::vector<std::string> waits;
    const char* output;
  };
  const Moment moments[] = {
      {"a pending output", "-3\n1\nVP.TXT\n", {kPendingTable, kMainPrompt}, "VP.TXT"},
      {"a table being written",
       "200\n1\n3000\n3\n6\n-1\n2000\n-1\n-3\n2\nHV.TXT\n201\n25\n25\n2\n0\nd\n",
       {"Writing", kMwPrompt},
       "HV.TXT"},
      {"a fit report at the keep question",
       kFitStart + "545 5 1\n0\n540.2\n",
       {kKeepPrompt},
       "FIT.REP"},
  };
  // Each of these ends a process by default; SIGKILL alone cannot be caught, so no clean-up can
  // run for it.
  const int signals[] = {SIGQUIT, SIGXCPU, SIGUSR1, SIGALRM, SIGKILL};
  for (const auto& m : moments) {
    for (const int sig : signals) {
      SCOPED_TRACE(std::string(m.what) + ", signal " + std::to_string(sig));
      WorkDir work;
      work.write("hep.dat", fit_data());
      Child child;
      child.type(m.typed);
      for (const auto& text : m.waits) child.wait_for(text);
      ASSERT_EQ(work.temporaries().size(), 1u) << "the output was not created";
      const std::string temporary = work.temporaries()[0];
      // With process id 4711, VP.TXT is written as .VP.TXT.zelta-tmp-4711. The id has to be read
      // before stop(), which resets it.
      EXPECT_EQ(temporary,
                "." + std::string(m.output) + ".zelta-tmp-" + std::to_string(child.pid()));
      const int status = child.stop(sig);
      EXPECT_FALSE(work.exists(m.output));
      if (sig == SIGKILL) {
        EXPECT_EQ(status, -1);
        EXPECT_EQ(work.temporaries(), std::vector<std::string>{temporary});
      } else {
        EXPECT_EQ(status, 128 + sig);
        EXPECT_EQ(child.err(), "\nzelta: stopped by signal " + std::to_string(sig) + "\n");
        EXPECT_TRUE(work.temporaries().empty());
      }
      EXPECT_NE(work.read("hep.dat"), "");
    }
  }
}

TEST(Signals, AClosedScreenEndsLikeASignalAndRemovesThePendingOutput) {
  WorkDir work;
  Child child;
  child.type("-3\n1\nVP.TXT\n");
  child.wait_for(kPendingTable);
  child.wait_for(kMainPrompt);
  // Both waits come first because they read from this pipe.
  child.close_screen();
  child.type("-2\n");  // the notes have nowhere to go
  // No signal is sent from here: the failed write alone ends the program, with 128 + 13 = 141.
  EXPECT_EQ(child.stop(0), 128 + SIGPIPE);
  EXPECT_FALSE(work.exists("VP.TXT"));
  EXPECT_TRUE(work.temporaries().empty());
}

TEST(Signals, AFileSizeLimitFailsTheWriteAndRemovesTheTable) {
  WorkDir work;
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // Lowering only the soft limit lets the test raise it again. Limits are inherited, so it is set
  // just around the start of the child, and the test process is soon free of it.
  small.rlim_cur = 64 * 1024;  // about 2000 table lines
  ::setrlimit(RLIMIT_FSIZE, &small);
  Child child;
  ::setrlimit(RLIMIT_FSIZE, &old);
  // A million steps of .001 from -100, far beyond what 64 KiB holds. Going over the limit also
  // raises SIGXFSZ, which kills by default; the message expected next appears only if the program
  // survives that signal.
  child.type("-3\n1\nBIG.TXT\n8\n-100\n.001\n1000000\n0\nbig\n");
  child.wait_for(" Cannot write BIG.TXT: File too large; the unfinished file is removed.\n");
  child.wait_for(kMainPrompt);
  // The failed write does not end the run: the menu is back and the program leaves with status 0.
  child.type("-1\n");
  EXPECT_EQ(child.stop(0), 0);
  EXPECT_FALSE(work.exists("BIG.TXT"));
  EXPECT_TRUE(work.temporaries().empty());
}

TEST(Signals, ASignalIgnoredByTheParentStaysIgnored) {
  WorkDir work;
  struct sigaction ignore = {}, old = {};
  // An ignored signal stays ignored across exec, while a handler would be reset to the default, so
  // SIG_IGN is what the child can inherit.
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &old);  // as nohup leaves it for the program
  Child child;
  ::sigaction(SIGHUP, &old, nullptr);
  // At the prompt start-up is over, so the SIGHUP meets whatever handling the program has settled
  // on.
  child.wait_for(kMainPrompt);
  ::kill(child.pid(), SIGHUP);
  child.type("-1\n");
  child.wait_for("Stop - Program terminated.\n");
  // Status 0, not 129, shows that the signal had no effect.
  EXPECT_EQ(child.stop(0), 0);
}

}  // namespace
