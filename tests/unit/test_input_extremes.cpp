// Typed answers and ZELTA.DAT at their extremes: very long lines, NUL and other bytes
// that are not text, every kind of line end, numbers at the edges of double and 32-bit
// range, "nan" and "inf", files that are empty or hold exactly their header.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "console/console.hpp"
#include "files/data_file.hpp"
#include "files/zelta_dat.hpp"
#include "session_harness.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta {
namespace {

using namespace std::string_literals;
using testing::kDatHeader;
using testing::WorkDir;

constexpr std::size_t kMegabyte = 1'000'000;

// The shell function holds a pointer to this object, so a Typed must not be copied or moved. It is
// set in the constructor's body, when commands already exists.
struct Typed {
  explicit Typed(const std::string& text) : in(text), con(in, out) {
    con.set_shell([this](const std::string& c) { commands.push_back(c); });
  }
  std::istringstream in;
  std::ostringstream out;
  Console con;
  std::vector<std::string> commands;
};

TEST(TypedExtremes, OneMegabyteLinesAtEveryKindOfRead) {
  const std::string blanks(kMegabyte, ' ');
  const std::string junk(kMegabyte, 'x');
  {
    // The first line is blank and skipped whole. The answer then sits behind a megabyte of blanks
    // on the second.
    Typed t(blanks + "\n" + blanks + "5 6\n");
    EXPECT_EQ(t.con.ask_int("? "), 5);
  }
  {
    Typed t(junk + "\n7\n");
    EXPECT_EQ(t.con.ask_int("? "), 7);
    // One message for the whole line: a long line read in pieces must not be refused once per
    // piece.
    EXPECT_EQ(t.out.str(), "? "s + std::string(kNotANumber) + "\n? ");
  }
  {
    Typed t("1.5" + blanks + "2.5\n");
    EXPECT_EQ(t.con.ask_reals("? ", 2), (std::vector<double>{1.5, 2.5}));
  }
  {
    // The three long lines go to three reads in turn: the file name, the description and the
    // pause.
    Typed t(junk + "\n" + junk + "\n" + junk + "\nls\n");
    // Refused whole: a name that long is never cut down to another file's name.
    EXPECT_EQ(t.con.ask_file_name("? "), std::nullopt);
    // Unlike a file name, a description that is too long is cut, here to its first 80 characters.
    EXPECT_EQ(t.con.ask_text("? "), std::string(80, 'x'));
    // A megabyte command is refused whole, never cut to a prefix that would run.
    t.con.pause();
    EXPECT_EQ(t.commands, std::vector<std::string>{"ls"});
  }
}

TEST(TypedExtremes, NulAndNonTextBytesAreNotNumbers) {
  // The s suffix keeps the NUL bytes. As a plain C string the text would end at the first one and
  // be empty. Four lines are refused, among them "4" followed by NUL, before 2 is taken.
  Typed t("\0\n4\0\n\x80\xff\n\x01\n 2\n"s);
  EXPECT_EQ(t.con.ask_int("? "), 2);
  const std::string again = "? "s + std::string(kNotANumber) + "\n";
  EXPECT_EQ(t.out.str(), again + again + again + again + "? ");
}

TEST(TypedExtremes, ANonNumberIsRefusedAsSoonAsItIsRead) {
  // Text after the values a read needs is ignored, as before.
  Typed t("1 abc\n2\nabc\n4 5 6 abc\n");
  // A refusal discards the values gathered so far and starts the read over. The 1 is lost with the
  // "abc" on its line, and the 2 with the "abc" on the next, which makes two messages before 4, 5
  // and 6 are taken.
  EXPECT_EQ(t.con.ask_reals("? ", 3), (std::vector<double>{4, 5, 6}));
  const std::string again = "? "s + std::string(kNotANumber) + "\n";
  EXPECT_EQ(t.out.str(), again + again + "? ");
}

TEST(TypedExtremes, LoneCrAndCrLfEndAnswers) {
  // CR LF must count as one line end. Taken as two, the one after 3.5 would leave an empty line
  // for the file name. The last answer has no line end at all and is still read.
  Typed t("12\r3.5\r\nout.dat\rA run\r\n\r-1");
  EXPECT_EQ(t.con.ask_int("? "), 12);
  EXPECT_EQ(t.con.ask_real("? "), 3.5);
  EXPECT_EQ(fields::rtrim(t.con.ask_file_name("? ").value_or("")), "out.dat");
  EXPECT_EQ(fields::rtrim(t.con.ask_text("? ")), "A run");
  // Takes the empty line that the lone CR after "A run" leaves, so no command is run.
  t.con.pause();
  EXPECT_EQ(t.con.ask_int("? "), -1);
  EXPECT_TRUE(t.commands.empty());
  EXPECT_THROW(t.con.ask_int("? "), EndOfInput);
}

TEST(TypedExtremes, NumbersAtTheEdgesOfTheirRange) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kTiny = std::numeric_limits<double>::denorm_min();
  struct Case {
    std::string text;
    std::optional<double> real;
    std::optional<std::int32_t> integer;
  };
  // Overflow is refused and underflow gives 0, whether it comes from an exponent or from 400
  // written zeros. Leading zeros do not count towards the size of an integer, so thirty of them
  // and a 7 are 7. 2147483648 is a valid real but one too large for an integer.
  const Case cases[] = {
      {"1.7976931348623157e308", kMax, std::nullopt},
      {"-1.7976931348623157D+308", -kMax, std::nullopt},
      {"1.8e308", std::nullopt, std::nullopt},
      {"4.9406564584124654e-324", kTiny, std::nullopt},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min(), std::nullopt},
      {"1" + std::string(400, '0'), std::nullopt, std::nullopt},
      {"." + std::string(400, '0') + "1", 0.0, std::nullopt},
      {std::string(30, '0') + "7", 7.0, 7},
      {"2147483647", 2147483647.0, 2147483647},
      {"-2147483648", -2147483648.0, std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 2147483648.0, std::nullopt},
      {"-2147483649", -2147483649.0, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"NaN", std::nullopt, std::nullopt},
      {"-inf", std::nullopt, std::nullopt},
      {"Infinity", std::nullopt, std::nullopt},
      {"1e99999999999999999999", std::nullopt, std::nullopt},
      {"1e-99999999999999999999", 0.0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(freeform::parse_real(c.text), c.real);
    EXPECT_EQ(freeform::parse_int(c.text), c.integer);
    // At a prompt the refused ones ask again; the accepted ones come back unchanged.
    Typed t(c.text + "\n1\n");
    // A refused text makes the console ask again and read the 1 on the second line. An accepted
    // one leaves that 1 unread.
    EXPECT_EQ(t.con.ask_real("? "), c.real.value_or(1.0));
    Typed u(c.text + "\n1\n");
    EXPECT_EQ(u.con.ask_int("? "), c.integer.value_or(1));
  }
}

