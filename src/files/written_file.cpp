#include "files/written_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/data_file.hpp"
#include "files/descriptor.hpp"
#include "files/input_open.hpp"
#include "files/system_calls.hpp"
#include "files/written_file_parts.hpp"
#include "files/zelta_dat.hpp"
#include "text/freeform.hpp"

namespace zelta {
namespace written {

const std::string* Lines::next() {
  if (!source_.next(line_)) return nullptr;
  ++number_;
  if (source_.cut()) throw LongLine{number_};
  return &line_;
}

bool rest_is_blank(Lines& lines) {
  while (const std::string* text = lines.next())
    if (text->find_first_not_of(' ') != std::string::npos) return false;
  return true;
}

std::optional<double> field_number(std::string_view text) {
  if (all_stars(text)) return kMissing;
  return freeform::parse_file_real(text);
}

std::optional<double> field_integer(std::string_view text) {
  if (all_stars(text)) return kMissing;
  if (const auto value = freeform::parse_int(text)) return static_cast<double>(*value);
  return std::nullopt;
}

std::string bracketed(std::string_view line, std::size_t& from) {
  const auto open = line.find('[', from);
  if (open == std::string_view::npos) return {};
  const auto close = line.find(']', open);
  if (close == std::string_view::npos) return {};
  from = close + 1;
  return std::string(line.substr(open, close - open + 1));
}

Number number_after(std::string_view line, std::string_view key) {
  const auto at = line.find(key);
  if (at == std::string_view::npos) return {};
  std::size_t i = at + key.size();
  while (i < line.size() && line[i] == ' ') ++i;
  std::size_t j = i;
  while (j < line.size() && line[j] != ' ' && line[j] != ',') ++j;
  const std::string_view text = line.substr(i, j - i);
  const auto value = field_number(text);
  if (!value) return {};
  return Number{std::string(text), *value};
}

}  // namespace written

namespace {

using written::fail;

// The stream of one open descriptor, which a reader may take from the start again.
class OpenFile {
 public:
  OpenFile(Descriptor fd, const std::string& path)
      : path_(path), fd_(std::move(fd)), buf_(fd_.get(), path), in_(&buf_) {}
  std::istream& stream() { return in_; }
  void rewind() {
    if (system_calls().lseek(fd_.get(), 0, SEEK_SET) != 0) throw FileReadError(path_, errno);
    buf_.reset();
    in_.clear();
  }

