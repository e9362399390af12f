#include "files/file_table.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "files/input_open.hpp"
#include "files/scratch_folder.hpp"
#include "files/system_calls.hpp"
#include "files/unfinished_outputs.hpp"

namespace zelta {
namespace {

std::string trimmed(const std::string& name) {
  const auto end = name.find_last_not_of(" \t");
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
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

// "dir/NAME" as "dir/" and "NAME"; "NAME" as "" and "NAME".
std::pair<std::string, std::string> split_name(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The folder an output goes into, by identity, so that "OUT", "./OUT" and a link to the
// folder are one name.
bool folder_of(const std::string& folder, FileIdentity& id) {
  return identity_of(folder.empty() ? std::string(".") : folder, id);
}

// 64-bit FNV-1a, as 16 hex digits: tells apart long names that share a beginning.
std::string name_hash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 15];
  return out;
}

// The name an output is written under until it is finished: hidden, beside its final
// name (a link cannot cross file systems), and plain about where it comes from. A leaf
// too long to take the additions within NAME_MAX keeps its beginning (whole UTF-8
// characters) and a hash of the whole, so that every valid name can be written.
std::string temporary_name(const std::string& folder, const std::string& leaf, int attempt) {
  std::string suffix = ".zelta-tmp-" + std::to_string(::getpid());
  if (attempt > 0) suffix += "-" + std::to_string(attempt);
  if (1 + leaf.size() + suffix.size() <= NAME_MAX) return folder + "." + leaf + suffix;
  const std::string hash = name_hash(leaf);
  std::size_t keep = NAME_MAX - 1 - 1 - hash.size() - suffix.size();
  while (keep > 0 && (static_cast<unsigned char>(leaf[keep]) & 0xC0) == 0x80) --keep;
  return folder + "." + leaf.substr(0, keep) + "~" + hash + suffix;
}

// Not every file system has hard links (FAT, some network and FUSE ones).
bool no_hard_links(int error) {
  return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS ||
         error == EMLINK;
}

}  // namespace

TextFile::TextFile(FileTable& table, int fd, std::string name, FileIdentity id)
    : table_(&table), fd_(fd), name_(std::move(name)), id_(id),
      buf_(std::make_unique<DescriptorReadBuf>(fd, name_)), in_(buf_.get()) {}

TextFile::~TextFile() {
  if (table_) table_->forget(this);
}

void TextFile::write_line(std::string_view text) {
  if (error_ != 0 || !fd_) return;
  append(text);
  lines_ += '\n';
  if (lines_.size() >= kWriteBlock) flush_lines();
}

void TextFile::write_bytes(std::string_view data) {
  if (error_ != 0 || !fd_) return;
  append(data);
  if (lines_.size() >= kWriteBlock) flush_lines();
}

void TextFile::append(std::string_view data) {
  if (lines_.capacity() < kWriteBlock) lines_.reserve(kWriteBlock + 4096);
  lines_ += data;
}

bool TextFile::flush_lines() {
  if (error_ == 0 && !lines_.empty()) {
    error_ = fd_ ? write_all(fd_.get(), lines_) : EBADF;
    lines_.clear();
  }
  // Nothing more is written after a failure: the buffer is not needed any more.
  if (error_ != 0) std::string().swap(lines_);
  return error_ == 0;
}

bool TextFile::rewind_stream() {
  if (!flush_lines()) return false;
  if (system_calls().lseek(fd_.get(), 0, SEEK_SET) < 0) {
    if (error_ == 0) error_ = errno;
    return false;
  }
  buf_->reset();
  in_.clear();
  return true;
}

OutputFile::OutputFile(FileTable& table, int fd, std::string name, FileIdentity id,
                       std::string temp, std::string final_path, FileIdentity folder,
                       std::string leaf, OutputMode mode)
    : TextFile(table, fd, std::move(name), id), temp_(std::move(temp)),
      final_(std::move(final_path)), folder_(folder), leaf_(std::move(leaf)), mode_(mode) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::stop_tracking() {
  if (UnfinishedOutputs* watcher = unfinished_outputs_watcher()) watcher->forget(id_.dev, id_.ino);
  // Done with the table, which may go before this handle does.
  if (table_) table_->forget(this);
  table_ = nullptr;
}

void OutputFile::discard() {
  if (state_ != State::writing) return;
  state_ = State::removed;
  std::string().swap(lines_);
  fd_.close();
  unlink_if_ours(temp_, id_);
  stop_tracking();
}

Finished OutputFile::finish() {
  if (state_ == State::finished) return {};
  if (state_ == State::removed) return {ENOENT, {}};
  // The last block goes out before signals are held: it may take a while.
  flush_lines();
  // A signal between the naming and the forgetting would remove a finished file.
  UnfinishedOutputsHold hold;
  int error = error_;
  const int close_error = fd_.close();
  if (error == 0) error = close_error;
  // Deleted or replaced while it was written: what was written is not there to keep.
  FileIdentity now;
  if (error == 0 && (!identity_of(temp_, now) || !(now == id_))) error = ENOENT;
  if (error != 0) {
    discard();
    return {error, {}};
  }
  Finished result;
  if (const int placed = place(); placed != 0) {
    if (placed != EEXIST) {
      discard();
      return {placed, {}};
    }
    // Someone made a file of that name meanwhile: it is theirs, and ours stays beside it.
    result.kept_as = split_name(name()).first + split_name(temp_).second;
  }
  state_ = State::finished;
  stop_tracking();
  return result;
}

int OutputFile::place() {
  if (mode_ == OutputMode::replace) {
    // Looked at again: what stands there now may have changed since the output was made.
    struct stat st;
    if (system_calls().lstat(final_.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode) || (table_ && table_->identity_held({st.st_dev, st.st_ino})))
        return EEXIST;
      // rename() takes the name itself, whatever it is now; it never follows a link.
      return system_calls().rename(temp_.c_str(), final_.c_str()) == 0 ? 0 : errno;
    }
    if (errno != ENOENT) return errno;
  }
  int rc = system_calls().link(temp_.c_str(), final_.c_str());
  if (rc == 0) {
    system_calls().unlink(temp_.c_str());
  } else if (no_hard_links(errno)) {
    rc = system_calls().rename_noreplace(temp_.c_str(), final_.c_str());
  }
  return rc == 0 ? 0 : errno;
}

