// The statistics report (overall figures, the per-set block, the definitions), as a
// deviation file appends it and as the file menu's statistics option writes it after
// its case description.
#include <array>

#include "files/written_file_parts.hpp"
#include "formats/statistics_format.hpp"
#include "text/freeform.hpp"

namespace zelta::written {
namespace {

// Strips blanks only, so a tab stays part of the text. The early return is needed because substr
// with a start of npos would throw.
std::string_view trim(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(' ');
  return text.substr(start, end - start + 1);
}

// The fields after `label` (which ends in "=" or ":"), each a number or asterisks.
std::optional<std::vector<Number>> numbers_after(std::string_view line, std::string_view label,
                                                 bool integers) {
  // Only the length of label is used, so line must begin with it. One bad field rejects the whole
  // line, while a line without fields gives an empty vector, which the caller has to test for
  // separately.
  std::vector<Number> out;
  for (const auto field : freeform::split(line.substr(label.size()))) {
    const auto value = integers ? field_integer(field) : field_number(field);
    if (!value) return std::nullopt;
    out.push_back(Number{std::string(field), *value});
  }
  return out;
}

}  // namespace

// Leaves lines just after the last definition, so each caller decides what may follow. The sets
// title switches the loop from filling the overall figures to filling stats.sets, and the
// definitions title ends it. Completeness is checked only then, since figures are taken in
// whatever order they come.
std::optional<Statistics> read_statistics(Lines& lines, ReadFailure& failure) {
  auto bad = [&](int line, std::string what) -> std::optional<Statistics> {
    failure = ReadFailure{line, std::move(what)};
    return std::nullopt;
  };
  const std::string* text = lines.next();
  if (!text || trim(*text) != kOverallTitle)
    return bad(lines.number() + (text ? 0 : 1), "expected the line " + std::string(kOverallTitle));
  Statistics stats;
  bool in_sets = false;
  std::size_t group = 0;  // first set of the group being read
  for (;;) {
    text = lines.next();
    if (!text)
      return bad(lines.number() + 1, "expected the line " + std::string(kDefinitionsTitle));
    const int line = lines.number();
    const std::string_view body = trim(*text);
    if (body.empty()) continue;
    if (body == kDefinitionsTitle) break;
    if (body == kSetsTitle && !in_sets) {
      in_sets = true;
      continue;
    }
    // "N          =    7", "RMS        =   .1413D+01   ...", "SET ID :   1   2"
    const auto label_end = body.find_first_of("=:");
    if (label_end == std::string_view::npos) return bad(line, "expected a statistics line");
    const std::string_view label = trim(body.substr(0, label_end));
    const bool integers = label == "N" || label == "NS" || label == "SET ID";
    // For "NS = 5 3" the prefix is "NS =", which leaves the fields 5 and 3.
    const auto values = numbers_after(body, body.substr(0, label_end + 1), integers);
    if (!values || values->empty())
      return bad(line, "expected the figures of " + std::string(label));
    if (!in_sets) {
      // A figure given twice is refused through present(). NS and SET ID have no slot here, so set
      // lines ahead of the sets title fail too.
      Number* slot = label == "N"      ? &stats.N
                     : label == "RMS"  ? &stats.RMS
                     : label == "AAD"  ? &stats.AAD
                     : label == "BIAS" ? &stats.BIAS
                                       : nullptr;
      if (!slot || values->size() != 1 || slot->present())
        return bad(line, "expected an overall figure: N, RMS, AAD or BIAS");
      *slot = (*values)[0];
      continue;
    }
    if (label == "SET ID") {
      // Each SET ID line opens a new group at the end of sets. With five ids and then two, group
      // goes from 0 to 5, and the lines that follow must carry 7 - 5 = 2 figures, stored in
      // sets[5] and sets[6].
      group = stats.sets.size();
      for (const Number& id : *values) stats.sets.push_back(Statistics::Set{id, {}, {}, {}, {}});
      continue;
    }
    Number Statistics::Set::*member = label == "NS"     ? &Statistics::Set::NS
                                      : label == "RMS"  ? &Statistics::Set::RMS
                                      : label == "AAD"  ? &Statistics::Set::AAD
                                      : label == "BIAS" ? &Statistics::Set::BIAS
                                                        : nullptr;
    // Before the first SET ID line the difference is 0, which cannot match because values is not
    // empty here. The check also keeps the indexing below within sets.
    if (!member || values->size() != stats.sets.size() - group)
      return bad(line, "expected one figure for each set of the SET ID line");
    for (std::size_t i = 0; i < values->size(); ++i) stats.sets[group + i].*member = (*values)[i];
  }
  // Of the overall figures only N is demanded; RMS, AAD and BIAS may be absent.
  if (!stats.N.present()) return bad(lines.number(), "expected the overall N before this line");
  for (const auto& set : stats.sets)
    if (!set.NS.present() || !set.RMS.present() || !set.AAD.present() || !set.BIAS.present())
      return bad(lines.number(), "expected NS, RMS, AAD and BIAS for every set before this line");
  // The definitions: an empty line, then six lines.
  text = lines.next();
  if (!text || !text->empty())
    return bad(lines.number() + (text ? 0 : 1), "expected an empty line");
  for (const std::string_view definition : kStatisticsDefinitions) {
    // Only the term that opens a definition is compared; the wording after it may differ.
    const std::string_view start = definition.substr(0, kDefinitionTermWidth);
    text = lines.next();
    if (!text || !text->starts_with(start))
      return bad(lines.number() + (text ? 0 : 1),
                 "expected the definition " + std::string(trim(start)));
  }
  return stats;
}

ReadResult read_statistics_file(const std::string (&first)[3], Lines& lines) {
  const std::string indent(kCaseDescriptionIndent, ' ');
  if (!first[1].empty() || !first[2].starts_with(indent))
    return fail(first[1].empty() ? 3 : 2, "expected the case description");
  for (int i = 0; i < 2; ++i) {
    const std::string* text = lines.next();
    if (!text || !text->empty())
      return fail(lines.number() + (text ? 0 : 1), "expected an empty line");
  }
  FileInfo info;
  info.kind = FileKind::statistics;
  info.description = fields::rtrim(std::string_view(first[2]).substr(indent.size()));
  info.columns = {"Set ID", "NS", "RMS", "AAD", "BIAS"};
  ReadFailure failure;
  info.statistics = read_statistics(lines, failure);
  if (!info.statistics) return ReadResult{std::nullopt, failure};
  if (!rest_is_blank(lines))
    return fail(lines.number(), "expected the end of the file after the statistics");
  return ReadResult{std::move(info), {}};
}

}  // namespace zelta::written
