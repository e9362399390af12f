#include "files/file_table.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "files/scratch_folder.hpp"
#include "files/signals.hpp"
#include "files/system_calls.hpp"

namespace zelta {
namespace {

std::string trimmed(const std::string& name) {
  const auto end = name.find_last_not_of(" \t");
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The system would cut a name at a NUL byte and open another file than the one named.
bool valid_name(const std::string& path, OpenResult& result) {
  if (path.find('\0') == std::string::npos) return true;
  result = {OpenStatus::failed, EINVAL};
  return false;
}

std::string absolute(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return name;
  return std::string(cwd) + "/" + name;
}

bool identity_of(const std::string& name, FileIdentity& id) {
  struct stat st;
  if (system_calls().stat(name.c_str(), &st) != 0) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

FileIdentity identity_of(int fd) {
  struct stat st;
  if (system_calls().fstat(fd, &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

// Removes the file only while the name still stands for the file we created.
void unlink_if_ours(const std::string& path, const FileIdentity& id) {
  FileIdentity now;
  if (identity_of(path, now) && now == id) system_calls().unlink(path.c_str());
}

}  // namespace

TextFile::TextFile(int fd, std::string name, std::string path, FileIdentity id)
    : fd_(fd), name_(std::move(name)), path_(std::move(path)), id_(id),
      buf_(std::make_unique<DescriptorReadBuf>(fd, name_)), in_(buf_.get()) {}

TextFile::~TextFile() = default;

void TextFile::write_line(std::string_view text) {
  if (error_ != 0 || !fd_) return;
  std::string data(text);
  data += '\n';
  error_ = write_all(fd_.get(), data);
}

bool TextFile::rewind_stream() {
  if (system_calls().lseek(fd_.get(), 0, SEEK_SET) < 0) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  buf_->reset();
  in_.clear();
  return true;
}

FileTable::~FileTable() { remove_unfinished(); }

bool FileTable::hold(const std::string& name) {
  FileIdentity id;
  if (!identity_of(trimmed(name), id)) return false;
  held_.push_back(id);
  return true;
}

bool FileTable::identity_held(const FileIdentity& id) const {
  if (std::find(held_.begin(), held_.end(), id) != held_.end()) return true;
  for (const auto& f : inputs_)
    if (f->id_ == id) return true;
  for (const auto& f : outputs_)
    if (f->id_ == id) return true;
  return false;
}

bool FileTable::already_open(const std::string& name) const {
  FileIdentity id;
  return identity_of(trimmed(name), id) && identity_held(id);
}

template <class T>
T* FileTable::keep(std::unique_ptr<T> file, std::vector<std::unique_ptr<T>>& list) {
  list.push_back(std::move(file));
  return list.back().get();
}

InputFile* FileTable::open_input(const std::string& name, OpenResult& result) {
  const std::string path = trimmed(name);
  if (!valid_name(path, result)) return nullptr;
  if (already_open(path)) {
    result = {OpenStatus::already_open, 0};
    return nullptr;
  }
  // Non-blocking so that a FIFO cannot hang the open; reads block again afterwards.
  const int fd = system_calls().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
  if (fd < 0) {
    result = {errno == ENOENT ? OpenStatus::not_found : OpenStatus::failed, errno};
    return nullptr;
  }
  struct stat st;
  const int error = system_calls().fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (error != 0) {
    system_calls().close(fd);
    result = {OpenStatus::failed, error};
    return nullptr;
  }
  system_calls().fcntl(fd, F_SETFL, system_calls().fcntl(fd, F_GETFL, 0) & ~O_NONBLOCK);
  result = {};
  return keep(std::unique_ptr<InputFile>(
                  new InputFile(fd, path, absolute(path), {st.st_dev, st.st_ino})),
              inputs_);
}

OutputFile* FileTable::create_output(const std::string& name, OpenResult& result) {
  const std::string path = trimmed(name);
  if (!valid_name(path, result)) return nullptr;
  if (already_open(path)) {
    result = {OpenStatus::already_open, 0};
    return nullptr;
  }
  // Created and recorded for the signal handler as one step.
  SignalBlock block;
  const int fd = system_calls().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    result = {errno == EEXIST ? OpenStatus::already_exists : OpenStatus::failed, errno};
    return nullptr;
  }
  const FileIdentity id = identity_of(fd);
  const std::string abs = absolute(path);
  record_unfinished(abs, id.dev, id.ino);
  result = {};
  return keep(std::unique_ptr<OutputFile>(new OutputFile(fd, path, abs, id)), outputs_);
}

ScratchFile* FileTable::scratch(OpenResult& result) {
  const int fd = open_anonymous_file();
  if (fd < 0) {
    result = {OpenStatus::failed, errno};
    return nullptr;
  }
  result = {};
  return keep(std::unique_ptr<ScratchFile>(new ScratchFile(fd, "", "", identity_of(fd))),
              scratches_);
}

namespace {

template <class T>
std::unique_ptr<T> take(std::vector<std::unique_ptr<T>>& list, T* file) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == file; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<T> owned = std::move(*it);
  list.erase(it);
  return owned;
}

}  // namespace

void FileTable::close(InputFile* file) {
  if (file == pending_input_) pending_input_ = nullptr;
  take(inputs_, file);
}

void FileTable::close(ScratchFile* file) { take(scratches_, file); }

int FileTable::finish(OutputFile* file) {
  // A signal between the close and the forgetting would remove a finished file.
  SignalBlock block;
  if (file == pending_output_) pending_output_ = nullptr;
  auto owned = take(outputs_, file);
  if (!owned) return 0;
  int error = owned->error_;
  const int close_error = owned->close_fd();
  if (error == 0) error = close_error;
  // Deleted or replaced while it was written: what was written is not there to keep.
  FileIdentity now;
  if (error == 0 && (!identity_of(owned->path_, now) || !(now == owned->id_))) error = ENOENT;
  if (error != 0) unlink_if_ours(owned->path_, owned->id_);
  forget_unfinished(owned->id_.dev, owned->id_.ino);
  return error;
}

void FileTable::discard(OutputFile* file) {
  if (file == pending_output_) pending_output_ = nullptr;
  auto owned = take(outputs_, file);
  if (!owned) return;
  owned->close_fd();
  unlink_if_ours(owned->path_, owned->id_);
  forget_unfinished(owned->id_.dev, owned->id_.ino);
}

void FileTable::remove_unfinished() {
  while (!outputs_.empty()) discard(outputs_.back().get());
  clear_pending();
}

void FileTable::set_pending(InputFile* input, OutputFile* output) {
  pending_input_ = input;
  pending_output_ = output;
}

void FileTable::cancel_pending() {
  if (pending_input_) close(pending_input_);
  if (pending_output_) discard(pending_output_);
  clear_pending();
}

}  // namespace zelta
