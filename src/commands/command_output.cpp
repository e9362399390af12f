/*
 * Opens and finishes the output files of commands, turning the file layer's results into one line
 * on `err`. A command writes to the OutputFile that create_command_output returns, then passes it
 * to finish_command_output, and only a true from there means that the output stands under its
 * name. A write that failed on the way is reported at that last step.
 */
#include "commands/command_output.hpp"

#include <ostream>

#include "system/signals.hpp"

namespace zelta::commands {

void take_program_signals() { install_signal_handlers(); }

std::unique_ptr<OutputFile> create_command_output(FileTable& files, const std::string& name,
                                                  Existing existing, std::string_view command,
                                                  std::ostream& err) {
  // The file table drops trailing blanks from a name (the menus' fields are padded): a
  // name given so would be written, or replaced, under another name than the one given.
  if (!name.empty() && (name.back() == ' ' || name.back() == '\t')) {
    err << command << ": '" << name << "' ends in a blank; not written\n";
    return nullptr;
  }
  OpenResult result;
  // keep and keep_say_force open the file alike; they differ only in the wording of the refusal
  // below.
  auto file = files.create_output(
      name, result, existing == Existing::replace ? OutputMode::replace : OutputMode::new_file);
  if (file) return file;
  err << command << ": ";
  switch (result.status) {
    case OpenStatus::already_exists:
      err << name << " exists; not overwritten"
          << (existing == Existing::keep_say_force ? " (--force replaces it)" : "");
      break;
    case OpenStatus::already_open:
      err << name << " is an input of this run; not overwritten";
      break;
    case OpenStatus::not_regular:
      err << name << " is not a regular file (a folder, a symbolic link, ...); not replaced";
      break;
    default: err << name << ": " << system_reason(result.error);
  }
  err << '\n';
  return nullptr;
}

bool finish_command_output(OutputFile& file, std::string_view command, std::ostream& err,
                           bool* name_taken) {
  const Finished done = file.finish();
  if (done.error != 0) {
    err << command << ": " << file.name() << ": " << system_reason(done.error)
        << "; nothing written\n";
    return false;
  }
  // The output is complete here but has another name. Both failures return false, so `name_taken`
  // is how a caller tells this one from a failed write.
  if (!done.kept_as.empty()) {
    if (name_taken) *name_taken = true;
    err << command << ": " << file.name() << " appeared meanwhile and is not overwritten; "
        << "the output is kept as " << done.kept_as << '\n';
    return false;
  }
  return true;
}

}  // namespace zelta::commands
