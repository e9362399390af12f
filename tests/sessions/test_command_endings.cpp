// Every way a zelta plot run can end while gnuplot draws: a full disk, a short write, a
// size limit, a gnuplot that writes nothing or floods, a timeout, each signal that can
// be caught, one ignored at the start, and SIGKILL. Whatever the ending, nothing stands
// under the output's name unless the run succeeded, no temporary file is left but
// after SIGKILL, and no gnuplot (nor what it started) is left running.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commands/csv_command.hpp"
#include "commands/plot_command.hpp"
#include "session_harness.hpp"
#include "system_faults.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using zelta::testing::SystemFaults;
using zelta::testing::WorkDir;

bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Gone, or a zombie that the process it was handed to has yet to reap.
bool gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  return !(stat >> number >> name >> state) || state == "Z";
}

pid_t pid_in(const std::string& file) {
  pid_t pid = 0;
  std::ifstream(file) >> pid;
  return pid;
}

// The fake gnuplot: says who it is (and who its child is, when it starts one) once it
// runs, then does what the case says.
void fake_gnuplot(const WorkDir& dir, const std::string& body) {
  fs::create_directories(dir.path() / "bin");
  const fs::path program = dir.path() / "bin/gnuplot";
  std::ofstream(program) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(program, fs::perms::owner_all);
}
const std::string kSaysWho = "echo $$ > gnuplot.new; mv gnuplot.new gnuplot.pid; ";
// A child of gnuplot's own, in its process group, holding its standard output.
const std::string kStartsAChild = "/bin/sleep 300 & echo $! > child.pid; ";

enum class Fault { none, disk_full, short_then_full, short_only, too_large };

struct Ending {
  std::string what;
  std::string gnuplot;            // the fake's body
  std::vector<std::string> args;  // of zelta plot, the input VPK.TXT after them
  const char* output;             // the name that must hold nothing unless status 0
  Fault fault = Fault::none;      // in-process, through the system-call seam
  int signal = 0;                 // sent to the built program once gnuplot runs
  bool ignored_at_start = false;  // the signal ignored by the program's parent
  int status = 0;                 // -1: killed
  std::string says;               // on standard error
};

// zelta plot on VPK.TXT in-process, with the fault in place.
std::pair<int, std::string> run_in_process(const Ending& e) {
  std::vector<std::string> args = e.args;
  args.emplace_back("VPK.TXT");
  const std::vector<std::string_view> views(args.begin(), args.end());
  std::ostringstream out, err;
  SystemFaults faults;
  // The first write is of the data, to gnuplot's scratch file; the faults hit the drawing.
  switch (e.fault) {
    case Fault::none: break;
    case Fault::disk_full: faults.fail_nth_write(2, ENOSPC); break;
    case Fault::short_then_full: faults.short_nth_write(2, ENOSPC); break;
    case Fault::short_only: faults.short_nth_write(2, 0); break;
    case Fault::too_large: faults.fail_nth_write(2, EFBIG); break;
  }
  const int status = zelta::commands::plot_command(views, out, err);
  return {status, err.str()};
}

// The built program, signalled once gnuplot runs.
std::pair<int, std::string> run_binary(const WorkDir& dir, const Ending& e) {
  std::vector<std::string> args = {ZELTA_BINARY, "plot"};
  args.insert(args.end(), e.args.begin(), e.args.end());
  args.emplace_back("VPK.TXT");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string path = "PATH=" + (dir.path() / "bin").string() + ":/usr/bin:/bin";
  char* env[] = {path.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "err.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  if (e.ignored_at_start) sigaction(e.signal, &ignore, &old);  // as nohup leaves it
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ZELTA_BINARY, &actions, nullptr, argv.data(), env);
  if (e.ignored_at_start) sigaction(e.signal, &old, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {-2, "not started"};
  // The drawing is on its way, under its temporary name, when the signal comes.
  EXPECT_TRUE(wait_until([] { return fs::exists("gnuplot.pid"); })) << "gnuplot never ran";
  EXPECT_EQ(dir.temporaries().size(), 1u);
  kill(pid, e.signal);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("err.log")};
}

