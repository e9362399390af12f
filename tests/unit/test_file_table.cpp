// The file layer: open existing regular files, create new ones under a temporary name
// and give them their name when finished, identity of open files, checked writes,
// removal of unfinished outputs when their handles go.
#include "files/file_table.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "files/system_calls.hpp"
#include "files/unfinished_outputs.hpp"
#include "session_harness.hpp"
#include "system/signals.hpp"
#include "system_faults.hpp"

namespace fs = std::filesystem;
using zelta::FileTable;
using zelta::OpenResult;
using zelta::OpenStatus;
using zelta::testing::SystemFaults;
using zelta::testing::WorkDir;

namespace {

// The file table tells the signal handler's table of its outputs, as in the program.
[[maybe_unused]] const bool kOutputsWatched = (zelta::watch_outputs_for_signals(), true);

std::string read_all(std::istream& in) {
  std::string text, line;
  while (std::getline(in, line)) text += line + "\n";
  return text;
}

TEST(FileTable, AnOutputTakesItsNameOnlyWhenFinished) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("TABLE.TXT", r);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(r.status, OpenStatus::ok);
  out->line(" first");
  out->line();
  out->line("last");
  // While it is written it stands under a hidden name beside the final one.
  EXPECT_FALSE(work.exists("TABLE.TXT"));
  const auto temporaries = work.temporaries();
  ASSERT_EQ(temporaries.size(), 1u);
  EXPECT_EQ(temporaries[0], ".TABLE.TXT.zelta-tmp-" + std::to_string(::getpid()));
  // Less than a block: nothing is written before the finish.
  EXPECT_EQ(work.read(temporaries[0]), "");
  const zelta::Finished done = out->finish();
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.kept_as, "");
  EXPECT_EQ(work.read("TABLE.TXT"), " first\n\nlast\n");
  EXPECT_TRUE(work.temporaries().empty());
  out.reset();
  files.remove_unfinished();
  EXPECT_TRUE(work.exists("TABLE.TXT"));
}

TEST(FileTable, NameIsUsedWithoutItsTrailingBlanks) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("PADDED.TXT                      ", r);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->name(), "PADDED.TXT");
  EXPECT_EQ(out->finish().error, 0);
  EXPECT_TRUE(work.exists("PADDED.TXT"));
}

