/*
 * Reads the component file into a list of records and answers lookups, by index or by name, from
 * that list alone. A record with a fault stays in the list with its refusal text, and the error is
 * thrown only when a lookup lands on it, so one bad record does not block the rest. A key that is
 * a whole number goes to the index lookup; another key is folded and compared with the forms
 * derived from each record. The references returned point into the ComponentFile, which must
 * outlive them unchanged.
 */
#include "api/components.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "text/fields.hpp"
#include "text/utf8.hpp"

namespace zelta::api {
namespace {

constexpr std::size_t kCandidatesShown = 8;

// A name as it is compared: letter case and blanks aside.
std::string folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == ' ' || c == '\t') continue;
    // Only ASCII capitals are lowered; the bytes of a multi-byte UTF-8 character pass through as
    // they are.
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

// The forms a component is typed in, folded: its name; the name without "n-"; each part
// of "Common (Systematic)"; "c7", "n-c7" and "nc7" for the n-alkanes.
std::vector<std::string> forms_of(const ComponentRecord& c) {
  std::vector<std::string> forms;
  const auto add = [&forms](std::string form) {
    if (form.empty()) return;
    // "n-heptane" gives both "heptane" and "n-heptane"; a bare "n-" is kept whole, as its
    // remainder would be empty.
    if (form.starts_with("n-") && form.size() > 2) forms.push_back(form.substr(2));
    forms.push_back(std::move(form));
  };
  const std::string name = folded(utf8::printable(c.record.NAME));
  add(name);
  const std::size_t open = name.find('(');
  if (open != std::string::npos && open > 0 && name.back() == ')') {
    add(name.substr(0, open));
    // For "isooctane(2,2,4-trimethylpentane)", 33 characters with the bracket at 9, the count is
    // 33 - 9 - 2 = 22, the text between the brackets.
    add(name.substr(open + 1, name.size() - open - 2));
  }
  if (c.record.index >= 1 && c.record.index <= 100) {
    const std::string cn = "c" + std::to_string(c.record.index);
    // Pushed directly: through add, "n-c7" would give "c7" a second time.
    forms.push_back(cn);
    forms.push_back("n-" + cn);
    forms.push_back("n" + cn);
  }
  return forms;
}

std::string shown_name(const ComponentRecord& c) {
  return std::to_string(c.record.index) + " " + utf8::printable(c.record.NAME);
}

[[noreturn]] void refuse(const ComponentRecord& c) { throw Error(ErrorKind::malformed, c.refusal); }

// An index when the key is a whole number and nothing else.
std::optional<std::int64_t> index_in(std::string_view key) {
  std::string_view digits = key;
  while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
    digits.remove_prefix(1);
  while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
    digits.remove_suffix(1);
  std::int64_t value = 0;
  const char* first = digits.data();
  const char* last = digits.data() + digits.size();
  // from_chars does not accept a leading plus, so "+7" is read from its digit on.
  if (first != last && *first == '+') ++first;
  if (first == last) return std::nullopt;
  const auto [end, ec] = std::from_chars(first, last, value);
  // The number must use up the whole key: "2,2-dimethylbutane" stops at the comma and is looked up
  // as a name, as are digits too many for 64 bits.
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

ComponentFile read_component_file(ZeltaDat& dat, const std::string& label) {
  ComponentFile file{label, {}, {}};
  std::map<std::int32_t, std::size_t> first_of;  // an index and its first record
  dat.REWDAT();
  for (;;) {
    DatRead read = dat.next();
    // A file that ends inside a record is no clean end: it falls through to the next test and sets
    // stop.
    if (read.status == DatRead::Status::end_of_file && !read.cut_short) break;
    if (read.status != DatRead::Status::record) {
      file.stop = malformed_record_message(read.line, label, read.fault);
      break;
    }
    ComponentRecord c{std::move(read.record), read.line, {}};
    c.record.NAME = fields::rtrim(c.record.NAME);
    if (!read.fault.empty()) c.refusal = unusable_record_message(c.line, label, read.fault);
    const auto [at, first] = first_of.emplace(c.record.index, file.records.size());
    if (!first) {
      // Neither of two records of one index is taken for the other.
      ComponentRecord& earlier = file.records[at->second];
      const std::string again = "index " + std::to_string(c.record.index) + " is also on line ";
      if (earlier.refusal.empty())
        earlier.refusal =
            unusable_record_message(earlier.line, label, again + std::to_string(c.line));
      if (c.refusal.empty())
        c.refusal = unusable_record_message(c.line, label, again + std::to_string(earlier.line));
    }
    file.records.push_back(std::move(c));
  }
  dat.REWDAT();
  return file;
}

const ComponentRecord& find_component(const ComponentFile& file, std::int64_t index) {
  for (const ComponentRecord& c : file.records)
    if (c.record.index == index) {
      if (!c.refusal.empty()) refuse(c);
      return c;
    }
  // The record may stand past one that cannot be read.
  if (!file.stop.empty()) throw Error(ErrorKind::malformed, file.stop);
  throw Error(ErrorKind::not_found, "no component " + std::to_string(index) + " in " + file.label);
}

const ComponentRecord& find_component(const ComponentFile& file, std::string_view key) {
  if (const auto index = index_in(key)) return find_component(file, *index);
  const std::string wanted = folded(key);
  const auto not_found = [&] {
    return Error(ErrorKind::not_found,
                 "no component named '" + std::string(key) + "' in " + file.label);
  };
  // An empty text is the leading part of every form and would match the whole file.
  if (wanted.empty()) throw not_found();
  // A name after a record that cannot be read is not known: nor, then, which are alike.
  if (!file.stop.empty()) throw Error(ErrorKind::malformed, file.stop);
  // A record enters each list at most once, however many of its forms match.
  std::vector<const ComponentRecord*> exact, leading;
  for (const ComponentRecord& c : file.records) {
    bool is_exact = false, is_leading = false;
    for (const std::string& form : forms_of(c)) {
      is_exact = is_exact || form == wanted;
      is_leading = is_leading || form.starts_with(wanted);
    }
    if (is_exact) exact.push_back(&c);
    if (is_leading) leading.push_back(&c);
  }
  // Exact matches shut out the leading ones: "c1" finds the n-alkane 1 although "c10" starts with
  // it too.
  const std::vector<const ComponentRecord*>& found = exact.empty() ? leading : exact;
  if (found.empty()) throw not_found();
  if (found.size() == 1) {
    if (!found.front()->refusal.empty()) refuse(*found.front());
    return *found.front();
  }
  std::string text = file.label + ": '" + std::string(key) + "' names " +
                     std::to_string(found.size()) + " components: ";
  for (std::size_t i = 0; i < found.size() && i < kCandidatesShown; ++i)
    text += (i ? ", " : "") + shown_name(*found[i]);
  if (found.size() > kCandidatesShown)
    text += " and " + std::to_string(found.size() - kCandidatesShown) + " more";
  text += "; give more of the name, or the index";
  throw Error(ErrorKind::usage, text);
}

std::optional<double> molecular_weight_of(const DatRecord& record) {
  // Written as a negation so that a NaN gives none as well.
  if (!(record.MW > 0)) return std::nullopt;
  return record.MW;
}

}  // namespace zelta::api
