#include "commands/command_output.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/descriptor.hpp"

namespace zelta::commands {
namespace {

// What a signal handler must remove or end; plain storage, read by the handler.
char g_temp_path[4096];
volatile sig_atomic_t g_have_temp = 0;
volatile sig_atomic_t g_child = 0;

extern "C" void end_on_signal(int sig) {
  if (g_child > 0) kill(static_cast<pid_t>(g_child), SIGKILL);
  if (g_have_temp) unlink(g_temp_path);
  _exit(128 + sig);
}

void arm_signals() {
  static bool armed = false;
  if (armed) return;
  armed = true;
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old{};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // nohup: stays ignored
    struct sigaction sa{};
    sa.sa_handler = end_on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

}  // namespace

bool name_taken(const std::string& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

bool write_new_file(const std::string& target, std::initializer_list<std::string_view> parts,
                    bool replace, std::string& error) {
  auto pending = PendingOutput::create(target, error);
  if (!pending) return false;
  for (const std::string_view part : parts)
    if (!pending->write(part)) {
      error = pending->error();
      return false;
    }
  return pending->commit(replace, error);
}

void set_child_to_end(int pid) {
  arm_signals();
  g_child = pid;
}

SignalHold::SignalHold() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, sig);
  sigprocmask(SIG_BLOCK, &set, &old_);
}

SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

PendingOutput::PendingOutput(std::string target, std::string temp, int fd)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

PendingOutput::PendingOutput(PendingOutput&& other) noexcept
    : target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(other.fd_),
      error_(std::move(other.error_)) {
  other.fd_ = -1;
  other.temp_.clear();
}

PendingOutput::~PendingOutput() { drop(); }

std::optional<PendingOutput> PendingOutput::create(const std::string& target,
                                                   std::string& error) {
  namespace fs = std::filesystem;
  const fs::path path(target);
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::string temp = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
  if (temp.size() >= sizeof g_temp_path) {
    error = "the name is too long";
    return std::nullopt;
  }
  arm_signals();
  const SignalHold hold;
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  // The permissions of a file made by creat(): what the umask leaves of 0666.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  std::memcpy(g_temp_path, temp.c_str(), temp.size() + 1);
  g_have_temp = 1;
  return PendingOutput(target, std::move(temp), fd);
}

bool PendingOutput::write(std::string_view text) {
  if (!error_.empty()) return false;
  if (const int error = write_all(fd_, text)) {
    error_ = std::strerror(error);
    return false;
  }
  return true;
}

bool PendingOutput::commit(bool replace, std::string& error) {
  if (!error_.empty()) {
    error = error_;
    return false;
  }
  const SignalHold hold;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    error = std::strerror(errno);
    drop();
    return false;
  }
  // link() fails on an existing name, so the check and the placing are one step.
  const int placed = replace ? rename(temp_.c_str(), target_.c_str())
                             : link(temp_.c_str(), target_.c_str());
  if (placed != 0) {
    error = errno == EEXIST ? "exists; not overwritten" : std::strerror(errno);
    drop();
    return false;
  }
  if (!replace) unlink(temp_.c_str());
  temp_.clear();
  g_have_temp = 0;
  return true;
}

void PendingOutput::drop() {
  const SignalHold hold;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) {
    unlink(temp_.c_str());
    g_have_temp = 0;
  }
  temp_.clear();
}

}  // namespace zelta::commands
