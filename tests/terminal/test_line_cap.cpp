// The line editor's line is capped as a piped line is: characters beyond the cap are
// not taken (a pasted megabyte line cannot exhaust memory), while the keys that edit
// or end the line still act. Run in-process on a pseudo-terminal with a small cap.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "terminal/line_editor.hpp"

namespace {

TEST(LineEditorCap, KeepsTheFirstCharactersAndStillEdits) {
  struct Case {
    const char* what;
    std::string keys;
    std::string line;
  };
  const Case cases[] = {
      {"a line past the cap keeps its first eight", "abcdefghijkl\r", "abcdefgh"},
      {"a full line can still be edited", "abcdefghijkl\x08Z\r", "abcdefgZ"},
      {"a line within the cap is whole", "abc\r", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    std::FILE* in = ::fdopen(slave, "r");
    std::FILE* out = ::fdopen(::dup(slave), "w");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    // Typed ahead: the editor finds the keys waiting once it reads.
    ASSERT_EQ(::write(master, c.keys.data(), c.keys.size()), static_cast<ssize_t>(c.keys.size()));
    {
      zelta::LineEditor editor(in, out, out, 8);
      if (!editor.ready()) GTEST_SKIP() << "no line editor in this build";
      EXPECT_EQ(editor.read("? ", zelta::InputKind::text), c.line);
    }
    std::fclose(in);
    std::fclose(out);
    ::close(master);
  }
}

}  // namespace