TEST(FileTable, NeverTouchesAnExistingFile) {
  WorkDir work;
  work.write("OLD.TXT", "precious\n");
  FileTable files;
  OpenResult r;
  EXPECT_EQ(files.create_output("OLD.TXT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::already_exists);
  files.remove_unfinished();
  EXPECT_EQ(work.read("OLD.TXT"), "precious\n");
  EXPECT_TRUE(work.temporaries().empty());
}

TEST(FileTable, ExistingSymlinkCountsAsExisting) {
  WorkDir work;
  work.write("TARGET.TXT", "keep\n");
  fs::create_symlink("TARGET.TXT", work.path() / "LINK.TXT");
  fs::create_symlink("NOWHERE.TXT", work.path() / "DANGLING.TXT");
  FileTable files;
  OpenResult r;
  EXPECT_EQ(files.create_output("LINK.TXT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::already_exists);
  EXPECT_EQ(files.create_output("DANGLING.TXT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::already_exists);
  EXPECT_FALSE(work.exists("NOWHERE.TXT"));
  EXPECT_EQ(work.read("TARGET.TXT"), "keep\n");
}

// The name was free when it was asked for and taken by the time the output is done:
// the other file stays as it is and the finished output is kept under a name said.
TEST(FileTable, ANameTakenWhileWritingIsNeverOverwritten) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("RACE.TXT", r);
  ASSERT_NE(out, nullptr);
  out->line("ours");
  work.write("RACE.TXT", "theirs\n");
  const zelta::Finished done = out->finish();
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.kept_as, ".RACE.TXT.zelta-tmp-" + std::to_string(::getpid()));
  EXPECT_EQ(work.read("RACE.TXT"), "theirs\n");
  EXPECT_EQ(work.read(done.kept_as), "ours\n");
  // Kept means finished: neither its handle nor the end of the run removes it.
  out.reset();
  files.remove_unfinished();
  zelta::remove_unfinished_from_signal();
  EXPECT_EQ(work.read(done.kept_as), "ours\n");
}

// Without hard links (FAT, some network file systems) the name is given by a rename
// that refuses an existing name just as well.
TEST(FileTable, WithoutHardLinksTheNameIsGivenByARenameThatNeverReplaces) {
  struct NoLinks : zelta::SystemCalls {
    int link(const char*, const char*) override {
      errno = EPERM;
      return -1;
    }
  };
  WorkDir work;
  NoLinks calls;
  zelta::SystemCalls* previous = zelta::set_system_calls(&calls);
  FileTable files;
  OpenResult r;
  auto out = files.create_output("FAT.TXT", r);
  out->line("fat");
  EXPECT_EQ(out->finish().error, 0);
  EXPECT_EQ(work.read("FAT.TXT"), "fat\n");
  auto late = files.create_output("LATE.TXT", r);
  work.write("LATE.TXT", "theirs\n");
  EXPECT_EQ(late->finish().kept_as, ".LATE.TXT.zelta-tmp-" + std::to_string(::getpid()));
  EXPECT_EQ(work.read("LATE.TXT"), "theirs\n");
  zelta::set_system_calls(previous);
  EXPECT_TRUE(work.exists(".LATE.TXT.zelta-tmp-" + std::to_string(::getpid())));
}

// The replace mode (the commands' --force) replaces a regular file once the output is
// finished, and nothing else: not a symbolic link (nor what it points to), not a
// folder, not a file the table holds (an input of the same run), and not what took the
// name's place while the output was written.
TEST(FileTable, ReplaceModeReplacesOnlyARegularFileThatIsNoInput) {
  struct Case {
    const char* what;
    std::function<void(WorkDir&)> before;  // makes OUT.TXT and what else the case needs
    OpenStatus created;                    // what create_output says
    std::function<void(WorkDir&)> meanwhile = [](WorkDir&) {};
    bool replaced = false;
  };
  const auto regular = [](WorkDir& w) { w.write("OUT.TXT", "old\n"); };
  const Case cases[] = {
      {"a regular file", regular, OpenStatus::ok, [](WorkDir&) {}, true},
      {"no file yet", [](WorkDir&) {}, OpenStatus::ok, [](WorkDir&) {}, true},
      {"a symbolic link to a file",
       [](WorkDir& w) {
         w.write("TARGET.TXT", "old\n");
         fs::create_symlink("TARGET.TXT", w.path() / "OUT.TXT");
       },
       OpenStatus::not_regular},
      {"a folder", [](WorkDir& w) { fs::create_directory(w.path() / "OUT.TXT"); },
       OpenStatus::not_regular},
      {"an input of the run",
       [](WorkDir& w) {
         w.write("OUT.TXT", "old\n");
         w.write("HELD", "");  // marks the case
       },
       OpenStatus::already_open},
      {"a symbolic link put there meanwhile", regular, OpenStatus::ok,
       [](WorkDir& w) {
         fs::remove(w.path() / "OUT.TXT");
         w.write("TARGET.TXT", "old\n");
         fs::create_symlink("TARGET.TXT", w.path() / "OUT.TXT");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    c.before(work);
    FileTable files;
    if (work.exists("HELD")) { ASSERT_TRUE(files.hold("OUT.TXT")); }
    OpenResult r;
    auto out = files.create_output("OUT.TXT", r, zelta::OutputMode::replace);
    EXPECT_EQ(r.status, c.created);
    if (!out) {
      EXPECT_TRUE(work.temporaries().empty());
      continue;
    }
    out->line("new");
    c.meanwhile(work);
    const zelta::Finished done = out->finish();
    EXPECT_EQ(done.error, 0);
    if (c.replaced) {
      EXPECT_EQ(done.kept_as, "");
      EXPECT_EQ(work.read("OUT.TXT"), "new\n");
      EXPECT_TRUE(work.temporaries().empty());
    } else {
      EXPECT_EQ(work.temporaries(), std::vector<std::string>{done.kept_as});
      EXPECT_TRUE(fs::is_symlink(work.path() / "OUT.TXT"));
    }
    if (work.exists("TARGET.TXT")) { EXPECT_EQ(work.read("TARGET.TXT"), "old\n"); }
  }
}

// Names up to NAME_MAX bytes can be written: a temporary name that would be longer keeps
// the name's beginning and a hash of it, so two long names that begin alike still
// differ, and it stays hidden and recognisable.
TEST(FileTable, EveryNameUpToNameMaxCanBeWritten) {
  WorkDir work;
  FileTable files;
  for (const std::size_t size : {std::size_t{200}, std::size_t{248}, std::size_t{255}}) {
    SCOPED_TRACE(size);
    const std::string a = std::string(size - 1, 'a') + "1", b = std::string(size - 1, 'a') + "2";
    OpenResult r;
    auto first = files.create_output(a, r);
    ASSERT_NE(first, nullptr) << std::strerror(r.error);
    auto second = files.create_output(b, r);
    ASSERT_NE(second, nullptr) << std::strerror(r.error);
    const auto temporaries = work.temporaries();
    ASSERT_EQ(temporaries.size(), 2u);
    for (const auto& t : temporaries) {
      EXPECT_LE(t.size(), std::size_t{NAME_MAX});
      EXPECT_EQ(t.substr(0, 101), "." + std::string(100, 'a'));
    }
    first->line("a");
    second->line("b");
    EXPECT_EQ(first->finish().error, 0);
    EXPECT_EQ(second->finish().error, 0);
    EXPECT_EQ(work.read(a), "a\n");
    EXPECT_EQ(work.read(b), "b\n");
    EXPECT_TRUE(work.temporaries().empty());
  }
  // A multi-byte character is never cut in two.
  std::string accented;
  while (accented.size() < 250) accented += "\xc3\xa9";  // é
  OpenResult r;
  auto out = files.create_output(accented, r);
  ASSERT_NE(out, nullptr) << std::strerror(r.error);
  const std::string t = work.temporaries().at(0);
  const std::size_t cut = t.find('~');
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ((cut - 1) % 2, 0u) << t;
}

TEST(FileTable, MissingInputIsNotFound) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  EXPECT_EQ(files.open_input("NONE.DAT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::not_found);
}

TEST(FileTable, InputReadsAndRewinds) {
  WorkDir work;
  work.write("DATA.TXT", "one\r\ntwo\n");
  FileTable files;
  OpenResult r;
  auto in = files.open_input("DATA.TXT", r);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(read_all(in->stream()), "one\r\ntwo\n");
  ASSERT_TRUE(in->rewind());
  std::string first;
  std::getline(in->stream(), first);
  EXPECT_EQ(first, "one\r");
}

// Every name for a held file is caught, and the test comes before exists / not found.
// A pending output is caught by its folder and name, though no file has that name yet.
TEST(FileTable, AlreadyOpenIsDecidedByIdentity) {
  WorkDir work;
  work.write("DATA.TXT", "x\n");
  fs::create_directory(work.path() / "sub");
  fs::create_directory_symlink(".", work.path() / "here");
  fs::create_hard_link(work.path() / "DATA.TXT", work.path() / "SECOND.TXT");
  FileTable files;
  ASSERT_TRUE(files.hold("ZELTA.DAT"));
  OpenResult r;
  auto in = files.open_input("DATA.TXT", r);
  ASSERT_NE(in, nullptr);
  auto out = files.create_output("OUT.TXT", r);
  ASSERT_NE(out, nullptr);
  const std::string temporary = ".OUT.TXT.zelta-tmp-" + std::to_string(::getpid());

  const char* names[] = {"ZELTA.DAT",    "./ZELTA.DAT",    "sub/../ZELTA.DAT", "DATA.TXT",
                         "SECOND.TXT",   "OUT.TXT",        "./OUT.TXT",        "sub/../OUT.TXT",
                         "here/OUT.TXT", temporary.c_str()};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(files.already_open(name));
    EXPECT_EQ(files.open_input(name, r), nullptr);
    EXPECT_EQ(r.status, OpenStatus::already_open);
    EXPECT_EQ(files.create_output(name, r), nullptr);
    EXPECT_EQ(r.status, OpenStatus::already_open);
  }
  EXPECT_FALSE(files.already_open("NONE.TXT"));
  EXPECT_FALSE(files.already_open("sub/OUT.TXT"));
  // Once its handle goes, a file is an ordinary existing file again.
  in.reset();
  EXPECT_FALSE(files.already_open("DATA.TXT"));
  EXPECT_NE(files.open_input("DATA.TXT", r), nullptr);
  out.reset();
  EXPECT_FALSE(files.already_open("OUT.TXT"));
}

// Only a regular file is data. Anything else is refused at once: the open may not wait
// for a FIFO's writer (a timer ends the test if it does), nor read a device forever.
TEST(FileTable, AnInputThatIsNotARegularFileIsRefusedAtOnce) {
  WorkDir work;
  ASSERT_EQ(::mkfifo("FIFO", 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, "SOCKET");
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct sigaction wake = {}, old = {};
  wake.sa_handler = [](int) {};  // no SA_RESTART: a blocked open returns EINTR
  ::sigaction(SIGALRM, &wake, &old);
  itimerval two_seconds{{0, 0}, {2, 0}}, off{};
  struct Case {
    const char* name;
    OpenStatus status;
    int error;
  };
  const Case cases[] = {
      {"FIFO", OpenStatus::not_regular, 0},      {"/dev/zero", OpenStatus::not_regular, 0},
      {"/dev/null", OpenStatus::not_regular, 0}, {"SOCKET", OpenStatus::not_regular, 0},
      {".", OpenStatus::failed, EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileTable files;
    OpenResult r;
    ::setitimer(ITIMER_REAL, &two_seconds, nullptr);
    EXPECT_EQ(files.open_input(c.name, r), nullptr);
    ::setitimer(ITIMER_REAL, &off, nullptr);
    EXPECT_EQ(r.status, c.status) << "errno " << r.error;
    EXPECT_EQ(r.error, c.error);
  }
  ::sigaction(SIGALRM, &old, nullptr);
  ::close(sock);
}

TEST(FileTable, OtherFailuresCarryErrno) {
  WorkDir work;
  FileTable files;
  struct Case {
    const char* what;
    bool output;
    const char* name;
    int error;
  };
  const Case cases[] = {
      {"an output in a missing folder", true, "missing/OUT.TXT", ENOENT},
      {"an output through a file", true, "ZELTA.DAT/x", ENOTDIR},
      {"an output named as a folder", true, "missing/", EISDIR},
      {"an input through a file", false, "ZELTA.DAT/x", ENOTDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenResult r;
    if (c.output)
      EXPECT_EQ(files.create_output(c.name, r), nullptr);
    else
      EXPECT_EQ(files.open_input(c.name, r), nullptr);
    EXPECT_EQ(r.status, OpenStatus::failed);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_TRUE(work.temporaries().empty());
}

TEST(FileTable, UnwritableFolderFailsWithPermissionDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  WorkDir work;
  fs::create_directory(work.path() / "ro");
  ::chmod((work.path() / "ro").c_str(), 0555);
  FileTable files;
  OpenResult r;
  EXPECT_EQ(files.create_output("ro/OUT.TXT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::failed);
  EXPECT_EQ(r.error, EACCES);
}

// Lines of 100 bytes, so that a block is 656 lines and 2300 lines are three blocks
// and the rest, written at the finish.
constexpr int kLines = 2300;
std::string hundred_bytes(int i) {
  std::string text = std::to_string(i);
  text.resize(99, '.');
  return text;
}

TEST(FileTable, LinesGoOutInBlocksAndTheRestAtTheFinish) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("BLOCKS.TXT", r);
  ASSERT_NE(out, nullptr);
  const SystemFaults counted;
  std::string expected;
  for (int i = 0; i < kLines; ++i) {
    out->line(hundred_bytes(i));
    expected += hundred_bytes(i) + "\n";
    if (i == 655) {
      // The line that fills the first block sends it.
      EXPECT_EQ(counted.writes(), 1);
      EXPECT_EQ(work.read(work.temporaries().at(0)), expected);
    }
  }
  EXPECT_EQ(counted.writes(), 3);
  EXPECT_EQ(out->finish().error, 0);
  EXPECT_EQ(counted.writes(), 4);
  EXPECT_EQ(work.read("BLOCKS.TXT"), expected);
}

// A write that fails, or writes part of a block on a disk that is full then, at the
// first block, a middle one or the last (at the finish): the output is removed, the
// error kept from the moment it happened, and nothing more is written.
TEST(FileTable, AFailedOrShortWriteOfAnyBlockRemovesTheOutput) {
  struct Case {
    const char* what;
    int nth;
    bool short_write;
    int writes;  // the calls that went through, the short one included
  };
  const Case cases[] = {
      {"first block fails", 1, false, 0},  {"first block short", 1, true, 1},
      {"middle block fails", 2, false, 1}, {"middle block short", 2, true, 2},
      {"last block fails", 4, false, 3},   {"last block short", 4, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    FileTable files;
    OpenResult r;
    auto out = files.create_output("FULL.TXT", r);
    ASSERT_NE(out, nullptr);
    SystemFaults faults;
    if (c.short_write)
      faults.short_nth_write(c.nth);
    else
      faults.fail_nth_write(c.nth);
    int failed_at = -1;
    for (int i = 0; i < kLines; ++i) {
      out->line(hundred_bytes(i));
      if (failed_at < 0 && !out->ok()) failed_at = i;
    }
    // Found wanting at the line that filled the block, or at the finish.
    EXPECT_EQ(failed_at, c.nth == 4 ? -1 : 656 * c.nth - 1);
    EXPECT_EQ(out->finish().error, ENOSPC);
    EXPECT_EQ(faults.writes(), c.writes);
    EXPECT_FALSE(work.exists("FULL.TXT"));
    EXPECT_TRUE(work.temporaries().empty());
    // The fault came once: the next output writes normally.
    auto next = files.create_output("NEXT.TXT", r);
    next->line("fine");
    EXPECT_EQ(next->finish().error, 0);
    EXPECT_EQ(work.read("NEXT.TXT"), "fine\n");
  }
}

// A short write that the system follows with a full one (a signal, a pipe) loses
// nothing: the rest is written again.
TEST(FileTable, AShortWriteThatIsNoFailureIsCompleted) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("WHOLE.TXT", r);
  SystemFaults faults;
  faults.short_nth_write(1, 0);
  std::string expected;
  for (int i = 0; i < 700; ++i) {
    out->line(hundred_bytes(i));
    expected += hundred_bytes(i) + "\n";
  }
  EXPECT_EQ(out->finish().error, 0);
  EXPECT_EQ(work.read("WHOLE.TXT"), expected);
}

// The end of a run removes what is unfinished, whoever holds the handles.
TEST(FileTable, RemovesOnlyUnfinishedOutputs) {
  WorkDir work;
  work.write("OTHER.TXT", "other\n");
  FileTable files;
  OpenResult r;
  auto done = files.create_output("DONE.TXT", r);
  done->line("done");
  ASSERT_EQ(done->finish().error, 0);
  auto half = files.create_output("HALF.TXT", r);
  half->line("half");
  auto in = files.open_input("OTHER.TXT", r);
  auto pending = files.create_output("PENDING.TXT", r);
  files.remove_unfinished();
  EXPECT_TRUE(work.exists("DONE.TXT"));
  EXPECT_TRUE(work.exists("OTHER.TXT"));
  EXPECT_TRUE(work.temporaries().empty());
  EXPECT_EQ(zelta::recorded_unfinished(), 0);
  // A handle of a removed output only closes it: no name appears.
  EXPECT_NE(pending->finish().error, 0);
  EXPECT_FALSE(work.exists("PENDING.TXT"));
  EXPECT_FALSE(work.exists("HALF.TXT"));
}

TEST(FileTable, AHandleThatGoesClosesItsFileAndRemovesAnUnfinishedOutput) {
  WorkDir work;
  work.write("IN.TXT", "data\n");
  FileTable files;
  OpenResult r;
  {
    auto in = files.open_input("IN.TXT", r);
    auto out = files.create_output("OUT.TXT", r);
    out->line("half");
    EXPECT_TRUE(files.already_open("IN.TXT"));
  }
  EXPECT_FALSE(work.exists("OUT.TXT"));
  EXPECT_TRUE(work.temporaries().empty());
  EXPECT_EQ(zelta::recorded_unfinished(), 0);
  EXPECT_TRUE(work.exists("IN.TXT"));
  EXPECT_FALSE(files.already_open("IN.TXT"));
  // Handles may outlive their table: they close, and remove nothing more.
  std::unique_ptr<zelta::OutputFile> late;
  {
    FileTable short_lived;
    late = short_lived.create_output("LATE.TXT", r);
  }
  EXPECT_TRUE(work.temporaries().empty());
  late.reset();
}

// A file that took the temporary name meanwhile is somebody else's: never removed.
TEST(FileTable, RemovesOnlyTheFileItCreated) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto out = files.create_output("OUT.TXT", r);
  const std::string temporary = work.temporaries().at(0);
  fs::rename(work.path() / temporary, work.path() / "MOVED.TXT");
  work.write(temporary, "someone else's\n");
  out.reset();
  EXPECT_EQ(work.read(temporary), "someone else's\n");
}

TEST(FileTable, SignalPathUnlinksUnfinishedOutputs) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto done = files.create_output("DONE.TXT", r);
  ASSERT_EQ(done->finish().error, 0);
  auto half = files.create_output("HALF.TXT", r);
  zelta::remove_unfinished_from_signal();
  EXPECT_TRUE(work.temporaries().empty());
  EXPECT_FALSE(work.exists("HALF.TXT"));
  EXPECT_TRUE(work.exists("DONE.TXT"));
}

// The file table tells the registered watcher of each output it creates and each it
// finishes or removes, and holds it off around both; with nobody registered it tells
// nobody and still removes what is unfinished.
TEST(FileTable, TellsTheRegisteredWatcherOfItsUnfinishedOutputs) {
  struct Watcher : zelta::UnfinishedOutputs {
    int held = 0, deepest = 0;
    std::vector<std::string> log;
    void hold() noexcept override { deepest = std::max(deepest, ++held); }
    void release() noexcept override { --held; }
    void record(const std::string& path, dev_t, ino_t) noexcept override {
      log.push_back((held ? "record under hold " : "record ") + fs::path(path).filename().string());
    }
    void forget(dev_t, ino_t) noexcept override { log.push_back("forget"); }
  } watcher;
  WorkDir work;
  zelta::tell_unfinished_outputs_to(&watcher);
  {
    FileTable files;
    OpenResult r;
    auto done = files.create_output("DONE.TXT", r);
    ASSERT_EQ(done->finish().error, 0);
    auto half = files.create_output("HALF.TXT", r);
  }
  zelta::tell_unfinished_outputs_to(nullptr);
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(watcher.log,
            (std::vector<std::string>{"record under hold .DONE.TXT.zelta-tmp-" + pid, "forget",
                                      "record under hold .HALF.TXT.zelta-tmp-" + pid, "forget"}));
  EXPECT_EQ(watcher.held, 0);
  EXPECT_EQ(watcher.deepest, 1);
  {
    FileTable files;
    OpenResult r;
    auto half = files.create_output("ALONE.TXT", r);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(zelta::recorded_unfinished(), 0);
  }
  EXPECT_TRUE(work.temporaries().empty());
  EXPECT_EQ(watcher.log.size(), 4u);
  zelta::watch_outputs_for_signals();
}

TEST(FileTable, ScratchFileIsAnonymousAndReadsBack) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  const auto tmp = files.scratch(r);
  ASSERT_NE(tmp, nullptr);
  tmp->line(" line 1");
  tmp->line("      25.000,      .100000E+01,        1");
  ASSERT_TRUE(tmp->ok());
  ASSERT_TRUE(tmp->rewind());
  EXPECT_EQ(read_all(tmp->stream()), " line 1\n      25.000,      .100000E+01,        1\n");
  // Nothing of it shows in the working folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(work.path())) ++entries;
  EXPECT_EQ(entries, 1);  // ZELTA.DAT only
}

// Scratch files go where TMPDIR says, so a user with a small /tmp can send them
// elsewhere; a TMPDIR that is not there is a failure, not a quiet fallback.
TEST(FileTable, ScratchFilesHonourTmpdir) {
  WorkDir work;
  fs::create_directory(work.path() / "scratch");
  const char* previous = std::getenv("TMPDIR");
  const std::string kept = previous ? previous : "";
  struct Case {
    const char* what;
    std::string tmpdir;
    int error;
  };
  const Case cases[] = {
      {"a folder of its own", (work.path() / "scratch").string(), 0},
      {"a folder that is not there", (work.path() / "missing").string(), ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::setenv("TMPDIR", c.tmpdir.c_str(), 1);
    FileTable files;
    OpenResult r;
    const auto tmp = files.scratch(r);
    if (c.error != 0) {
      EXPECT_EQ(tmp, nullptr);
      EXPECT_EQ(r.error, c.error);
      continue;
    }
    ASSERT_NE(tmp, nullptr);
    // The descriptor's file lies in the folder named, without a name of its own there.
    bool found = false;
    for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const std::string target = fs::read_symlink(e.path(), ec).string();
      if (target.rfind(c.tmpdir + "/", 0) == 0) found = true;
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(fs::is_empty(c.tmpdir));
  }
  if (previous)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

// Without the one the listing itself used.
std::vector<int> open_descriptors() {
  std::vector<int> fds;
  for (const auto& e : fs::directory_iterator("/proc/self/fd"))
    fds.push_back(std::stoi(e.path().filename()));
  std::erase_if(fds, [](int fd) { return ::fcntl(fd, F_GETFD) < 0; });
  return fds;
}

// No file the table opens reaches a command run at the pause.
TEST(FileTable, EveryFileIsOpenedCloseOnExec) {
  WorkDir work;
  work.write("IN.TXT", "data\n");
  const std::vector<int> before = open_descriptors();
  FileTable files;
  OpenResult r;
  const auto in = files.open_input("IN.TXT", r);
  const auto out = files.create_output("OUT.TXT", r);
  const auto tmp = files.scratch(r);
  ASSERT_TRUE(in && out && tmp);
  int opened = 0;
  for (const int fd : open_descriptors()) {
    if (std::find(before.begin(), before.end(), fd) != before.end()) continue;
    const int flags = ::fcntl(fd, F_GETFD);
    ++opened;
    EXPECT_TRUE(flags & FD_CLOEXEC) << "descriptor " << fd;
  }
  EXPECT_EQ(opened, 3);
}

TEST(FileTable, ScratchWritesAreCheckedToo) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  const auto tmp = files.scratch(r);
  SystemFaults faults;
  faults.fail_nth_write(1, EIO);
  tmp->line("x");
  // The line goes out with the rewind that reads it back.
  EXPECT_TRUE(tmp->ok());
  EXPECT_FALSE(tmp->rewind());
  EXPECT_FALSE(tmp->ok());
  EXPECT_EQ(tmp->error(), EIO);
}

TEST(FileTable, AScratchFileReadsBackWhatWasBuffered) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  const auto tmp = files.scratch(r);
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    tmp->line(hundred_bytes(i));
    expected += hundred_bytes(i) + "\n";
  }
  ASSERT_TRUE(tmp->rewind());
  EXPECT_EQ(read_all(tmp->stream()), expected);
}

}  // namespace
