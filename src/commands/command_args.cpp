/*
 * Turns a command's words into typed values, and its fixed texts into help and refusals. ArgWalk
 * keeps the position in the arguments and the last refusal: its readers return nullopt or false
 * once fail() has stored the message, and a command can hand why() to refuse_usage, which prints
 * it with the usage lines and gives the exit status. write_help expands the marks in the help text
 * and builds the exit status paragraph from the status table.
 */
#include "commands/command_args.hpp"

#include <algorithm>

#include "api/fluid.hpp"
#include "api/limits.hpp"
#include "api/units.hpp"
#include "commands/exit_status.hpp"
#include "core/status.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

// A unit through the api's reader (letter case aside); nullopt with the walk's refusal
// set to the api's message.
template <typename Unit, typename Read>
std::optional<Unit> unit(ArgWalk& walk, std::string_view name, std::string_view word, Read read) {
  try {
    return read(name, word);
  } catch (const api::Error& e) {
    walk.fail(e.what());
    return std::nullopt;
  }
}

}  // namespace

std::string with_unit_words(std::string_view help) {
  std::string out;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < help.size(); ++i) {
    const char c = help[i];
    // The newline itself is appended below, so the next line starts one past the present end.
    if (c == '\n') line_start = out.size() + 1;
    if (c != '@' || i + 1 == help.size()) {
      out += c;
      continue;
    }
    const char which = help[++i];
    // The limits, from their constants.
    if (which == 'V') {
      out += std::to_string(api::kMaxValuesPerArgument);
      continue;
    }
    if (which == 'O') {
      out += fields::general(api::kLowestPlausibleOm) + " to " +
             fields::general(api::kHighestPlausibleOm);
      continue;
    }
    const std::string words = which == 'T'   ? unit_words(TEMPERATURE_UNITS, " ")
                              : which == 'P' ? unit_words(PRESSURE_UNITS, " ")
                                             : unit_words(HV_UNITS, " ");
    // Within 80 columns: the words go on under the column where they began.
    const std::size_t column = out.size() - line_start;
    std::size_t at = column;
    std::size_t start = 0;
    while (start < words.size()) {
      auto end = words.find(' ', start);
      if (end == std::string::npos) end = words.size();
      const std::string_view word(words.data() + start, end - start);
      // at > column means that a word already stands on this line, so an overlong word never
      // leaves an empty line before it. With at = 74 a word of 3 ends at 78 and stays; one of 4
      // goes to the next line.
      if (at > column && at + 1 + word.size() > 78) {
        out += '\n';
        // A later mark on the same help line then measures its column from this break.
        line_start = out.size();
        out.append(column, ' ');
        at = column;
      } else if (at > column) {
        out += ' ';
        ++at;
      }
      out += word;
      at += word.size();
      start = end + 1;
    }
  }
  return out;
}

std::string status_paragraph(std::string_view lead, bool commands, std::span<const int> statuses,
                             std::size_t indent, std::string_view tail,
                             std::span<const StatusDetail> details) {
  std::string text(lead);
  bool first = true;
  for (const StatusMeaning& m : kStatusMeanings) {
    const std::string_view meaning = commands ? m.commands : m.session;
    if (meaning.empty()) continue;
    // The list only filters: the order stays the status table's, and a listed status without a
    // meaning in the chosen column is left out.
    if (!statuses.empty() &&
        std::find(statuses.begin(), statuses.end(), m.status) == statuses.end())
      continue;
    text += first ? " " : "; ";
    text += std::to_string(m.status) + " " + std::string(meaning);
    for (const StatusDetail& d : details)
      if (d.status == m.status) text += " (" + std::string(d.also) + ")";
    first = false;
  }
  text += "; " + std::string(kStatusSignalMeaning);
  text += tail;
  text += '.';
  // Words wrapped within 79 columns.
  std::string out;
  std::size_t column = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view word(text.data() + start, end - start);
    // The indent counts towards the 79: at column 75 a word of 3 fits exactly, and one of 4 begins
    // a new line. Column 0 marks a line not yet begun, so the first word needs no break.
    if (column > 0 && column + 1 + word.size() > 79) {
      out += '\n';
      column = 0;
    }
    if (column == 0) {
      out.append(indent, ' ');
      column = indent;
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    start = end + 1;
  }
  return out + '\n';
}

int write_help(const CommandTexts& texts, std::ostream& out) {
  out << texts.usage << '\n' << with_unit_words(texts.help);
  if (!texts.statuses.empty())
    out << status_paragraph("Exit status:", true, texts.statuses, 0, texts.status_tail,
                            texts.details)
        << texts.see;
  // A buffered stream may fail only when it is written out, so the flush comes before the test of
  // its state.
  out.flush();
  return out ? kStatusOk : kStatusStream;
}

