// The file layer: open existing, create new, identity of open files, checked writes,
// removal of unfinished outputs.
#include "files/file_table.hpp"
#include "files/signals.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "session_harness.hpp"
#include "system_faults.hpp"

namespace fs = std::filesystem;
using zelta::FileTable;
using zelta::OpenResult;
using zelta::OpenStatus;
using zelta::testing::SystemFaults;
using zelta::testing::WorkDir;

namespace {

std::string read_all(std::istream& in) {
  std::string text, line;
  while (std::getline(in, line)) text += line + "\n";
  return text;
}

TEST(FileTable, CreatesOutputAndKeepsItWhenFinished) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* out = files.create_output("TABLE.TXT", r);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(r.status, OpenStatus::ok);
  EXPECT_TRUE(work.exists("TABLE.TXT"));
  EXPECT_EQ(work.read("TABLE.TXT"), "");  // a pending output is created empty
  out->line(" first");
  out->line();
  out->line("last");
  EXPECT_EQ(files.finish(out), 0);
  EXPECT_EQ(work.read("TABLE.TXT"), " first\n\nlast\n");
  files.remove_unfinished();
  EXPECT_TRUE(work.exists("TABLE.TXT"));
}

TEST(FileTable, NameIsUsedWithoutItsTrailingBlanks) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* out = files.create_output("PADDED.TXT                      ", r);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->name(), "PADDED.TXT");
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
  auto* in = files.open_input("DATA.TXT", r);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(read_all(in->stream()), "one\r\ntwo\n");
  ASSERT_TRUE(in->rewind());
  std::string first;
  std::getline(in->stream(), first);
  EXPECT_EQ(first, "one\r");
}

