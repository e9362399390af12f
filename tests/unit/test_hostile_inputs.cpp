// Hostile inputs of the commands, through the command line as a user gives it: a
// ZELTA.DAT cut inside a record or unreadable, names the system will not open, a table
// behind a byte-order mark, a file that only begins like a table, a FIFO put in a
// file's place as it is opened. Each ends with its status and a message that names
// the file, and nothing waits on a FIFO.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

#include "cli.hpp"
#include "files/system_calls.hpp"
#include "formats/file_kind.hpp"
#include "session_harness.hpp"

namespace zelta {
namespace {

using testing::sessions_dir;
using testing::slurp;
using testing::WorkDir;

// What happens just before the program opens a file of a given name: it is replaced
// (by a FIFO), or the open fails with an errno as the system would give it.
class BeforeOpen : public SystemCalls {
 public:
  using Hook = std::function<int(const std::string& path)>;  // errno to fail with, or 0
  explicit BeforeOpen(Hook hook) : hook_(std::move(hook)), previous_(set_system_calls(this)) {}
  ~BeforeOpen() override { set_system_calls(previous_); }
  int open(const char* path, int flags, mode_t mode) override {
    if (const int error = hook_ ? hook_(path) : 0) {
      errno = error;
      return -1;
    }
    return SystemCalls::open(path, flags, mode);
  }