FileTable::~FileTable() {
  remove_unfinished();
  for (TextFile* file : open_) file->table_ = nullptr;
}

bool FileTable::hold(const std::string& name) {
  FileIdentity id;
  if (!identity_of(trimmed(name), id)) return false;
  held_.push_back(id);
  return true;
}

bool FileTable::identity_held(const FileIdentity& id) const {
  if (std::find(held_.begin(), held_.end(), id) != held_.end()) return true;
  return std::any_of(open_.begin(), open_.end(), [&](const TextFile* f) { return f->id_ == id; });
}

bool FileTable::pending_name(const FileIdentity& folder, const std::string& leaf) const {
  return std::any_of(outputs_.begin(), outputs_.end(),
                     [&](const OutputFile* f) { return f->folder_ == folder && f->leaf_ == leaf; });
}

bool FileTable::already_open(const std::string& name) const {
  const std::string path = trimmed(name);
  FileIdentity id;
  if (identity_of(path, id) && identity_held(id)) return true;
  const auto [folder, leaf] = split_name(path);
  FileIdentity folder_id;
  return !leaf.empty() && folder_of(folder, folder_id) && pending_name(folder_id, leaf);
}

void FileTable::forget(TextFile* file) {
  std::erase(open_, file);
  std::erase(outputs_, file);
}

bool FileTable::may_open(const std::string& path, OpenResult& result) const {
  // The system would cut a name at a NUL byte and open another file than the one named.
  if (path.find('\0') != std::string::npos) {
    result = {OpenStatus::failed, EINVAL};
    return false;
  }
  if (already_open(path)) {
    result = {OpenStatus::already_open, 0};
    return false;
  }
  return true;
}

std::unique_ptr<InputFile> FileTable::open_input(const std::string& name, OpenResult& result) {
  const std::string path = trimmed(name);
  if (!may_open(path, result)) return nullptr;
  OpenedInput opened = open_regular_input(path);
  switch (opened.status) {
    case OpenedInput::Status::ok: break;
    case OpenedInput::Status::not_found: result = {OpenStatus::not_found, ENOENT}; return nullptr;
    case OpenedInput::Status::is_directory: result = {OpenStatus::failed, EISDIR}; return nullptr;
    case OpenedInput::Status::not_regular: result = {OpenStatus::not_regular, 0}; return nullptr;
    case OpenedInput::Status::failed: result = {OpenStatus::failed, opened.error}; return nullptr;
  }
  const struct stat& st = opened.st;
  const int fd = opened.fd.release();
  result = {};
  std::unique_ptr<InputFile> file(new InputFile(*this, fd, path, {st.st_dev, st.st_ino}));
  open_.push_back(file.get());
  return file;
}

std::unique_ptr<OutputFile> FileTable::create_output(const std::string& name, OpenResult& result,
                                                     OutputMode mode) {
  const std::string path = trimmed(name);
  if (!may_open(path, result)) return nullptr;
  const auto [folder, leaf] = split_name(path);
  // An existing name is never used, a dangling link included, unless it is a regular
  // file to replace; a name that cannot be looked up fails as its creation would.
  struct stat st;
  if (system_calls().lstat(path.c_str(), &st) == 0) {
    if (mode == OutputMode::new_file) {
      result = {OpenStatus::already_exists, EEXIST};
      return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
      result = {OpenStatus::not_regular, 0};
      return nullptr;
    }
  } else if (errno != ENOENT) {
    result = {OpenStatus::failed, errno};
    return nullptr;
  }
  if (leaf.empty()) {
    result = {OpenStatus::failed, EISDIR};
    return nullptr;
  }
  // Created and recorded for the signal handler as one step.
  UnfinishedOutputsHold hold;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = temporary_name(folder, leaf, attempt);
    fd = system_calls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    result = {OpenStatus::failed, errno};
    return nullptr;
  }
  FileIdentity folder_id;
  folder_of(folder, folder_id);
  const FileIdentity id = identity_of(fd);
  const std::string abs_temp = absolute(temp);
  if (UnfinishedOutputs* watcher = unfinished_outputs_watcher())
    watcher->record(abs_temp, id.dev, id.ino);
  result = {};
  std::unique_ptr<OutputFile> file(
      new OutputFile(*this, fd, path, id, abs_temp, absolute(path), folder_id, leaf, mode));
  open_.push_back(file.get());
  outputs_.push_back(file.get());
  return file;
}

std::unique_ptr<ScratchFile> FileTable::scratch(OpenResult& result) {
  const int fd = open_anonymous_file();
  if (fd < 0) {
    result = {OpenStatus::failed, errno};
    return nullptr;
  }
  result = {};
  return std::unique_ptr<ScratchFile>(new ScratchFile(*this, fd, "", identity_of(fd)));
}

void FileTable::remove_unfinished() {
  while (!outputs_.empty()) outputs_.back()->discard();
}

}  // namespace zelta
