/*
 * Asks for file names until a file opens or the user leaves, and words the messages for failures
 * to open, read or finish a file. Errors a new name can cure, such as a missing input or an
 * existing output, lead back to the prompt; other open failures print the system's error and end
 * the program by exception. Callers get either an open file they own or null, which means the user
 * chose to leave.
 */
#include "screens/file_prompts.hpp"

#include <cstring>

#include "console/stop_program.hpp"

namespace zelta {

std::string error_number_line(int error) {
  return "Error Number: " + std::to_string(error) + "  " + std::strerror(error);
}

// Does not return: callers rely on the throw, both to leave their retry loops and to use a file
// without testing it again.
void stop_on_open_failure(Console& con, int error) {
  con.line(error_number_line(error));
  throw StopProgram(kStatusFile);
}

void report_write_failure(Console& con, const std::string& name, int error, bool in_scratch) {
  if (in_scratch)
    con.line(" Cannot write the statistics scratch file: " + std::string(std::strerror(error)) +
             "; " + name + " is removed.");
  else
    con.line(" Cannot write " + name + ": " + std::strerror(error) +
             "; the unfinished file is removed.");
}

// Speaks up when reading stopped on a short header, a bad record or an overlong line; for other
// endings, such as a normal end of data, it prints nothing.
void report_data_end(Console& con, const DataFileReader& data, const std::string& name) {
  const std::string line = std::to_string(data.line());
  if (data.end() == DataFileReader::End::short_header)
    con.line("  End of data: " + name + " has only " + line +
             " lines, fewer than its three comment lines.");
  if (data.end() == DataFileReader::End::bad_record)
    con.line("  End of data at line " + line + " of " + name +
             ": the record does not hold two numbers and an integer index.");
  if (data.end() == DataFileReader::End::long_line) {
    // Two lines, to stay within the 80 columns for any name of 32 characters.
    con.line("  End of data at line " + line + " of " + name + ": the line is");
    con.line("  " + std::string(kLineTooLong) + ".");
  }
}

void finish_output(Console& con, OutputFile& out, const std::string& name) {
  // An error takes precedence over a changed name. With no error and an empty kept_as the output
  // has its intended name, and nothing is printed.
  const Finished finished = out.finish();
  if (finished.error != 0)
    report_write_failure(con, name, finished.error);
  else if (!finished.kept_as.empty()) {
    // Two lines, to stay within the 80 columns for any name of 32 characters.
    con.line(" A file named " + name + " appeared meanwhile and is left alone;");
    con.line(" the output is kept as " + finished.kept_as + ".");
  }
}

namespace {

// The name typed at a file-name prompt into `name`; false after the refusal of a name
// too long, when the prompt comes again.
bool read_file_name(Session& s, std::string_view prompt, std::string& name,
                    bool blank_after_refusal) {
  auto typed = s.con.ask_file_name(prompt);
  if (!typed) {
    s.con.line(kFileNameTooLong);
    if (blank_after_refusal) s.con.line();
    return false;
  }
  // Reached for accepted names only, so a refused one leaves the caller's previous name untouched.
  // A blank name is accepted here and does overwrite it, which matters where the caller passes
  // OUTFILE.
  name = std::move(*typed);
  return true;
}

}  // namespace

std::unique_ptr<InputFile> ask_input_file(Session& s, std::string_view prompt, std::string& name,
                                          InputPromptStyle style) {
  // The flag turns false on every retry, a refused name included, so the optional blank line is
  // left out before the first prompt only.
  for (bool first = true;; first = false) {
    if (!first && style.blank_before_retry) s.con.blanks(1);
    if (!read_file_name(s, prompt, name, style.blank_after_not_found)) continue;
    // An empty name and one made of blanks both count as ENTER, since neither holds a character
    // other than a blank.
    if (name.find_first_not_of(' ') == std::string::npos) return nullptr;
    OpenResult r;
    if (auto file = s.files.open_input(name, r)) return file;
    switch (r.status) {
      case OpenStatus::not_found:
        s.con.line("File not found.  Try again !");
        if (style.blank_after_not_found) s.con.line();
        break;
      case OpenStatus::not_regular:
        // A FIFO, a device or a socket: never read as data.
        s.con.line("Not a regular file.  Try again !");
        s.con.line();
        break;
      case OpenStatus::already_open:
        s.con.line("File already open.  Try again !");
        s.con.line();
        break;
      // The remaining statuses are not cured by another name, so the program stops instead of
      // prompting again.
      default: stop_on_open_failure(s.con, r.error);
    }
  }
}

std::unique_ptr<OutputFile> ask_output_file(Session& s, std::string_view prompt,
                                            std::string& name) {
  for (;;) {
    if (!read_file_name(s, prompt, name, true)) continue;
    if (name.find_first_not_of(' ') == std::string::npos) return nullptr;
    OpenResult r;
    if (auto file = s.files.create_output(name, r)) return file;
    // An existing file is refused, never overwritten: the user has to type another name. Unlike
    // the input prompt, this one has no style, and each refusal is followed by a blank line.
    switch (r.status) {
      case OpenStatus::already_exists:
        s.con.line("File already exists.  Try again !");
        s.con.line();
        break;
      case OpenStatus::already_open:
        s.con.line("File already open.  Try again !");
        s.con.line();
        break;
      default: stop_on_open_failure(s.con, r.error);
    }
  }
}

}  // namespace zelta