 private:
  Hook hook_;
  SystemCalls* previous_;
};

// ZELTA_DAT for the lifetime of the object.
class ZeltaDatVariable {
 public:
  explicit ZeltaDatVariable(const char* value) {
    if (const char* old = std::getenv("ZELTA_DAT")) old_ = old;
    if (value)
      setenv("ZELTA_DAT", value, 1);
    else
      unsetenv("ZELTA_DAT");
  }
  ~ZeltaDatVariable() {
    if (old_.empty())
      unsetenv("ZELTA_DAT");
    else
      setenv("ZELTA_DAT", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

// The fixture's header and first two records, then the third cut after its numbers
// (it starts on line 11).
std::string cut_zelta_dat() {
  std::istringstream in(slurp(testing::fixture_dir() / "ZELTA.DAT"));
  std::string text, line;
  for (int i = 0; i < 10 && std::getline(in, line); ++i) text += line + "\n";
  return text + "   3   369.830   31862.62  0.1520   85.400\n";
}

TEST(HostileInputs, EachEndsWithItsStatusAndAMessageNamingTheFile) {
  const std::string vp_table = slurp(sessions_dir() / "vp_table.files/VPK.TXT");
  const std::string deviations = slurp(sessions_dir() / "vp_deviations.files/REL.TXT");
  const std::string bom(kByteOrderMark);
  const std::string long_name(300, 'n');
  struct Case {
    const char* what;
    std::function<void(const WorkDir&)> setup;
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error
    std::string out;  // the start of standard output, when not empty
    BeforeOpen::Hook before_open = nullptr;
    const char* zelta_dat = nullptr;  // ZELTA_DAT, with no ZELTA.DAT in the folder
  };
  const auto cut = [](const WorkDir& d) { d.write("ZELTA.DAT", cut_zelta_dat()); };
  const auto vp = [&](const WorkDir& d) { d.write("VP.TXT", vp_table); };
  const Case cases[] = {
      // A ZELTA.DAT cut inside a record: the same error and line for every command.
      {"--list of a cut ZELTA.DAT",
       cut,
       {"--list"},
       kStatusZeltaDat,
       "zelta: ZELTA.DAT, line 11: the record cannot be read",
       ""},
      {"csv of a cut ZELTA.DAT",
       cut,
       {"csv", "ZELTA.DAT"},
       kStatusFile,
       "zelta csv: ZELTA.DAT, line 11: the record cannot be read",
       ""},
      {"plot of the component cut off",
       cut,
       {"plot", "--script", "--component", "3"},
       kStatusZeltaDat,
       "zelta plot: ZELTA.DAT, line 11: the record cannot be read",
       ""},
      {"plot of a component before the cut",
       cut,
       {"plot", "--script", "--component", "2"},
       kStatusOk,
       "",
       ""},
      // A ZELTA.DAT whose reads fail: named with the system's reason.
      {"plot of a component of /proc/self/mem",
       nullptr,
       {"plot", "--script", "--component", "1"},
       kStatusFile,
       "zelta plot: /proc/self/mem (named by ZELTA_DAT): cannot be read (Input/output error)",
       "",
       nullptr,
       "/proc/self/mem"},
      {"--list of /proc/self/mem",
       nullptr,
       {"--list"},
       kStatusFile,
       "zelta: /proc/self/mem (named by ZELTA_DAT): cannot be read (Input/output error)",
       "",
       nullptr,
       "/proc/self/mem"},
      // Names the system does not open: its reason, not "no such file".
      {"a symbolic link loop",
       [](const WorkDir&) {
         (void)::symlink("loop2", "loop1");
         (void)::symlink("loop1", "loop2");
       },
       {"csv", "loop1"},
       kStatusFile,
       "zelta csv: loop1: cannot be opened (Too many levels of symbolic links)",
       ""},
      {"a name too long",
       nullptr,
       {"csv", long_name},
       kStatusFile,
       long_name + ": cannot be opened (File name too long)",
       ""},
      {"a file in a folder that may not be searched",
       vp,
       {"plot", "--script", "VP.TXT"},
       kStatusFile,
       "zelta plot: VP.TXT: cannot be opened (Permission denied)",
       "",
       [](const std::string& path) { return path == "VP.TXT" ? EACCES : 0; }},
      {"a folder",
       [](const WorkDir&) { std::filesystem::create_directory("d"); },
       {"csv", "d"},
       kStatusFile,
       "zelta csv: d: Is a directory",
       ""},
      // One fault, one text: fit says what csv says.
      {"a folder for fit",
       [](const WorkDir&) { std::filesystem::create_directory("d"); },
       {"fit", "d", "--tc", "540"},
       kStatusFile,
       "zelta fit: d: Is a directory",
       ""},
      {"no file",
       nullptr,
       {"csv", "none.txt"},
       kStatusFile,
       "zelta csv: none.txt: no such file",
       ""},
      // A FIFO where the file was, as the file is opened: refused, not waited on.
      {"a FIFO swapped in for csv",
       vp,
       {"csv", "VP.TXT"},
       kStatusFile,
       "zelta csv: VP.TXT: not a regular file",
       "",
       [](const std::string& path) {
         if (path == "VP.TXT" && ::unlink("VP.TXT") == 0) (void)::mkfifo("VP.TXT", 0600);
         return 0;
       }},
      {"a FIFO swapped in for plot",
       vp,
       {"plot", "--script", "VP.TXT"},
       kStatusFile,
       "zelta plot: VP.TXT: not a regular file",
       "",
       [](const std::string& path) {
         if (path == "VP.TXT" && ::unlink("VP.TXT") == 0) (void)::mkfifo("VP.TXT", 0600);
         return 0;
       }},
      // Another file put under the name between plot's readings: its rows are not drawn
      // in the figure made for the first one.
      {"a table replaced by a deviation file between two readings",
       [&](const WorkDir& d) {
         d.write("VP.TXT", vp_table);
         d.write("REL.TXT", deviations);
       },
       {"plot", "--script", "VP.TXT"},
       kStatusFile,
       "zelta plot: VP.TXT: changed or could no longer be read while it was drawn",
       "",
       [opens = std::make_shared<int>(0)](const std::string& path) {
         if (path == "VP.TXT" && ++*opens == 2) (void)::rename("REL.TXT", "VP.TXT");
         return 0;
       }},
      // A byte-order mark before a table or deviation file: read as that kind, never
      // as a data file of torr.
      {"a table behind a byte-order mark",
       [&](const WorkDir& d) { d.write("BOM.TXT", bom + vp_table); },
       {"csv", "BOM.TXT"},
       kStatusOk,
       "",
       "t [K],Pres [torr],Index\r\n"},
      {"a deviation file behind a byte-order mark",
       [&](const WorkDir& d) { d.write("BOM.TXT", bom + deviations); },
       {"csv", "BOM.TXT"},
       kStatusOk,
       "",
       "t [C],100(Calc-Exp)/Exp,Index\r\n"},
      // A table's parameters line under a first line that is not its comment line (a
      // second mark, an edit): refused, though its rows would pass for a data file's.
      {"a deviation file behind two byte-order marks",
       [&](const WorkDir& d) { d.write("BOM.TXT", bom + bom + deviations); },
       {"csv", "BOM.TXT"},
       kStatusFile,
       "zelta csv: BOM.TXT, line 1: expected the comment line of a table or a "
       "deviation file",
       ""},
      {"a table whose comment line lost its first blank",
       [&](const WorkDir& d) { d.write("T.TXT", vp_table.substr(1)); },
       {"plot", "--script", "T.TXT"},
       kStatusFile,
       "zelta plot: T.TXT, line 1: expected the comment line",
       ""},
      // Begins like a table, but no parameters line of a kind: refused at that line,
      // not taken for a data file.
      {"a table without its parameters line",
       [&](const WorkDir& d) {
         d.write("T.TXT", " Comments: x\n Params: Tc = 540\n t P Index\n 25, 13.8, 90\n");
       },
       {"csv", "T.TXT"},
       kStatusFile,
       "zelta csv: T.TXT, line 2: expected the parameters line of a table or a deviation file",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkDir dir(c.zelta_dat == nullptr);
    const ZeltaDatVariable variable(c.zelta_dat);
    if (c.setup) c.setup(dir);
    std::vector<std::string_view> args(c.args.begin(), c.args.end());
    std::ostringstream out, err;
    std::optional<int> status;
    {
      const BeforeOpen hook(c.before_open);
      status = handle_arguments(args, out, err);
    }
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, c.status) << err.str();
    if (c.err.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    }
    if (!c.out.empty()) { EXPECT_EQ(out.str().substr(0, c.out.size()), c.out); }
  }
}

}  // namespace
}  // namespace zelta
