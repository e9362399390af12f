// zelta point against the point screens: the same session typed at the menus and the
// same point asked on the command line show the same numbers, in text, CSV and JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/units.hpp"
#include "csv_reader.hpp"
#include "files/written_file.hpp"
#include "json_reader.hpp"
#include "session_harness.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

using testing::lines;
using testing::parse_csv;
using testing::parse_json;
using testing::run_command;
using testing::run_session;
using testing::WorkDir;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string trimmed(const std::string& text) {
  const auto start = text.find_first_not_of(' ');
  return start == std::string::npos ? "" : fields::rtrim(text.substr(start));
}

// The value field that ends the last screen line holding `label`, without its blanks.
std::string screen_value(const std::string& screen, const std::string& label, std::size_t width) {
  const auto at = screen.rfind(label);
  if (at == std::string::npos) return "(no " + label + ")";
  const auto end = screen.find('\n', at);
  const std::string line = screen.substr(at, end - at);
  return trimmed(line.substr(line.size() - width));
}

struct Case {
  const char* what;
  // The fluid: a ZELTA.DAT index, or Tc [K], Pc [bar] and om typed at the parameter entry.
  int component;
  const char* tc_k;
  const char* pc_bar;
  const char* om;
  bool by_temperature;
  const char *t, *p, *hv;  // unit words
  const char* value;
  const char* screen_note;   // what the screen says, or ""
  const char* command_note;  // the note column, or ""
};

const Case kCases[] = {
    {"n-heptane at 98.4 C", 7, "", "", "", true, "C", "torr", "kJ/mol", "98.4", "", ""},
    {"above Tc", 7, "", "", "", true, "C", "torr", "kJ/mol", "300",
     "Note: Temperature equals or exceeds Tc so setting T = Tc", "above Tc: taken at Tc"},
    {"below the melting point, K, bar, kcal/mol", 7, "", "", "", true, "K", "bar", "kcal/mol",
     "170", "Note: Temp is below or equal to melting pt", "below the melting point"},
    {"F, psia, an Hv per mass", 7, "", "", "", true, "F", "psia", "kJ/g", "200", "", ""},
    {"typed parameters, K and bar", 0, "540.2", "27.4", "0.35", true, "K", "bar", "J/mol", "400",
     "", ""},
    {"typed parameters never below a melting point", 0, "540.2", "27.4", "0.35", true, "K", "bar",
     "kJ/mol", "170", "", ""},
    {"saturation at 760 torr", 7, "", "", "", false, "C", "torr", "kJ/mol", "760", "", ""},
    {"a pressure above .999 Pc", 7, "", "", "", false, "C", "torr", "kJ/mol", "25000",
     "Pressure exceeds .999*Pc so setting P = Pc", "above .999 Pc: taken at Pc"},
    {"atm to F, BTU/lbm", 7, "", "", "", false, "F", "atm", "BTU/lbm", "2", "", ""},
    {"kPa to R", 7, "", "", "", false, "R", "kPa", "cal/mol", "50", "", ""},
    {"a pressure below the melting point", 7, "", "", "", false, "K", "torr", "kJ/mol", "1e-6",
     "Note: Temp is below or equal to melting pt", "below the melting point"},
    {"typed parameters, bar to K", 0, "540.2", "27.4", "0.35", false, "K", "bar", "kJ/mol", "1", "",
     ""},
};

// The answers that select the fluid, set the units at the point screen and compute one
// point there.
std::string session_input(const Case& c) {
  std::vector<std::string> typed;
  if (c.component) {
    typed.push_back(std::to_string(c.component));
  } else {
    typed.insert(typed.end(), {"0", "1", c.tc_k, c.pc_bar, c.om});
  }
  typed.push_back(c.by_temperature ? "1" : "0");
  typed.push_back(c.by_temperature ? "3000" : "-2");
  typed.insert(typed.end(), {"1", std::to_string(code_of(*temperature_unit_named(c.t))), "2",
                             std::to_string(code_of(*pressure_unit_named(c.p))), "3",
                             std::to_string(code_of(*hv_unit_named(c.hv))), "-1"});
  typed.push_back(c.value);
  typed.insert(typed.end(), {c.by_temperature ? "2000" : "-1", "-1", "-1"});
  std::string text;
  for (const auto& t : typed) text += t + "\n";
  return text;
}