// Every name for a held file is caught, and the test comes before exists / not found.
TEST(FileTable, AlreadyOpenIsDecidedByIdentity) {
  WorkDir work;
  work.write("DATA.TXT", "x\n");
  fs::create_directory(work.path() / "sub");
  fs::create_hard_link(work.path() / "DATA.TXT", work.path() / "SECOND.TXT");
  FileTable files;
  ASSERT_TRUE(files.hold("ZELTA.DAT"));
  OpenResult r;
  auto* in = files.open_input("DATA.TXT", r);
  ASSERT_NE(in, nullptr);
  auto* out = files.create_output("OUT.TXT", r);
  ASSERT_NE(out, nullptr);

  struct Case {
    const char* name;
  };
  const Case cases[] = {{"ZELTA.DAT"}, {"./ZELTA.DAT"}, {"sub/../ZELTA.DAT"},
                        {"DATA.TXT"},  {"SECOND.TXT"},  {"./OUT.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(files.already_open(c.name));
    EXPECT_EQ(files.open_input(c.name, r), nullptr);
    EXPECT_EQ(r.status, OpenStatus::already_open);
    EXPECT_EQ(files.create_output(c.name, r), nullptr);
    EXPECT_EQ(r.status, OpenStatus::already_open);
  }
  EXPECT_FALSE(files.already_open("NONE.TXT"));
  // Once closed, a file is an ordinary existing file again.
  files.close(in);
  EXPECT_FALSE(files.already_open("DATA.TXT"));
  EXPECT_NE(files.open_input("DATA.TXT", r), nullptr);
}

TEST(FileTable, OtherFailuresCarryErrno) {
  WorkDir work;
  fs::create_directory(work.path() / "folder");
  FileTable files;
  OpenResult r;
  EXPECT_EQ(files.create_output("missing/OUT.TXT", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::failed);
  EXPECT_EQ(r.error, ENOENT);
  EXPECT_EQ(files.open_input("folder", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::failed);
  EXPECT_EQ(r.error, EISDIR);
  EXPECT_EQ(files.open_input("ZELTA.DAT/x", r), nullptr);
  EXPECT_EQ(r.status, OpenStatus::failed);
  EXPECT_EQ(r.error, ENOTDIR);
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

TEST(FileTable, FailedWriteRemovesTheUnfinishedFile) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* out = files.create_output("FULL.TXT", r);
  ASSERT_NE(out, nullptr);
  SystemFaults faults;
  faults.fail_nth_write(2);
  out->line("one");
  EXPECT_TRUE(out->ok());
  out->line("two");
  EXPECT_FALSE(out->ok());
  EXPECT_EQ(out->error(), ENOSPC);
  out->line("three");  // nothing more is written after a failure
  EXPECT_EQ(work.read("FULL.TXT"), "one\n");
  EXPECT_EQ(files.finish(out), ENOSPC);
  EXPECT_FALSE(work.exists("FULL.TXT"));
  // The fault came once: the next output writes normally.
  auto* next = files.create_output("NEXT.TXT", r);
  next->line("fine");
  EXPECT_EQ(files.finish(next), 0);
  EXPECT_EQ(work.read("NEXT.TXT"), "fine\n");
}

TEST(FileTable, RemovesOnlyUnfinishedOutputs) {
  WorkDir work;
  work.write("OTHER.TXT", "other\n");
  FileTable files;
  OpenResult r;
  auto* done = files.create_output("DONE.TXT", r);
  done->line("done");
  ASSERT_EQ(files.finish(done), 0);
  files.create_output("HALF.TXT", r)->line("half");
  auto* in = files.open_input("OTHER.TXT", r);
  auto* out = files.create_output("PENDING.TXT", r);
  files.set_pending(in, out);
  files.remove_unfinished();
  EXPECT_EQ(files.pending_output(), nullptr);
  EXPECT_TRUE(work.exists("DONE.TXT"));
  EXPECT_TRUE(work.exists("OTHER.TXT"));
  EXPECT_FALSE(work.exists("HALF.TXT"));
  EXPECT_FALSE(work.exists("PENDING.TXT"));
}

TEST(FileTable, CancelPendingClosesInputAndRemovesOutput) {
  WorkDir work;
  work.write("IN.TXT", "data\n");
  FileTable files;
  OpenResult r;
  auto* in = files.open_input("IN.TXT", r);
  files.set_pending(in, files.create_output("OUT.TXT", r));
  files.cancel_pending();
  EXPECT_EQ(files.pending_input(), nullptr);
  EXPECT_FALSE(work.exists("OUT.TXT"));
  EXPECT_TRUE(work.exists("IN.TXT"));
  EXPECT_FALSE(files.already_open("IN.TXT"));
}

// A file that took the output's name meanwhile is somebody else's: never removed.
TEST(FileTable, RemovesOnlyTheFileItCreated) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* out = files.create_output("OUT.TXT", r);
  fs::rename(work.path() / "OUT.TXT", work.path() / "MOVED.TXT");
  work.write("OUT.TXT", "someone else's\n");
  files.discard(out);
  EXPECT_EQ(work.read("OUT.TXT"), "someone else's\n");
}

TEST(FileTable, SignalPathUnlinksUnfinishedOutputs) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* done = files.create_output("DONE.TXT", r);
  ASSERT_EQ(files.finish(done), 0);
  files.create_output("HALF.TXT", r);
  zelta::remove_unfinished_from_signal();
  EXPECT_FALSE(work.exists("HALF.TXT"));
  EXPECT_TRUE(work.exists("DONE.TXT"));
}

TEST(FileTable, ScratchFileIsAnonymousAndReadsBack) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* tmp = files.scratch(r);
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
  files.close(tmp);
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
    auto* tmp = files.scratch(r);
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
    files.close(tmp);
  }
  if (previous)
    ::setenv("TMPDIR", kept.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

TEST(FileTable, ScratchWritesAreCheckedToo) {
  WorkDir work;
  FileTable files;
  OpenResult r;
  auto* tmp = files.scratch(r);
  SystemFaults faults;
  faults.fail_nth_write(1, EIO);
  tmp->line("x");
  EXPECT_FALSE(tmp->ok());
  EXPECT_EQ(tmp->error(), EIO);
  files.close(tmp);
}

}  // namespace
