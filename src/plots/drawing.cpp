#include "plots/drawing.hpp"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ostream>

#include "api/error.hpp"
#include "core/status.hpp"
#include "files/descriptor.hpp"
#include "files/scratch_folder.hpp"
#include "files/system_calls.hpp"
#include "system/gnuplot.hpp"

namespace zelta::plots {
namespace {

// Text for a terminal: lines and printable characters only (no escape). gnuplot starts
// each page with a form feed, right after the last line of the page before: that one
// ends a line instead, so each page keeps its own lines.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\f' && !out.empty() && out.back() != '\n') out += '\n';
    if (c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) out += c;
  }
  return out;
}

// gnuplot's output is read through a pipe and kept within these, far above any real
// drawing (an SVG of a large table is a few MiB, the 80x24 text a few KiB), so that a
// gnuplot gone wrong cannot fill the disk or the memory.
constexpr std::size_t kDrawingLimit = std::size_t{256} << 20;
constexpr std::size_t kTextLimit = std::size_t{16} << 20;

// A file that was read once and then no more (it changed, or went, meanwhile).
int reread_failed(const std::vector<std::string>& files, std::ostream& err) {
  err << "zelta plot: ";
  for (std::size_t i = 0; i < files.size(); ++i) err << (i ? ", " : "") << files[i];
  err << (files.size() > 1 ? ": one of these" : ":")
      << " changed or could no longer be read while it was drawn; nothing written\n";
  return kStatusFile;
}

// The script goes out as it is made, its data read from the files afresh.
int write_script(const Script& script, const PlotRequest& request, const Drawing& d,
                 const FinishOutput& finish, std::ostream& out, std::ostream& err) {
  const bool to_stdout = d.file == nullptr;
  const TextSink to = [&](std::string_view piece) {
    if (to_stdout)
      out << piece;
    else
      d.file->write(piece);
    return to_stdout ? static_cast<bool>(out) : d.file->error() == 0;
  };
  const bool written = to(script.head) && script.data(to) && to(script.body);
  if (to_stdout) {
    out.flush();
    if (!out) return kStatusStream;
    return written ? kStatusOk : reread_failed(request.files, err);
  }
  if (!written && d.file->error() == 0) return reread_failed(request.files, err);
  bool name_taken = false;
  return finish(name_taken) ? kStatusOk : kStatusFile;
}

int run(const Script& script, const PlotRequest& request, const Drawing& d,
        const FinishOutput& finish, std::ostream& out, std::ostream& err) {
  const auto gnuplot = find_gnuplot();
  if (!gnuplot) {
    err << "zelta plot: plotting needs gnuplot, which is not on PATH (Debian package "
           "gnuplot-nox); nothing written\n";
    return kStatusNoGnuplot;
  }
  const auto limit = std::chrono::milliseconds(static_cast<long long>(d.timeout_s * 1000));
  // The text drawing is cleaned for the terminal as a whole; every other format goes
  // into the file as it comes, through the file layer's checked writes, so that a full
  // disk fails the run instead of naming a cut drawing.
  const bool capture = d.format == Format::txt;
  std::string text;
  const DrawingSink sink = [&](std::string_view bytes) {
    if (capture) {
      text.append(bytes);
      return 0;
    }
    d.file->write(bytes);
    return d.file->error();
  };
  // The data go to gnuplot in a scratch file of their own, written as the files are
  // read again: however long the files, neither zelta nor a pipe holds them.
  Descriptor data(open_anonymous_file());
  int data_error = data ? 0 : errno;
  const bool data_written = data && script.file_data([&](std::string_view piece) {
    data_error = write_all(data.get(), piece);
    return data_error == 0;
  });
  if (data_written && system_calls().lseek(data.get(), 0, SEEK_SET) != 0) data_error = errno;
  if (data_error) {
    err << "zelta plot: the data for gnuplot could not be written to a scratch file in "
        << scratch_folder() << ": " << api::system_fault_text(data_error) << "; nothing written\n";
    return kStatusFile;
  }
  if (!data_written) return reread_failed(request.files, err);
  // The data from a file of their own, which the plot clauses name.
  const std::string commands = script.head + script.file_body;
  const GnuplotRun ran = run_gnuplot(*gnuplot, commands, data.get(), sink,
                                     capture ? kTextLimit : kDrawingLimit, limit);
  switch (ran.status) {
    case GnuplotRun::Status::ok: break;
    case GnuplotRun::Status::timed_out:
      err << "zelta plot: gnuplot took longer than " << d.timeout_s
          << " s and was stopped; nothing written\n";
      return kStatusGnuplot;
    case GnuplotRun::Status::not_started:
      err << "zelta plot: " << *gnuplot
          << " could not be started: " << api::system_fault_text(ran.error)
          << "; nothing written\n";
      return kStatusGnuplot;
    case GnuplotRun::Status::too_much:
      err << "zelta plot: gnuplot wrote more than "
          << ((capture ? kTextLimit : kDrawingLimit) >> 20) << " MiB"
          << ", far more than a drawing, and was stopped; nothing written\n";
      return kStatusGnuplot;
    case GnuplotRun::Status::not_written:
      err << "zelta plot: " << d.name << ": " << api::system_fault_text(ran.error)
          << "; nothing written\n";
      return kStatusGnuplot;
    case GnuplotRun::Status::failed:
      err << "zelta plot: gnuplot failed (status " << ran.exit_code << "); nothing written\n";
      return kStatusGnuplot;
  }
  if (ran.bytes == 0) {
    err << "zelta plot: gnuplot wrote nothing; nothing written\n";
    return kStatusGnuplot;
  }
  if (capture) {
    text = printable(text);
    if (!text.empty() && text.back() != '\n') text += '\n';  // gnuplot ends its last line bare
    if (!d.file) {
      out << text;
      out.flush();
      return out ? kStatusOk : kStatusStream;
    }
    d.file->write(text);
  }
  // A failed write of the drawing, found when the file is closed, is gnuplot's run
  // failing like the others: nothing stands under the name.
  bool name_taken = false;
  if (finish(name_taken)) return kStatusOk;
  return name_taken ? kStatusFile : kStatusGnuplot;
}

}  // namespace

std::optional<Format> format_named(std::string_view word) {
  if (word == "svg") return Format::svg;
  if (word == "png") return Format::png;
  if (word == "pdf") return Format::pdf;
  if (word == "txt") return Format::txt;
  return std::nullopt;
}

int draw(const PlotRequest& request, const Drawing& drawing, const FinishOutput& finish,
         std::ostream& out, std::ostream& err) {
  BuiltFigure built = build_figure(request);
  if (!built.figure) {
    err << "zelta plot: " << built.error << '\n';
    return built.status;
  }
  for (const auto& note : built.notes) err << "zelta plot: " << note << '\n';
  const Script script = gnuplot_script(*built.figure, drawing.format);
  if (!script.error.empty()) return reread_failed(request.files, err);
  return drawing.script ? write_script(script, request, drawing, finish, out, err)
                        : run(script, request, drawing, finish, out, err);
}

}  // namespace zelta::plots