std::vector<std::string> command_args(const Case& c, const char* format) {
  std::vector<std::string> args = {"point"};
  if (c.component) {
    args.insert(args.end(), {"--component", std::to_string(c.component)});
  } else {
    // Tc in K, as the entry screen took it; Pc in bar, named with --pc-unit.
    args.insert(args.end(), {"--tc", c.tc_k, "--pc", c.pc_bar, "--pc-unit", "bar", "--om", c.om});
  }
  args.insert(args.end(), {"--t-unit", c.t, "--p-unit", c.p, "--hv-unit", c.hv,
                           c.by_temperature ? "-t" : "-p", c.value});
  if (*format) args.emplace_back(format);
  return args;
}

// The screen's values of the point, in the command's column order after the value given.
std::vector<std::string> screen_values(const Case& c, const std::string& screen) {
  std::string second;
  if (c.by_temperature) {
    second = screen_value(screen, "V.P.   =", 12);
  } else {
    const std::string t = c.t;
    second = t == "C"   ? screen_value(screen, "Celsius  Temp.", 8)
             : t == "K" ? screen_value(screen, "Absolute Temp.    [K]", 8)
             : t == "F" ? screen_value(screen, "Fahrenheit Temp.", 8)
                        : screen_value(screen, "Absolute Temp.    [R]", 8);
  }
  return {second, screen_value(screen, "Heat of Vapor.", 12),
          screen_value(screen, "Compress. Factor Diff.", 12)};
}

TEST(PointCommand, ShowsWhatThePointScreenShows) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    WorkDir work;
    const auto session = run_session(session_input(c));
    ASSERT_EQ(session.status, 0) << session.err;
    const auto shown = screen_values(c, session.screen);
    if (*c.screen_note) { EXPECT_NE(session.screen.find(c.screen_note), std::string::npos); }
    EXPECT_EQ(session.screen.find("Note:") != std::string::npos ||
                  session.screen.find("Pressure exceeds") != std::string::npos,
              *c.screen_note != 0);

    // The text table: the screen's fields, as they stand.
    const auto text = run_command(command_args(c, ""));
    ASSERT_EQ(text.status, 0) << text.err;
    const auto rows = text_lines(text.out);
    ASSERT_EQ(rows.size(), 2u) << text.out;
    const auto row = words(rows[1]);
    ASSERT_GE(row.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 4), shown);
    EXPECT_NE(rows[1].find(c.command_note), std::string::npos) << rows[1];
    EXPECT_EQ(rows[1].size() > 60, *c.command_note != 0) << rows[1];

    // CSV and JSON: every number, read back and printed in the screen's field, is the
    // screen's; both carry the same 17 digits.
    const auto csv = run_command(command_args(c, "--csv"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto records = parse_csv(csv.out);
    ASSERT_EQ(records.size(), 2u);
    const std::string second_name = c.by_temperature ? "P" : "T";
    EXPECT_EQ(records[0][1].substr(0, 2), second_name + " ");
    const auto json = run_command(command_args(c, "--json"));
    ASSERT_EQ(json.status, 0) << json.err;
    const auto parsed = parse_json(json.out);
    ASSERT_EQ(parsed["rows"].items.size(), 1u);
    const auto& jrow = parsed["rows"].items[0];
    const double v[3] = {std::stod(records[1][1]), std::stod(records[1][2]),
                         std::stod(records[1][3])};
    const bool t_second = !c.by_temperature;
    EXPECT_EQ(trimmed(t_second ? fields::fixed(v[0], 8, 3) : fields::expo(v[0], 12, 6)), shown[0]);
    EXPECT_EQ(trimmed(fields::expo(v[1], 12, 6)), shown[1]);
    EXPECT_EQ(trimmed(fields::fixed(v[2], 12, 6)), shown[2]);
    EXPECT_EQ(jrow[second_name].number, v[0]);
    EXPECT_EQ(jrow["Hv"].number, v[1]);
    EXPECT_EQ(jrow["Zv-Zl"].number, v[2]);
    EXPECT_EQ(jrow["note"].is_null(), *c.command_note == 0);
    EXPECT_EQ(records[1][4].empty(), *c.command_note == 0);
    if (*c.command_note) { EXPECT_EQ(jrow["note"].text, records[1][4]); }
  }
}

