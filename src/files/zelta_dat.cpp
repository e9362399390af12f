/*
 * Reads component parameter records from one descriptor that stays open, scanning forward for each
 * lookup instead of keeping an index. ZeltaDat owns the descriptor, buffer and stream, and
 * DatRecords parses on top of that stream. open() skips the header, next() hands out one record,
 * and find() and mix_alkane_records() loop on next() until they have an outcome, then call
 * REWDAT(). The read position is shared, so a scan starts wherever earlier next() calls left the
 * file.
 */
#include "files/zelta_dat.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/component.hpp"
#include "files/system_calls.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta {

// Members are built in the order the class declares them: fd_ must own the descriptor before buf_
// borrows it, and in_ must exist before records_ refers to it.
ZeltaDat::ZeltaDat(std::string path, Descriptor fd)
    : path_(std::move(path)), fd_(std::move(fd)),
      buf_(std::make_unique<DescriptorReadBuf>(fd_.get(), path_)),
      in_(std::make_unique<std::istream>(buf_.get())), records_(*in_) {}

// The stream stays where it is on the heap, so the reader, which refers to it, moves
// with its place in the file and nothing is read again.
ZeltaDat::ZeltaDat(ZeltaDat&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::move(other.fd_)), buf_(std::move(other.buf_)),
      in_(std::move(other.in_)), records_(std::move(other.records_)) {}

std::optional<ZeltaDat> ZeltaDat::open(const std::string& path, std::string& error) {
  // Without blocking, so that a FIFO cannot hold the start-up at open(); not inherited
  // by a command run from the pause.
  Descriptor fd(system_calls().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0));
  if (!fd) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // The status is taken from the open descriptor, not the path, so the file checked is the one
  // read even if the name changes hands meanwhile.
  struct stat st;
  if (system_calls().fstat(fd.get(), &st) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    // A device or a FIFO would block or never end; only a file can be a parameter file.
    error = S_ISDIR(st.st_mode) ? "is a directory" : "is not a regular file";
    return std::nullopt;
  }
  ZeltaDat dat(path, std::move(fd));
  if (!dat.records_.skip_header()) {
    error = "fewer than 8 header lines";
    return std::nullopt;
  }
  return std::optional<ZeltaDat>(std::move(dat));
}

bool DatRecords::skip_header() {
  for (int i = 0; i < kZeltaDatHeaderLines; ++i)
    if (!reader_.line()) return false;
  return true;
}

std::string malformed_record_message(int line, const std::string& file, const std::string& why) {
  return file + ", line " + std::to_string(line) + ": " +
         (why.empty() ? std::string(kMalformedRecord) : why + ".");
}

// Written as !(x > 0) so that a NaN, which compares false, is caught together with zero and
// negative values; the later tests of TC and PC are left with infinity. Only the first fault is
// reported. text[0] is the index, hence the numbering from 1.
std::string record_fault(const DatRecord& record, const std::array<std::string, 6>& text) {
  // A blank-padded field is shown without its padding.
  if (!(record.TC > 0)) return "Tc = " + text[1] + " K: not above 0 K";
  if (!(record.PC > 0)) return "Pc = " + text[2] + " torr: not above 0";
  if (!std::isfinite(record.OM)) return "om = " + text[3] + ": not a finite number";
  if (!std::isfinite(record.TC)) return "Tc = " + text[1] + " K: not a finite number";
  if (!std::isfinite(record.PC)) return "Pc = " + text[2] + " torr: not a finite number";
  return {};
}

std::string unusable_record_message(int line, const std::string& file, const std::string& fault) {
  return file + ", line " + std::to_string(line) + ": the record cannot be used (" + fault + ").";
}

void ZeltaDat::REWDAT() {
  // The end-of-file state must be cleared or the stream would refuse to read. The descriptor moves
  // next, then the buffer and the reader are reset to match it, and only then can the header be
  // skipped.
  in_->clear();
  if (system_calls().lseek(fd_.get(), 0, SEEK_SET) != 0) throw FileReadError(path_, errno);
  buf_->reset();
  records_.reset();
  records_.skip_header();
}

// The long-line test comes after the parse and overrides whatever it gave, even an end of file.
DatRead DatRecords::next() {
  DatRead result = read_record();
  // A record line cut at the limit: the values read are not the line's.
  if (const int line = reader_.long_line())
    return {DatRead::Status::malformed, {}, line, false, kLineTooLong};
  return result;
}

