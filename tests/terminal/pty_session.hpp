// Runs the zelta executable on a pseudo-terminal, as a user at a terminal would: send
// keystrokes, wait for text to appear, collect everything the terminal showed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelta::testing {

class PtySession {
 public:
  // Starts `exe` in `folder` on a new 80x24 terminal of type vt100.
  PtySession(const std::filesystem::path& exe, const std::filesystem::path& folder);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Waits until `text` appears after what earlier expects matched; false on timeout
  // or when the program ends first.
  bool expect(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  void send(std::string_view keys);
  // Waits for the program to end and returns its exit status (-1 when killed or
  // still running after the timeout).
  int wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Everything the terminal received so far, escape sequences included.
  const std::string& transcript() const { return transcript_; }

 private:
  // Reads what is there within `timeout`; false at the end of the output.
  bool pump(std::chrono::milliseconds timeout);

  pid_t pid_ = -1;
  int fd_ = -1;
  bool ended_ = false;
  std::string transcript_;
  std::size_t mark_ = 0;
};

}  // namespace zelta::testing