 private:
  std::string path_;
  Descriptor fd_;
  DescriptorReadBuf buf_;
  std::istream in_;
};

// The layouts that say nothing of themselves in their first lines: ZELTA.DAT (eight
// header lines, then records that end in a quoted name) is tried first, since its
// header could pass for a data file's comments; then a data file. nullopt when the
// file is not a ZELTA.DAT: no record comes before its first line that is not one.
std::optional<ReadResult> read_zelta_dat(OpenFile& file, RowSink& sink) {
  file.rewind();
  DatRecords dat(file.stream());
  if (!dat.skip_header()) return std::nullopt;
  bool any = false;
  FileInfo info;
  info.kind = FileKind::zelta_dat;
  info.columns = {"index", "Tc [K]", "Pc [torr]", "om", "Tm [K]", "Mw [g/mol]", "name"};
  for (;;) {
    const DatRead read = dat.next();
    if (read.status == DatRead::Status::record) {
      if (!any) sink.begin_points(info);
      any = true;
    } else if (!any && read.fault.empty()) {
      return std::nullopt;
    } else if (read.status == DatRead::Status::end_of_file && !read.cut_short) {
      break;
    } else {
      // Cut inside a record, or a record that is no record: the listing would lose it.
      return fail(read.line, read.fault.empty() ? std::string(kMalformedRecord) : read.fault);
    }
    const DatRecord& r = read.record;
    const auto& text = dat.fields();
    const std::string name = fields::rtrim(r.NAME);
    const Cell cells[7] = {
        {text[0], static_cast<double>(r.index)},
        {text[1], r.TC},
        {text[2], r.PC},
        {text[3], r.OM},
        {text[4], r.TM},
        {text[5], r.MW},
        {name, kMissing},
    };
    sink.point(cells, read.line);
  }
  return ReadResult{std::move(info), {}};
}

ReadResult read_data_file(OpenFile& file, RowSink& sink, const std::string& line1) {
  file.rewind();
  std::istream& in = file.stream();
  DataFileReader data(in);
  // An empty file lacks its first line.
  if (!data.skip_comments())
    return fail(std::max(data.line(), 1),
                "expected three comment lines, then records of "
                "temperature, value and integer");
  FileInfo info;
  info.kind = FileKind::data_file;
  const auto start = line1.find_first_not_of(' ');
  info.description = fields::rtrim(start == std::string::npos ? "" : line1.substr(start));
  info.columns = {"t", "P", "Index"};
  sink.begin_points(info);
  int points = 0;
  while (const auto p = data.next()) {
    const auto& text = data.fields();
    const Cell cells[3] = {
        {text[0], p->T}, {text[1], p->X}, {text[2], static_cast<double>(p->index)}};
    sink.point(cells, data.line());
    ++points;
  }
  if (in.bad()) return fail(0, "cannot be read");
  if (data.end() == DataFileReader::End::long_line) return fail(data.line(), kLineTooLong);
  if (data.end() == DataFileReader::End::bad_record) {
    if (points == 0)
      return fail(data.line(),
                  "not a layout that zelta reads: expected a data record "
                  "(temperature, value, integer) after three comment lines");
    return fail(data.line(), "expected a data record: temperature, value, integer");
  }
  return ReadResult{std::move(info), {}};
}

ReadResult read_path(const std::string& path, RowSink& sink, FileVersion* version) {
  OpenedInput opened = open_regular_input(path);
  if (opened.status != OpenedInput::Status::ok) {
    ReadResult failed = fail(0, open_failure_text(opened));
    failed.failure.error = opened.status == OpenedInput::Status::not_found      ? ENOENT
                           : opened.status == OpenedInput::Status::is_directory ? EISDIR
                           : opened.status == OpenedInput::Status::failed       ? opened.error
                                                                                : 0;
    return failed;
  }
  if (version) {
    const struct stat& st = opened.st;
    *version = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                static_cast<std::uint64_t>(st.st_size),
                static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  }
  OpenFile file(std::move(opened.fd), path);
  std::istream& in = file.stream();

  written::Lines lines(in);
  std::string first[3];
  for (auto& line : first) {
    const std::string* text = lines.next();
    if (!text) break;
    line = *text;
  }
  if (in.bad()) return fail(0, "cannot be read");
  // An editor's byte-order mark is no part of the first line.
  drop_byte_order_mark(first[0]);
  const std::optional<FileKind> kind = kind_of_first_lines(first);
  ReadResult result;
  if (kind == FileKind::statistics) {
    result = written::read_statistics_file(first, lines);
  } else if (kind == FileKind::fit_report) {
    result = written::read_fit_report(first, lines, sink);
  } else if (kind) {
    result = written::read_table_or_deviation(*kind, first, lines, sink);
  } else if (starts_like_table(first[0])) {
    // Not read as data: a table whose parameters line is damaged would pass for one.
    result = fail(2, "expected the parameters line of a table or a deviation file");
  } else if (has_parameters_line(first[1])) {
    // Nor a table whose first line is damaged (a second byte-order mark, an edit).
    result = fail(1, "expected the comment line of a table or a deviation file");
  } else if (auto dat = read_zelta_dat(file, sink)) {
    result = std::move(*dat);
  } else {
    result = read_data_file(file, sink, first[0]);
  }
  if (in.bad()) return fail(0, "cannot be read");
  return result;
}

}  // namespace

ReadResult read_written_file(const std::string& path, RowSink& sink, FileVersion* version) {
  // A read that fails part way (an I/O error) comes as an exception from the stream
  // buffer; it ends the reading like a malformed file, with nothing written.
  try {
    return read_path(path, sink, version);
  } catch (const written::LongLine& e) {
    return fail(e.line, kLineTooLong);
  } catch (const FileReadError& e) {
    ReadResult failed = fail(0, "cannot be read (" + system_reason(e.error()) + ")");
    failed.failure.error = e.error();
    return failed;
  } catch (const std::ios_base::failure& e) {
    return fail(
        0, "cannot be read (" +
               std::string(e.code() == std::io_errc::stream ? "a read error" : e.code().message()) +
               ")");
  }
}

std::string failure_message(const std::string& name, const ReadFailure& failure) {
  if (failure.line == 0) return name + ": " + failure.what;
  return name + ", line " + std::to_string(failure.line) + ": " + failure.what;
}

bool all_stars(std::string_view text) {
  return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

std::string tidy_label(std::string_view label) {
  std::string out;
  for (const char c : label)
    if (c != ' ') out += c;
  return out;
}

}  // namespace zelta