DatRead DatRecords::read_record() {
  DatRead result{DatRead::Status::record, {}, 0};
  int first_line = 0;  // where the record starts
  for (std::size_t i = 0; i < text_.size(); ++i) {
    auto field = reader_.value();
    if (!field) {
      // An end before the first value is the normal end of the data; an end after one to five
      // values is a record cut short, reported at the line where it began.
      if (i == 0) return {DatRead::Status::end_of_file, {}, reader_.line_number()};
      return {DatRead::Status::end_of_file, {}, first_line, true};
    }
    if (i == 0) first_line = reader_.line_number();
    text_[i] = std::move(*field);
  }
  // Taken after the sixth number and before the name, this is the line reported for a whole record
  // or a bad number; a missing apostrophe is reported where the reader stands by then.
  const int line = reader_.line_number();
  auto index = freeform::parse_int(text_[0]);
  double numbers[5];
  bool ok = index.has_value();
  for (int i = 0; i < 5 && ok; ++i) {
    auto value = freeform::parse_real(text_[i + 1]);
    ok = value.has_value();
    if (ok) numbers[i] = *value;
  }
  if (!ok) return {DatRead::Status::malformed, {}, line};
  std::string name;
  switch (reader_.quoted(name, kNameWidth)) {
    case RecordReader::Quoted::ok: break;
    case RecordReader::Quoted::end_of_file:
      return {DatRead::Status::end_of_file, {}, first_line, true};
    case RecordReader::Quoted::no_apostrophe:
      return {DatRead::Status::malformed, {}, reader_.line_number()};
  }
  reader_.end_record();
  result.record = {{numbers[0], numbers[1], numbers[2]},
                   *index,
                   numbers[3],
                   numbers[4],
                   fields::pad(name, kNameWidth)};
  result.line = line;
  result.fault = record_fault(result.record, text_);
  return result;
}

DatFind ZeltaDat::find(std::int32_t index) {
  DatFind result{DatFind::Status::end_of_file, std::nullopt, 0};
  for (;;) {
    DatRead read = next();
    if (read.status == DatRead::Status::end_of_file) {
      result.cut_short = read.cut_short;
      if (read.cut_short) result.line = read.line;
      break;
    }
    if (read.status == DatRead::Status::malformed) {
      result.status = DatFind::Status::malformed;
      result.line = read.line;
      result.fault = std::move(read.fault);
      break;
    }
    if (read.record.index == index && !read.fault.empty()) {
      // Never taken for the fluid: the lookup ends at it, with the record before it.
      result.status = DatFind::Status::unusable;
      result.line = read.line;
      result.fault = std::move(read.fault);
      break;
    }
    // A record of another index is kept as `last` even when its values are faulty, since the test
    // above concerns the wanted index alone.
    result.last = std::move(read.record);
    if (result.last->index == index) {
      result.status = DatFind::Status::found;
      break;
    }
  }
  REWDAT();
  return result;
}

// With N1 = 5 and N2 = 8, a file holding 5 then 8 gives `mixed` at record 8. With 8 first, the
// scan stops as out_of_order when 5 turns up, and stays end_of_file if it never does. Faulty
// values stop the scan only in a record still wanted, not in a later duplicate or an unrelated
// one.
AlkaneMix mix_alkane_records(ZeltaDat& dat, const AlkanePair& pair) {
  std::optional<CriticalParameters> first, second;
  AlkaneMix out{AlkaneMix::Status::end_of_file, {}, 0};
  for (;;) {
    const DatRead read = dat.next();
    if (read.status == DatRead::Status::end_of_file) break;
    if (read.status == DatRead::Status::malformed) {
      out = {AlkaneMix::Status::malformed, {}, read.line, read.fault};
      break;
    }
    const std::int32_t index = read.record.index;
    const bool wanted = (index == pair.N1 && !first) || (index == pair.N2 && !second);
    if (wanted && !read.fault.empty()) {
      out = {AlkaneMix::Status::unusable, {}, read.line, read.fault};
      break;
    }
    if (index == pair.N1 && !first) {
      // Mixing needs both in one forward pass; the lighter one must come first.
      if (second) {
        out.status = AlkaneMix::Status::out_of_order;
        break;
      }
      first = read.record;
    } else if (index == pair.N2 && !second) {
      second = read.record;
      if (first) {
        out = {AlkaneMix::Status::mixed, mix_alkanes(*first, *second, pair.CN, pair.N1), 0};
        break;
      }
    }
  }
  dat.REWDAT();
  return out;
}

}  // namespace zelta
