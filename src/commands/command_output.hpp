// What the non-interactive commands share: an output file that appears under its name
// only when it is complete.
#pragma once

#include <signal.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/status.hpp"
#include "core/units.hpp"

namespace zelta::commands {

// A file written under a temporary name in the target's folder and put in place only
// by commit(); dropped (and so removed) before that, also by the signals that end a
// command (INT, TERM, HUP).
class PendingOutput {
 public:
  // nullopt with `error` set when the temporary file cannot be created.
  static std::optional<PendingOutput> create(const std::string& target, std::string& error);

  PendingOutput(PendingOutput&& other) noexcept;
  PendingOutput& operator=(PendingOutput&&) = delete;
  ~PendingOutput();

  int fd() const { return fd_; }
  // Writes all of `text`; false (and error() set) on failure.
  bool write(std::string_view text);
  // Closes the file and gives it the target's name: never over an existing file
  // unless `replace`. False with `error` set when it could not.
  bool commit(bool replace, std::string& error);
  const std::string& error() const { return error_; }

 private:
  PendingOutput(std::string target, std::string temp, int fd);
  void drop();

  std::string target_, temp_;
  int fd_ = -1;
  std::string error_;
};

// True when something already has the name `path`: a file, a folder, a dangling link.
bool name_taken(const std::string& path);

// Writes the parts in order into the new file `target` through a PendingOutput, over an
// existing file only when `replace`; false with `error` set when it could not.
bool write_new_file(const std::string& target, std::initializer_list<std::string_view> parts,
                    bool replace, std::string& error);

// The process to end with a command's signals (gnuplot), or 0 for none.
void set_child_to_end(int pid);

// Holds the command's signals (INT, TERM, HUP) off for its lifetime, so that what their
// handler reads is changed in one piece; `previous()` is the mask from before.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
  const sigset_t& previous() const { return old_; }

 private:
  sigset_t old_;
};

}  // namespace zelta::commands
