/*
 * Collects the points of one fit run into the caller's FitPoints, either from the whole data file
 * or from the sets the user names. READPT clears the points first, so nothing of an earlier run is
 * mixed in. A bad pressure ends the reading as failed before any report on how the data ended. In
 * the other cases that report is written first, and then a rewind or scratch failure is looked at.
 */
#include "screens/readpt.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#include "files/vp_data.hpp"
#include "screens/file_prompts.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

// The set integers, in the order typed; the count prompt repeats above 25.
int ask_sets(Console& con, std::array<std::int32_t, kMaxSelectedSets>& sets) {
  std::int32_t count = 0;
  for (;;) {
    count = con.ask_int("How many integer-indexed VP Data Sets ?       : ");
    if (count <= kMaxSelectedSets) break;
    con.line("At most 25 data sets can be named.  Try again !");
  }
  // Sets are numbered from 1 on the screen but stored from 0: the answer for Set I = 3 goes to
  // sets[2]. Repeated integers are not refused here.
  for (std::int32_t i = 1; i <= count; ++i)
    sets[static_cast<std::size_t>(i - 1)] =
        con.ask_int("   Input the Integer-Index for Set I = " + fields::integer(i, 2) + "     : ");
  // A zero or negative count asks for no sets and gives 0. The caller casts the result to an
  // unsigned size, where a negative number would become huge.
  return count > 0 ? count : 0;
}

ReadStatus fail(Console& con, const std::string& message) {
  con.line();
  con.line(message);
  con.line();
  return ReadStatus::failed;
}

ReadStatus bad_pressure(Console& con, int line, const std::string& name) {
  return fail(con, "A vapor pressure of 0 or less at line " + std::to_string(line) + " of " +
                       fields::rtrim(name) + ".  Check Input.");
}

// A file that can no longer be read or written: the run ends, nothing is lost.
ReadStatus io_failure(Console& con, std::string_view what, int error) {
  return fail(con, std::string(what) + ": Error Number: " + std::to_string(error) + "  " +
                       std::strerror(error));
}

ReadStatus read_selected(Session& s, InputFile& in, DataFileReader& data, const std::string& name,
                         FitPoints& d) {
  std::array<std::int32_t, kMaxSelectedSets> sets{};
  const int count = ask_sets(s.con, sets);
  OpenResult opened;
  const auto scratch = s.files.scratch(opened);
  // This call does not return, so the scratch file can be dereferenced below.
  if (!scratch) stop_on_open_failure(s.con, opened.error);
  using Status = SelectedPoints::Status;
  const SelectedPoints read = read_selected_points(
      data, in, *scratch,
      std::span<const std::int32_t>(sets.data(), static_cast<std::size_t>(count)), d);
  if (read.status == Status::bad_pressure) return bad_pressure(s.con, read.line, name);
  report_data_end(s.con, data, fields::rtrim(name));
  if (read.status == Status::rewind_failed)
    return io_failure(s.con, "Rewinding the data file", read.error);
  if (read.status == Status::scratch_failed) return io_failure(s.con, "Scratch file", read.error);
  return ReadStatus::ok;
}

}  // namespace

ReadStatus READPT(Session& s, SetSelection choice, InputFile& in, DataFileReader& data,
                  const std::string& name, FitPoints& d) {
  d.clear();
  if (choice == SetSelection::selected_sets) return read_selected(s, in, data, name, d);
  // The result is a line number, and 0 means that no bad pressure was met.
  if (const int line = read_all_points(data, d)) return bad_pressure(s.con, line, name);
  report_data_end(s.con, data, fields::rtrim(name));
  return ReadStatus::ok;
}

}  // namespace zelta