// Replaces ZELTA.DAT in the current folder, so the caller needs a WorkDir first. If the file does
// not open, the failure is recorded and a default DatRead comes back, which avoids using an empty
// optional.
DatRead first_record(const std::string& content) {
  // The temporary stream is closed at the end of this statement, so the content is in the file
  // before open reads it.
  std::ofstream("ZELTA.DAT", std::ios::binary) << content;
  std::string error;
  auto dat = ZeltaDat::open("ZELTA.DAT", error);
  EXPECT_TRUE(dat.has_value()) << error;
  if (!dat) return {};
  return dat->next();
}

TEST(FileExtremes, NanInfAndOverflowInZeltaDatMakeTheRecordMalformed) {
  WorkDir work(false);
  for (const char* value : {"nan", "inf", "-Infinity", "1e400", "0x1p3"}) {
    SCOPED_TRACE(value);
    const DatRead r = first_record(kDatHeader + "7 540.2 " + value + " .35 182.6 100.2 'x'\n");
    EXPECT_EQ(r.status, DatRead::Status::malformed);
    EXPECT_EQ(r.line, 9);
  }
  const DatRead index = first_record(kDatHeader + "2147483648 1 2 3 4 5 'x'\n");
  EXPECT_EQ(index.status, DatRead::Status::malformed);
  const DatRead edge =
      first_record(kDatHeader + "-2147483648 1.7976931348623157e308 4.9e-324 0 0 0 'x'\n");
  ASSERT_EQ(edge.status, DatRead::Status::record);
  EXPECT_EQ(edge.record.index, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(edge.record.TC, std::numeric_limits<double>::max());
  // 4.9e-324 rounds to the smallest subnormal double, so this fails if such values are flushed to
  // zero.
  EXPECT_GT(edge.record.PC, 0.0);
}

TEST(FileExtremes, LineEndsOfEveryKindGiveTheSameRecordsAndLineNumbers) {
  const std::string lf = kDatHeader +
                         "7 540.2 20551.7 .35 182.6 100.2\n 'n-Heptane'\n"
                         "8 568.7 abc .40 216.4 114.2 'n-Octane'\n";
  // Changes the line ends of the header as well, so a file has one style throughout.
  auto with_ends = [&](const std::string& end) {
    std::string out;
    for (char c : lf) out += c == '\n' ? end : std::string(1, c);
    return out;
  };
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    WorkDir work(false);
    std::ofstream("ZELTA.DAT", std::ios::binary) << with_ends(end);
    std::string error;
    auto dat = ZeltaDat::open("ZELTA.DAT", error);
    ASSERT_TRUE(dat.has_value()) << error;
    for (int pass = 0; pass < 2; ++pass) {
      DatRead r = dat->next();
      ASSERT_EQ(r.status, DatRead::Status::record);
      EXPECT_EQ(fields::rtrim(r.record.NAME), "n-Heptane");
      r = dat->next();
      EXPECT_EQ(r.status, DatRead::Status::malformed);
      EXPECT_EQ(r.line, 11);
      dat->REWDAT();
    }
  }
}

