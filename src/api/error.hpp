// The one error type of the API that the session's decisions, the commands and the
// Python module share. A refusal is a kind and a message that names what was refused;
// the commands turn the kind into an exit status and the module into an exception
// class, each in one place, never by reading the message.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zelta::api {

enum class ErrorKind {
  bad_value,     // an argument outside its domain: T at or above Tc, Pc <= 0, a limit passed
  usage,         // arguments that do not fit together (two fluids, no fluid, a repeated set id)
  not_found,     // a file, a component index or name that is not there
  is_directory,  // a folder where a file was named
  permission,    // the system refused access
  malformed,     // a file that cannot be read as its kind (its line is in the message)
  io,            // another failure of the system while reading or writing
  out_of_memory,
  internal,  // a fault of the program's own
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const noexcept { return kind_; }

 private:
  ErrorKind kind_;
};

// The kind of a failed system call's errno: ENOENT not_found, EISDIR is_directory,
// EACCES and EPERM permission, ENOMEM out_of_memory, anything else io.
ErrorKind error_kind_of_errno(int error) noexcept;

// The one text for a system fault on every surface, as a message goes on after a colon:
// "No such file or directory", "Is a directory", "Permission denied" (the files layer's
// system_reason, so that the readers, the commands and Python say the same). The
// interactive program's screens keep their own texts.
std::string system_fault_text(int error);

// "NAME = VALUE: why", the form every refusal of an argument takes.
std::string argument_message(std::string_view name, std::string_view value, std::string_view why);

}  // namespace zelta::api