// Compares whole words and knows nothing of options, so --help counts even where an option expects
// its value.
std::optional<int> answer_help(const CommandTexts& texts, std::span<const std::string_view> args,
                               std::ostream& out) {
  for (const std::string_view a : args)
    if (a == "--help") return write_help(texts, out);
  return std::nullopt;
}

int refuse_usage(const CommandTexts& texts, std::string_view why, std::ostream& err) {
  err << "zelta " << texts.name << ": " << why << '\n' << texts.usage;
  return kStatusUsage;
}

int refuse(const CommandTexts& texts, const api::Error& e, std::ostream& err) {
  const int status = exit_status_of(e.kind());
  if (status == kStatusUsage) return refuse_usage(texts, e.what(), err);
  err << "zelta " << texts.name << ": " << e.what() << '\n';
  return status;
}

void note_implausible_fluid(const CommandTexts& texts, const api::Fluid& fluid,
                            const std::optional<api::Given>& pc, PressureUnit pc_unit,
                            std::ostream& err) {
  // Judged on the fluid's PC, while the note is made from `pc` as given. Without `pc` there is no
  // Pc note, but om is still judged.
  if (pc && !api::pc_is_plausible(fluid.critical.PC))
    err << "zelta " << texts.name << ": note: " << api::pc_note(*pc)
        << (pc_unit == api::kCommandCriticalPressureUnit
                ? " (Pc is in " + std::string(unit_row(pc_unit).word) +
                      " unless --pc-unit names its unit)"
                : "")
        << '\n';
  if (!api::om_is_plausible(fluid.critical.OM))
    err << "zelta " << texts.name << ": note: " << api::om_note(fluid.critical.OM) << '\n';
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// An empty word and a lone minus sign are values; -t and --tc are options. The folded word is
// compared whole, so -INF is a value and -info an option.
bool ArgWalk::is_option(std::string_view a) {
  // A value may begin with a minus sign (-40, -.5); options are words. -inf and -nan
  // are values too, so that the refusal names them as numbers that are not finite.
  if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9') || a[1] == '.') return false;
  std::string word;
  for (const char c : a.substr(1))
    word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return word != "inf" && word != "infinity" && word != "nan";
}

// Takes the next word even when it looks like an option: in --tc --csv, the value is --csv. next()
// does not check the range, so done() has to be asked first.
std::optional<std::string_view> ArgWalk::value_of(std::string_view name) {
  if (done()) {
    fail(std::string(name) + " needs a value");
    return std::nullopt;
  }
  return next();
}

std::optional<double> ArgWalk::number(std::string_view name, std::string_view text) {
  const auto value = freeform::parse_real(text);
  if (!value) fail(std::string(name) + " " + quoted(text) + ": not a finite number");
  return value;
}

std::optional<TemperatureUnit> ArgWalk::t_unit(std::string_view name, std::string_view word) {
  return unit<TemperatureUnit>(*this, name, word, api::temperature_unit_from_name);
}
std::optional<PressureUnit> ArgWalk::p_unit(std::string_view name, std::string_view word) {
  return unit<PressureUnit>(*this, name, word, api::pressure_unit_from_name);
}
std::optional<HvUnit> ArgWalk::hv_unit(std::string_view name, std::string_view word) {
  return unit<HvUnit>(*this, name, word, api::hv_unit_from_name);
}

// A name other than --tc-unit is read as the Pc unit's, so callers must pass only these two. A
// refused word leaves `units` as it was.
bool ArgWalk::critical_unit_option(std::string_view name, std::string_view word,
                                   CriticalUnits& units) {
  if (name == "--tc-unit") {
    const auto u = t_unit(name, word);
    if (u) units.tc = *u;
    return u.has_value();
  }
  const auto u = p_unit(name, word);
  if (u) units.pc = *u;
  return u.has_value();
}

// A name other than --t-unit and --p-unit is read as the Hv unit's; a refused word changes nothing
// in `units`.
bool ArgWalk::unit_option(std::string_view name, std::string_view word, UnitSettings& units) {
  if (name == "--t-unit") {
    const auto u = t_unit(name, word);
    if (u) units.TUNIT = *u;
    return u.has_value();
  }
  if (name == "--p-unit") {
    const auto u = p_unit(name, word);
    if (u) units.PUNIT = *u;
    return u.has_value();
  }
  const auto u = hv_unit(name, word);
  if (u) units.HUNIT = *u;
  return u.has_value();
}

// The value text stands for no choice made yet, so `format` must start as text. --csv twice is
// accepted; --csv and then --json is refused, and csv stays.
bool ArgWalk::format_option(std::string_view name, OutputFormat& format) {
  const OutputFormat f = name == "--csv" ? OutputFormat::csv : OutputFormat::json;
  if (format != OutputFormat::text && format != f) return fail("--csv or --json, not both");
  format = f;
  return true;
}

}  // namespace zelta::commands
