// Asking for a file by name: the retry messages and the one way of handling any other
// open failure ("Error Number:", then the program stops with status 3).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/status.hpp"
#include "files/data_file.hpp"
#include "screens/session.hpp"

namespace zelta {

// How the input-file prompt repeats; the file menu and the fit differ in blank lines.
struct InputPromptStyle {
  bool blank_after_not_found = false;  // an empty line after "File not found.  Try again !"
  bool blank_before_retry = false;     // an empty line before every repeated prompt
};

// Asks until an existing regular file opens; null when the name is blank (the user
// left). The 32-character name as typed goes to `name`. A longer name is refused, never
// cut.
std::unique_ptr<InputFile> ask_input_file(Session& s, std::string_view prompt, std::string& name,
                                          InputPromptStyle style = {});

// Asks until a new file is created; null when the name is blank.
std::unique_ptr<OutputFile> ask_output_file(Session& s, std::string_view prompt, std::string& name);

// "Error Number:" with errno and its text.
std::string error_number_line(int error);

// Any other open failure: the "Error Number:" line, then the stop.
[[noreturn]] void stop_on_open_failure(Console& con, int error);

// A write or close failed and the unfinished output `name` has been removed: one line
// that names the file and the system's reason. `in_scratch`: the scratch file failed.
void report_write_failure(Console& con, const std::string& name, int error,
                          bool in_scratch = false);

// Gives the output its name; says so when a write failed (the output is then removed)
// or when a file of its name appeared meanwhile (the output is then kept beside it).
void finish_output(Console& con, OutputFile& out, const std::string& name);

// When the data of a file ended early (fewer than three lines, or a record that cannot
// be read), one line that says where; nothing at a normal end.
void report_data_end(Console& con, const DataFileReader& data, const std::string& name);

}  // namespace zelta