TEST(FileExtremes, HeaderOnlyFilesLongLinesAndNonTextBytes) {
  WorkDir work(false);
  std::string error;
  // Exactly eight lines, with or without the last line end, in each line-end style.
  for (const std::string content : {"1\n2\n3\n4\n5\n6\n7\n8", "1\r2\r3\r4\r5\r6\r7\r8\r",
                                    "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(content));
    std::ofstream("ZELTA.DAT", std::ios::binary) << content;
    auto dat = ZeltaDat::open("ZELTA.DAT", error);
    ASSERT_TRUE(dat.has_value()) << error;
    // A file that stops after its header is valid and merely has no records, so it opens and the
    // first read reports the end.
    EXPECT_EQ(dat->next().status, DatRead::Status::end_of_file);
  }
  // Seven lines in CR style are too few, however long they are.
  std::ofstream("ZELTA.DAT", std::ios::binary)
      << std::string(kMegabyte, 'h') + "\r2\r3\r4\r5\r6\r7\r";
  EXPECT_FALSE(ZeltaDat::open("ZELTA.DAT", error).has_value());
  // A megabyte header line and a name holding NUL and high bytes.
  const std::string name = "a\0b\xff"s;
  // The name is reached only if the header still counts eight lines, so substr(3) has to take off
  // exactly one line of kDatHeader, whose place the megabyte line takes.
  const DatRead r = first_record(std::string(kMegabyte, 'h') + "\n" + kDatHeader.substr(3) +
                                 "101 1 2 3 4 5 '" + name + "'\n");
  ASSERT_EQ(r.status, DatRead::Status::record);
  // Comparing std::string values covers the bytes after the NUL, which a C string comparison would
  // miss.
  EXPECT_EQ(fields::rtrim(r.record.NAME), name);
}

TEST(FileExtremes, DataFilesRefuseNanAndInfAndTakeEveryLineEnd) {
  using End = DataFileReader::End;
  struct Case {
    const char* what;
    std::string text;
    std::size_t points;
    End end;
    int line;
  };
  const std::string head = std::string(kMegabyte, 'c') + "\nc2\nc3\n";
  const Case cases[] = {
      {"nan value", head + "25 14 1\n50 nan 1\n", 1, End::bad_record, 5},
      {"inf temperature", head + "inf 14 1\n", 0, End::bad_record, 4},
      {"overflowing value", head + "25 1e400 1\n", 0, End::bad_record, 4},
      {"largest double", head + "25 1.7976931348623157e308 1\n", 1, End::end_of_file, 4},
      {"lone CR", "c1\rc2\rc3\r25 14 1\r50 49 2\r", 2, End::end_of_file, 5},
      {"exactly the comment lines, no last end", "c1\nc2\nc3", 0, End::end_of_file, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    DataFileReader data(in);
    // The comment lines must be passed before the first next(). This succeeds even when the third
    // of them has no line end.
    ASSERT_TRUE(data.skip_comments());
    std::size_t points = 0;
    while (data.next()) ++points;
    EXPECT_EQ(points, c.points);
    // next() stops the loop alike for a bad record and for the end of the file, so end() is what
    // tells them apart.
    EXPECT_EQ(data.end(), c.end);
    EXPECT_EQ(data.line(), c.line);
  }
}

}  // namespace
}  // namespace zelta
