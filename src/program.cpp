#include "program.hpp"

#include <istream>
#include <ostream>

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

int run_with(std::istream& in, std::ostream& out, std::ostream& err, Console::LineReader lines,
             const Console::Shell& shell) {
  Console con(in, out);
  con.set_shell(shell);
  if (lines) con.set_line_reader(std::move(lines));
  RunState initial;
  std::string error;
  auto dat = ZeltaDat::open(kZeltaDatName, error);
  if (!dat) {
    err << "zelta: " << kZeltaDatName << ": " << error << '\n';
    return 2;
  }
  FileTable files;
  // ZELTA.DAT counts as open for the whole run: no file operation may name it.
  files.hold(dat->path());
  Session s{con, *dat, files, initial};
  int status = 0;
  try {
    write_banner(con);
    main_menu(s);
  } catch (const EndOfInput&) {
    // The input ended after a prompt, without the line end a typed answer brings.
    con.line();
    status = 1;
  } catch (const StopProgram& stop) {
    status = stop.status();
  } catch (const FileReadError& e) {
    con.line();
    con.line(" Cannot read " + (e.name().empty() ? std::string("a scratch file") : e.name()) + ".");
    con.line(error_number_line(e.error()));
    status = kFileErrorStatus;
  }
  files.remove_unfinished();
  con.line(kStopLine);
  out.flush();
  if (status == 1) err << "zelta: end of input\n";
  return status;
}

}  // namespace
}  // namespace zelta
