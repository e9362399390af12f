// A signal to zelta plot while gnuplot draws: the half-made drawing is removed, gnuplot
// is stopped, and the status is 128 + the signal.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "session_harness.hpp"

namespace {

namespace fs = std::filesystem;
using zelta::testing::WorkDir;

bool wait_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(CommandSignals, ASignalWhileGnuplotDrawsLeavesNothingBehind) {
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    WorkDir dir;
    fs::copy_file(zelta::testing::sessions_dir() / "vp_table.files/VPK.TXT", "VPK.TXT");
    // A gnuplot that takes its time, and says who it is.
    fs::create_directory("bin");
    std::ofstream("bin/gnuplot") << "#!/bin/sh\necho $$ > gnuplot.pid\nexec /bin/sleep 30\n";
    fs::permissions("bin/gnuplot", fs::perms::owner_all);
    const auto before = dir.names();

    const std::string path = "PATH=" + (dir.path() / "bin").string();
    std::vector<char*> env = {const_cast<char*>(path.c_str()), nullptr};
    char* argv[] = {const_cast<char*>(ZELTA_BINARY), const_cast<char*>("plot"),
                    const_cast<char*>("VPK.TXT"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ZELTA_BINARY, nullptr, nullptr, argv, env.data()), 0);
    ASSERT_TRUE(wait_until([] { return fs::exists("gnuplot.pid") && fs::file_size("gnuplot.pid"); }));
    pid_t gnuplot = 0;
    std::ifstream("gnuplot.pid") >> gnuplot;
    fs::remove("gnuplot.pid");
    // The drawing is on its way, under a temporary name.
    EXPECT_EQ(dir.names().size(), before.size() + 1);
    ASSERT_EQ(kill(pid, sig), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
    EXPECT_EQ(dir.names(), before);
    // Gone, or a zombie that the process it was handed to has yet to reap.
    EXPECT_TRUE(wait_until([gnuplot] {
      std::ifstream stat("/proc/" + std::to_string(gnuplot) + "/stat");
      std::string pid, name, state;
      return !(stat >> pid >> name >> state) || state == "Z";
    })) << "gnuplot still runs";
  }
}

}  // namespace
