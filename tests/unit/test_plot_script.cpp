// What zelta plot hands gnuplot, drawn by the real gnuplot: any text of a file comes
// back unchanged in the drawing, and hostile files still make a script gnuplot takes.
#include "plots/script.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <regex>

#include "plot_support.hpp"
#include "session_harness.hpp"
#include "text/utf8.hpp"

namespace zelta {
namespace {

using testing::copy_in;
using testing::plot;
using testing::PlotRun;
using testing::sessions_dir;
using testing::svg_texts;
using testing::WorkDir;
using testing::xml_elements;
namespace fs = std::filesystem;

std::string utf8_of(char32_t c) {
  std::string out;
  utf8::append(out, c);
  return out;
}

// Decoded by the C library's UTF-8 locale, not by the code under test.
bool valid_utf8(const std::string& text) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) return false;
  const locale_t before = uselocale(utf8);
  std::mbstate_t state{};
  bool valid = true;
  for (std::size_t i = 0; i < text.size() && valid;) {
    wchar_t c;
    const std::size_t n = std::mbrtowc(&c, text.data() + i, text.size() - i, &state);
    valid = n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2);
    i += n == 0 ? 1 : n;
  }
  uselocale(before);
  freelocale(utf8);
  return valid;
}

// A data file with `title` as its description and three points.
std::string data_file(const std::string& title) {
  return title + "\nsecond comment\n t  P  set\n 25.0 14.1 1\n 50.0 49.5 1\n 75.0 143.0 1\n";
}

// Every printable ASCII byte, then every character XML can carry from U+00A0 up: all
// of the two-byte forms and a stride through the three- and four-byte ones (each
// stride crossing every block boundary it can), in titles of a few hundred each.
std::vector<std::string> titles() {
  std::vector<std::string> out;
  std::string ascii = "x";
  for (char c = 0x20; c < 0x7f; ++c) ascii += c;
  out.push_back(ascii + "x");
  std::vector<char32_t> codes;
  for (char32_t c = 0xa0; c < 0x800; ++c) codes.push_back(c);
  for (char32_t c = 0x800; c <= 0xfffd; c += 29)
    if (c < 0xd800 || c > 0xdfff) codes.push_back(c);
  codes.push_back(0xfffd);
  for (char32_t c = 0x10000; c <= 0x10ffff; c += 4093) codes.push_back(c);
  codes.push_back(0x10ffff);
  for (std::size_t i = 0; i < codes.size(); i += 400) {
    std::string title = "x";
    for (std::size_t k = i; k < codes.size() && k < i + 400; ++k) title += utf8_of(codes[k]);
    out.push_back(title + "x");
  }
  return out;
}

TEST(PlotScript, AnyTitleComesBackInTheDrawing) {
  WorkDir dir;
  for (const std::string& title : titles()) {
    SCOPED_TRACE(title);
    dir.write("d.dat", data_file(title));
    const PlotRun r = plot({"--force", "-o", "d.svg", "d.dat"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = dir.read("d.svg");
    ASSERT_FALSE(xml_elements(svg).empty()) << "not well-formed XML";
    const auto texts = svg_texts(svg);
    EXPECT_NE(std::find(texts.begin(), texts.end(), title), texts.end());
  }
}

// Files as they come, sound and not: each makes a script that holds no value gnuplot
// cannot read, an SVG of valid UTF-8 that is well-formed XML, and a text preview free of
// control characters.
TEST(PlotScript, HostileFilesStillDraw) {
  struct Case {
    const char* what;
    std::string content;  // of F.TXT
    std::string drawn;    // a text of the SVG; empty: none checked
    std::string note;     // a comment line the script holds; empty: none
  };
  const std::string stats = testing::slurp(sessions_dir() / "statistics_option.files/S5.TXT");
  const std::string fit = testing::slurp(fs::path(ZELTA_TEST_DATA_DIR) / "plot/two_grids.rep");
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const Case cases[] = {
      {"a title that begins with a quote", data_file("'n-heptane' from Perry"),
       "'n-heptane' from Perry", ""},
      {"a title with quotes doubled and a backslash", data_file("it''s \\n 'q' ''"),
       "it''s \\n 'q' ''", ""},
      {"a title in Latin-1",
       data_file("caf\xe9 \xb0"
                 "C"),
       "caf\xc3\xa9 \xc2\xb0"
       "C",
       ""},
      {"C1 controls and a byte of each kind of bad UTF-8",
       data_file("a\xc2\x9b"
                 "b\xc2\x9d"
                 "c\xed\xa0\x80"
                 "d\xc0\xaf"
                 "e"),
       "abc\xc3\xad\xc2\xa0"
       "d\xc3\x80\xc2\xaf"
       "e",
       ""},
      {"an overall BIAS that overflowed its field",
       replaced(stats, "BIAS       =   .8333D+00", "BIAS       =  **********"), "",
       "# all sets: BIAS is ********** in the file, so its bar is not drawn\n"},
      {"a fitted Tc that overflowed its field", replaced(fit, "=  545.000", "=  *******"), "",
       "not a number in the file"},
      {"a fit report's results with no table after them",
       " COMMENTS:\n\n desc\n ITERATION HISTORY:\n RESULTS:\n", "desc", ""},
      {"points at the largest doubles", "big\n\n\n 25 1.7e308 1\n 50 1.7e308 1\n", "", ""},
  };
  const std::regex not_a_number(R"(\b(nan|inf|infinity)\b)", std::regex::icase);
  WorkDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("F.TXT", c.content);
    const PlotRun script = plot({"--script", "F.TXT"});
    ASSERT_EQ(script.status, 0) << script.err;
    EXPECT_FALSE(std::regex_search(script.out, not_a_number)) << script.out;
    if (!c.note.empty()) { EXPECT_NE(script.out.find(c.note), std::string::npos) << script.out; }

    const PlotRun svg = plot({"--force", "-o", "F.svg", "F.TXT"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string drawing = dir.read("F.svg");
    EXPECT_TRUE(valid_utf8(drawing));
    EXPECT_FALSE(xml_elements(drawing).empty()) << "not well-formed XML";
    if (!c.drawn.empty()) {
      const auto texts = svg_texts(drawing);
      EXPECT_NE(std::find(texts.begin(), texts.end(), c.drawn), texts.end());
    }

    const PlotRun txt = plot({"--format", "txt", "F.TXT"});
    ASSERT_EQ(txt.status, 0) << txt.err;
    EXPECT_TRUE(valid_utf8(txt.out));
    for (std::size_t i = 0; i < txt.out.size(); ++i) {
      const auto b = static_cast<unsigned char>(txt.out[i]);
      EXPECT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7f)) << "byte " << i;
      // U+0080 to U+009F, the C1 controls: 0xc2 followed by 0x80-0x9f.
      if (b == 0xc2 && i + 1 < txt.out.size()) {
        EXPECT_GE(static_cast<unsigned char>(txt.out[i + 1]), 0xa0) << "byte " << i;
      }
    }
  }
}

}  // namespace
}  // namespace zelta
