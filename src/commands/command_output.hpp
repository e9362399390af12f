// What the commands that write files share: their outputs come from the file layer's
// table (a temporary name beside the final one, the name given only when finished,
// removed by the signals that end the program), with one set of messages.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_table.hpp"
#include "files/input_open.hpp"

namespace zelta::commands {

// The interactive program's signal handling, for a command: INT, TERM, HUP, QUIT,
// USR1, USR2, ALRM, XCPU, VTALRM, PROF and PIPE remove the unfinished outputs, end a
// running gnuplot's process group and end the run with 128 + the signal, except a
// signal that was ignored at the start (nohup), which stays ignored; SIGXFSZ is
// ignored, so that a file size limit fails a write ("File too large").
void take_program_signals();

// What to do about a file that already has the output's name.
enum class Existing {
  keep,            // never overwritten
  keep_say_force,  // never overwritten; the refusal says that --force replaces it
  replace,         // a regular file replaced once the output is finished (--force)
};

// Creates the output `name` in `files`, after the command's inputs were held there
// (FileTable::hold), so that none of them is replaced. Null after a line on `err`
// ("zelta plot: NAME exists; not overwritten", the system's reason, ...).
std::unique_ptr<OutputFile> create_command_output(FileTable& files, const std::string& name,
                                                  Existing existing, std::string_view command,
                                                  std::ostream& err);

// Gives the output its name. False after a line on `err` when it could not (a failed
// write or close: the file is removed; a file of the name made meanwhile: ours is kept
// beside it, under its temporary name, which the line gives, and `name_taken` is set).
bool finish_command_output(OutputFile& file, std::string_view command, std::ostream& err,
                           bool* name_taken = nullptr);

// A system fault is said in the files layer's one text (system_reason of
// files/input_open.hpp, which api::system_fault_text gives too): "zelta fit: d: Is a
// directory" as "zelta csv: d: Is a directory".

}  // namespace zelta::commands
