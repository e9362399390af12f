#include "program.hpp"

#include <cstring>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include "console/stop_program.hpp"
#include "files/zelta_dat_location.hpp"
#include "screens/file_prompts.hpp"
#include "screens/main_menu.hpp"

namespace zelta {

namespace {

int run_with(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines,
             const Console::Shell& shell);

}  // namespace

int run(std::istream& in, std::ostream& out, std::ostream& err) {
  return run_with(in, out, err, {}, Console::command_interpreter());
}

int run(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines) {
  return run_with(in, out, err, std::move(lines), Console::command_interpreter());
}

int run(std::istream& in, std::ostream& out, std::ostream& err, const Console::Shell& shell) {
  return run_with(in, out, err, {}, shell);
}

namespace {

int run_session(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines,
                const Console::Shell& shell, FileTable& files) {
  Console con(in, out);
  con.set_shell(shell);
  if (lines) con.set_line_reader(std::move(lines));
  const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
  std::optional<ZeltaDat> dat;
  try {
    if (auto opened = open_zelta_dat(source, err)) dat.emplace(std::move(*opened));
  } catch (const FileReadError& e) {
    // A read error in the header is a file error, not an unusable ZELTA.DAT.
    err << "zelta: " << source.label << ": " << std::strerror(e.error()) << '\n';
    return kStatusFile;
  }
  if (!dat) return kStatusZeltaDat;
  if (!source.notice.empty()) err << source.notice << '\n';
  // ZELTA.DAT counts as open for the whole run: no file operation may name it.
  files.hold(dat->path());
  Session s{con, *dat, files, RunState{}};
  int status = 0;
  try {
    write_banner(con);
    main_menu(s);
  } catch (const EndOfInput&) {
    // The input ended after a prompt, without the line end a typed answer brings.
    con.line();
    status = 1;
  } catch (const InputError& e) {
    con.line();
    // Ahead of that line end where both streams share a file, as this message has always
    // come (at a terminal the line end is out already): the tie to the screen is
    // suspended for it.
    std::ostream* const screen = err.tie(nullptr);
    err << "zelta: standard input: " << std::strerror(e.error()) << '\n';
    err.tie(screen);
    status = kStatusStream;
  } catch (const StopProgram& stop) { status = stop.status(); } catch (const FileReadError& e) {
    con.line();
    con.line(" Cannot read " + (e.name().empty() ? std::string("a scratch file") : e.name()) + ".");
    con.line(error_number_line(e.error()));
    status = kStatusFile;
  }
  files.remove_unfinished();
  con.line(kStopLine);
  out.flush();
  if (status == 1) err << "zelta: end of input\n";
  return status;
}

int run_with(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines,
             const Console::Shell& shell) {
  FileTable files;
  try {
    return run_session(in, out, err, std::move(lines), shell, files);
  } catch (const std::exception& e) {
    // Out of memory or a fault of the program itself: nothing unfinished may stay, and
    // the run ends with a status of its own rather than an abort.
    files.remove_unfinished();
    const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    try {
      err << "zelta: " << (memory ? "out of memory" : "internal error: ")
          << (memory ? "" : e.what()) << '\n';
    } catch (...) {}
    return kStatusInternal;
  }
}

}  // namespace
}  // namespace zelta
