// Where input becomes lines: line ends of every kind, bytes that are not text, very
// long lines, and a lone CR that must not wait for the next character.
#include "text/lines.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace zelta {
namespace {

using namespace std::string_literals;

std::vector<std::string> lines_of(const std::string& data, std::size_t max = kMaxLineLength) {
  std::istringstream in(data);
  LineSource source(in, max);
  std::vector<std::string> lines;
  std::string text;
  while (source.next(text)) lines.push_back(text);
  EXPECT_FALSE(source.next(text)) << "a second call at the end of the input";
  return lines;
}

TEST(LineSource, EveryKindOfLineEnd) {
  struct Case {
    const char* what;
    std::string data;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty input", "", {}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"lone CR", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"no last line end", "a\nb", {"a", "b"}},
      {"empty lines", "\n\r\n\r\r", {"", "", "", ""}},
      {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
      {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
      {"one CR LF only", "\r\n", {""}},
      {"blanks kept", "  7  \n", {"  7  "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines_of(c.data), c.lines);
  }
}

TEST(LineSource, NulAndNonTextBytesBelongToTheLine) {
  const std::string line = "1\0 2\x01\x7f\x80\xff\xfe"s;
  EXPECT_EQ(lines_of(line + "\n" + "\0"s), (std::vector<std::string>{line, "\0"s}));
}

TEST(LineSource, AOneMegabyteLineIsReadWhole) {
  const std::string big(1'000'000, 'x');
  EXPECT_EQ(lines_of(big + "\r\n7\n"), (std::vector<std::string>{big, "7"}));
}

TEST(LineSource, ALineOverTheLimitKeepsItsStartAndTheNextLineIsIntact) {
  EXPECT_EQ(lines_of("123456789\n42\nabcdefghij\rxy", 4),
            (std::vector<std::string>{"1234", "42", "abcd", "xy"}));
}

// A line is cut only past the limit, and the next line is not, so a reader can name
// the one line it refuses.
TEST(LineSource, SaysWhichLinesItCut) {
  const std::string data = "1234\n12345\n\n123\r\n1234567\r12";
  const std::vector<bool> cut = {false, true, false, false, true, false};
  std::istringstream in(data);
  LineSource source(in, 4);
  std::string text;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    SCOPED_TRACE(i + 1);
    ASSERT_TRUE(source.next(text));
    EXPECT_EQ(source.cut(), cut[i]);
  }
  EXPECT_FALSE(source.next(text));
  EXPECT_FALSE(source.cut());
}

// Serves its text, then fails the test if anything more is asked for.
class GuardedBuf : public std::streambuf {
 public:
  explicit GuardedBuf(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  void more(const std::string& text) {
    text_ = text;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::logic_error("read past what was typed"); }

 private:
  std::string text_;
};

TEST(LineSource, ALoneCrEndsTheLineWithoutWaitingForMore) {
  GuardedBuf buf("12\r");
  std::istream in(&buf);
  LineSource source(in);
  std::string text;
  ASSERT_TRUE(source.next(text));
  EXPECT_EQ(text, "12");
  // The LF of a CR LF pair typed in two pieces still belongs to the first line.
  buf.more("\n-1\n");
  ASSERT_TRUE(source.next(text));
  EXPECT_EQ(text, "-1");
}

TEST(LineSource, ResetForgetsAPendingCr) {
  std::istringstream in("a\r\nb\n");
  LineSource source(in);
  std::string text;
  ASSERT_TRUE(source.next(text));
  in.seekg(2);  // the owner repositions on the LF
  source.reset();
  ASSERT_TRUE(source.next(text));
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace zelta

namespace zelta {
namespace {

// The block reader cuts every input as LineSource does, whatever the block size: a CR
// LF pair, a long line or the limit split between two blocks included.
TEST(BlockLineSource, CutsAsLineSourceDoes) {
  const std::string inputs[] = {
      "",
      "a\nb\n",
      "a\r\nb\r\n",
      "a\rb\r",
      "a\r\nb\rc\nd",
      "\n\n\r\r\n",
      "no line end",
      std::string("nul\0byte\n", 9),
      "ab\r" + std::string(40, 'x') + "\r\n" + std::string(7, 'y'),
      "12345\n123456\n1234\r\n",
  };
  for (const std::string& data : inputs) {
    for (const std::size_t max : {std::size_t{5}, kMaxLineLength}) {
      for (const std::size_t block : {1, 2, 3, 7, 4096}) {
        SCOPED_TRACE(testing::PrintToString(data) + " max " + std::to_string(max) + " block " +
                     std::to_string(block));
        std::istringstream a(data), b(data);
        LineSource one(a, max);
        BlockLineSource other(b, max, block);
        std::string x, y;
        for (;;) {
          const bool more = one.next(x);
          ASSERT_EQ(other.next(y), more);
          if (!more) break;
          EXPECT_EQ(y, x);
          EXPECT_EQ(other.cut(), one.cut());
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelta
