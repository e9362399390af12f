// The files the program holds open, and the outputs it created but has not finished.
//
// Every data, table, deviation and report file goes through one FileTable: inputs are
// opened only when they exist, outputs are created only when no file of the name exists
// (O_CREAT|O_EXCL, so an existing file is never truncated), scratch files are anonymous
// and vanish when closed. "Already open" is decided by device and inode, so a second
// name for a held file ("./ZELTA.DAT", a link) is caught too. Every write and close is
// checked; an output that is not finished is removed on quit, on end of input, on a
// failed write and from a signal handler.
#pragma once

#include <sys/types.h>

#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/descriptor.hpp"

namespace zelta {

// Device and inode: which file a name stands for.
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileIdentity&) const = default;
};

enum class OpenStatus { ok, not_found, already_exists, already_open, failed };

struct OpenResult {
  OpenStatus status = OpenStatus::ok;
  int error = 0;  // errno when status is failed
};

class FileTable;

// An open descriptor with checked line writes and a rewindable read stream.
class TextFile {
 public:
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name as the user gave it ("" for a scratch file).
  const std::string& name() const { return name_; }

 protected:
  TextFile(int fd, std::string name, std::string path, FileIdentity id);

  // Writes the text and "\n". After a failure nothing more is written.
  void write_line(std::string_view text);
  bool rewind_stream();
  std::istream& read_stream() { return in_; }
  // 0 or the errno of the first failed write (or rewind).
  int error_ = 0;

 private:
  friend class FileTable;
  int close_fd() { return fd_.close(); }  // 0 or errno

  Descriptor fd_;
  std::string name_;
  std::string path_;  // absolute, for removal whatever the working folder
  FileIdentity id_;
  std::unique_ptr<DescriptorReadBuf> buf_;
  std::istream in_;
};

// An existing file opened for reading.
class InputFile : public TextFile {
 public:
  std::istream& stream() { return read_stream(); }
  // Back to the first line.
  bool rewind() { return rewind_stream(); }

 private:
  friend class FileTable;
  using TextFile::TextFile;
};

// A new file created for writing; unfinished until FileTable::finish.
class OutputFile : public TextFile {
 public:
  void line(std::string_view text = {}) { write_line(text); }
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }

 private:
  friend class FileTable;
  using TextFile::TextFile;
};

// An anonymous temporary file: written, rewound, read back; gone when closed.
class ScratchFile : public TextFile {
 public:
  void line(std::string_view text = {}) { write_line(text); }
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // Back to the start, to read what was written.
  bool rewind() { return rewind_stream(); }
  std::istream& stream() { return read_stream(); }

 private:
  friend class FileTable;
  using TextFile::TextFile;
};

class FileTable {
 public:
  FileTable() = default;
  // Closes every file; unfinished outputs are removed.
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Counts a file that the program holds open by other means (ZELTA.DAT) as open.
  // False when the name cannot be looked up.
  bool hold(const std::string& name);

  // True when the name stands for a file the program holds open.
  bool already_open(const std::string& name) const;

  // Opens an existing file for reading. Trailing blanks of the name are not part of it.
  // Already open is tested first, then not found; other failures carry errno.
  InputFile* open_input(const std::string& name, OpenResult& result);
  // Creates a new, empty file; never touches an existing one.
  OutputFile* create_output(const std::string& name, OpenResult& result);
  // An anonymous temporary file.
  ScratchFile* scratch(OpenResult& result);

  void close(InputFile* file);
  void close(ScratchFile* file);
  // Closes a written output and keeps it. Returns 0, or the errno of its first failed
  // write or of the close, in which case the file has been removed.
  int finish(OutputFile* file);
  // Closes an output and removes it.
  void discard(OutputFile* file);
  // Discards every output not finished yet (the pending one included).
  void remove_unfinished();

  // The files of the pending file operation (input may be null): held here so that
  // cancelling, quitting and end of input all find them.
  void set_pending(InputFile* input, OutputFile* output);
  InputFile* pending_input() const { return pending_input_; }
  OutputFile* pending_output() const { return pending_output_; }
  // Closes the pending input and discards the pending output.
  void cancel_pending();
  // Forgets the pending files after the writer has closed them.
  void clear_pending() { pending_input_ = nullptr, pending_output_ = nullptr; }

 private:
  template <class T>
  T* keep(std::unique_ptr<T> file, std::vector<std::unique_ptr<T>>& list);
  bool identity_held(const FileIdentity& id) const;

  std::vector<FileIdentity> held_;
  std::vector<std::unique_ptr<InputFile>> inputs_;
  std::vector<std::unique_ptr<OutputFile>> outputs_;  // all unfinished
  std::vector<std::unique_ptr<ScratchFile>> scratches_;
  InputFile* pending_input_ = nullptr;
  OutputFile* pending_output_ = nullptr;
};

}  // namespace zelta