TEST(CommandEndings, NoEndingLeavesAHalfDrawingAGnuplotOrATemporaryFile) {
  const std::string hangs = kStartsAChild + kSaysWho + "exec /bin/sleep 30";
  const std::string draws = kSaysWho + "/bin/cat >/dev/null; exec /usr/bin/seq 1 100000";
  std::string drawing;  // what `draws` writes
  for (int i = 1; i <= 100000; ++i) drawing += std::to_string(i) + "\n";
  std::vector<Ending> endings = {
      {"a full disk",
       draws,
       {"-o", "out.svg"},
       "out.svg",
       Fault::disk_full,
       0,
       false,
       5,
       "zelta plot: out.svg: No space left on device; nothing written"},
      {"a short write, then a full disk",
       draws,
       {"-o", "out.svg"},
       "out.svg",
       Fault::short_then_full,
       0,
       false,
       5,
       "out.svg: No space left on device"},
      {"a size limit",
       draws,
       {"-o", "out.png"},
       "out.png",
       Fault::too_large,
       0,
       false,
       5,
       "out.png: File too large; nothing written"},
      {"a short write alone is taken up again",
       draws,
       {"-o", "out.svg"},
       "out.svg",
       Fault::short_only,
       0,
       false,
       0,
       ""},
      {"a silent gnuplot (svg)",
       kSaysWho + "/bin/cat >/dev/null",
       {"-o", "out.svg"},
       "out.svg",
       Fault::none,
       0,
       false,
       5,
       "gnuplot wrote nothing; nothing written"},
      {"a silent gnuplot (txt)",
       kSaysWho + "/bin/cat >/dev/null",
       {"-o", "out.txt"},
       "out.txt",
       Fault::none,
       0,
       false,
       5,
       "gnuplot wrote nothing; nothing written"},
      {"a flooding gnuplot (svg)",
       kSaysWho + "exec /bin/cat /dev/zero",
       {"-o", "out.svg"},
       "out.svg",
       Fault::none,
       0,
       false,
       5,
       "gnuplot wrote more than 256 MiB, far more than a drawing, and was stopped"},
      {"a flooding gnuplot (txt)",
       kSaysWho + "exec /bin/cat /dev/zero",
       {"-o", "out.txt"},
       "out.txt",
       Fault::none,
       0,
       false,
       5,
       "gnuplot wrote more than 16 MiB, far more than a drawing, and was stopped"},
      {"a gnuplot out of time, with a child",
       hangs,
       {"--timeout", "0.3", "-o", "out.svg"},
       "out.svg",
       Fault::none,
       0,
       false,
       5,
       "gnuplot took longer than 0.3 s and was stopped"},
  };
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU,
                        SIGVTALRM, SIGPROF, SIGPIPE})
    endings.push_back({strsignal(sig),
                       hangs,
                       {"-o", "out.svg"},
                       "out.svg",
                       Fault::none,
                       sig,
                       false,
                       128 + sig,
                       "\nzelta: stopped by signal " + std::to_string(sig) + "\n"});
  endings.push_back({"SIGKILL",
                     kSaysWho + "exec /bin/sleep 30",
                     {"-o", "out.svg"},
                     "out.svg",
                     Fault::none,
                     SIGKILL,
                     false,
                     -1,
                     ""});
  endings.push_back({"SIGHUP ignored at the start (nohup)",
                     kSaysWho + "/bin/cat >/dev/null; /bin/sleep 0.3; echo '<svg/>'",
                     {"-o", "out.svg"},
                     "out.svg",
                     Fault::none,
                     SIGHUP,
                     true,
                     0,
                     ""});

  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    WorkDir dir;
    fs::copy_file(zelta::testing::sessions_dir() / "vp_table.files/VPK.TXT", "VPK.TXT");
    fake_gnuplot(dir, e.gnuplot);
    std::pair<int, std::string> ended;
    if (e.signal == 0) {
      const std::string path = (dir.path() / "bin").string() + ":/usr/bin:/bin";
      const std::string old_path = getenv("PATH");
      setenv("PATH", path.c_str(), 1);
      ended = run_in_process(e);
      setenv("PATH", old_path.c_str(), 1);
    } else {
      ended = run_binary(dir, e);
    }
    const auto& [status, err] = ended;
    EXPECT_EQ(status, e.status) << err;
    if (e.says.empty() && status >= 0) { EXPECT_EQ(err, ""); }
    EXPECT_NE(err.find(e.says), std::string::npos) << err;
    if (e.status == 0) {
      EXPECT_EQ(dir.read(e.output), e.gnuplot == draws ? drawing : "<svg/>\n");
    } else {
      EXPECT_FALSE(dir.exists(e.output)) << "a drawing that failed has its name";
    }
    EXPECT_EQ(dir.temporaries().size(), e.signal == SIGKILL ? 1u : 0u);
    ASSERT_TRUE(dir.exists("gnuplot.pid"));
    const pid_t gnuplot = pid_in("gnuplot.pid");
    EXPECT_TRUE(wait_until([gnuplot] { return gone(gnuplot); })) << "gnuplot still runs";
    if (dir.exists("child.pid")) {
      const pid_t child = pid_in("child.pid");
      EXPECT_TRUE(wait_until([child] { return gone(child); })) << "gnuplot's child still runs";
    }
  }
}

// The size limit of a shell (ulimit -f) fails csv's write instead of killing it.
TEST(CommandEndings, AFileSizeLimitFailsCsvsWriteWithItsReason) {
  WorkDir dir;
  std::string data = " a\n b\n c\n";
  for (int i = 0; i < 20000; ++i) data += "  25.0  14.1  1\n";
  dir.write("big.dat", data);
  std::string argv0 = ZELTA_BINARY, csv = "csv", o = "-o", out = "big.csv", in = "big.dat";
  char* argv[] = {argv0.data(), csv.data(), o.data(), out.data(), in.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "err.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, ZELTA_BINARY, &actions, nullptr, argv, environ);
  setrlimit(RLIMIT_FSIZE, &old);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(dir.read("err.log"), "zelta csv: big.csv: File too large; nothing written\n");
  EXPECT_FALSE(dir.exists("big.csv"));
  EXPECT_TRUE(dir.temporaries().empty());
}

}  // namespace