// Where the screen says the saturation temperature cannot be found and asks again, the
// command gives a row of empty fields with the note, and the other rows stand.
TEST(PointCommand, ASaturationTemperatureNotFoundIsAnEmptyRow) {
  WorkDir work;
  const auto session = run_session(lines({"7", "0", "1e-30", "-1", "-1", "-1"}));
  EXPECT_NE(session.screen.find("Count in pressure loop exceeds 1000 iterations."),
            std::string::npos);
  const auto csv = run_command({"point", "--component", "7", "-p", "1e-30,760", "--csv"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto records = parse_csv(csv.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(std::stod(records[1][0]), 1e-30);
  EXPECT_EQ(std::vector<std::string>(records[1].begin() + 1, records[1].end()),
            (std::vector<std::string>{
                "", "", "", "no saturation temperature: the iteration does not converge"}));
  EXPECT_NE(records[2][1], "");
  const auto json =
      parse_json(run_command({"point", "--component", "7", "-p", "1e-30,760", "--json"}).out);
  ASSERT_EQ(json["rows"].items.size(), 2u);
  EXPECT_TRUE(json["rows"].items[0]["T"].is_null());
  EXPECT_TRUE(json["rows"].items[0]["Hv"].is_null());
  EXPECT_EQ(json["rows"].items[1]["T"].number, std::stod(records[2][1]));
  EXPECT_EQ(json["component"]["name"].text, "n-Heptane");
}

// An om far outside any fluid's overflows Hv and Zv-Zl: the table shows the screen's
// asterisks, CSV an empty field and JSON null (never inf or nan), and the note says so.
TEST(PointCommand, AResultThatOverflowsIsNoNumberInCsvOrJson) {
  WorkDir work;
  const std::vector<std::string> args = {"point", "--tc",     "500", "--pc", "10", "--om",
                                         "1e300", "--t-unit", "K",   "-t",   "300"};
  auto with = [&](const char* format) {
    auto a = args;
    if (*format) a.push_back(format);
    const auto r = run_command(a);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  EXPECT_NE(with("").find("************  ************  Hv is not a finite number"),
            std::string::npos);
  const auto records = parse_csv(with("--csv"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1][2], "");
  EXPECT_EQ(records[1][3], "");
  EXPECT_EQ(records[1][4], "Hv is not a finite number; Zv-Zl is not a finite number");
  const auto json = parse_json(with("--json"));
  ASSERT_EQ(json["rows"].items.size(), 1u);
  EXPECT_TRUE(json["rows"].items[0]["Hv"].is_null());
  EXPECT_TRUE(json["rows"].items[0]["Zv-Zl"].is_null());
  EXPECT_EQ(json["rows"].items[0]["note"].text, records[1][4]);
}

// The heads of the table and the CSV name each unit by the program's own label (the
// screens' and reports', "kJ/gm" for kJ/g); JSON's "units" by the short name the options
// take, which read back as --hv-unit gives the same numbers.
TEST(PointCommand, TheHeadsShowTheLabelAndJsonTheNameTheOptionsTake) {
  WorkDir work;
  for (const HvUnitRow& row : HV_UNITS) {
    const std::string word(row.word);
    SCOPED_TRACE(word);
    auto run = [&](const std::string& unit, const char* format) {
      std::vector<std::string> a = {"point", "--component", "7", "-t", "98.4", "--hv-unit", unit};
      if (*format) a.push_back(format);
      const auto r = run_command(a);
      EXPECT_EQ(r.status, 0) << r.err;
      return r.out;
    };
    const std::string head = "Hv " + tidy_label(row.label);
    const auto table = text_lines(run(word, ""));
    ASSERT_EQ(table.size(), 2u);
    EXPECT_NE(table[0].find(head), std::string::npos) << table[0];
    const auto records = parse_csv(run(word, "--csv"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0][2], head);
    const auto json = parse_json(run(word, "--json"));
    const std::string named = json["units"]["Hv"].text;
    EXPECT_EQ(named, word);
    EXPECT_EQ(hv_unit_named(named), row.code);
    const auto again = parse_json(run(named, "--json"));
    ASSERT_EQ(again["rows"].items.size(), 1u);
    EXPECT_EQ(again["rows"].items[0]["Hv"].number, std::stod(records[1][2]));
  }
}

}  // namespace
}  // namespace zelta
