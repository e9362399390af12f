// The files the program holds open, and the outputs it created but has not finished.
//
// Every data, table, deviation and report file goes through one FileTable: inputs are
// opened only when they exist and are regular files, outputs only when no file of the
// name exists, scratch files are anonymous and vanish when closed. "Already open" is
// decided by device and inode, so a second name for a held file ("./ZELTA.DAT", a link)
// is caught too, and for an output by its folder and name. Lines are gathered and
// written in blocks of kWriteBlock bytes or more, and the rest when the file is
// finished or rewound; every write and close is checked.
//
// The table hands out move-only handles (std::unique_ptr): a file is closed when its
// handle goes, and an output that is not finished is removed then. An output is written
// under a temporary name in its own folder (".NAME.zelta-tmp-PID") and takes its name
// only when finished, by a link that fails on an existing name, so no file ever stands
// under the typed name unless it is complete, whatever ends the run, and nothing is
// overwritten unless the output was asked to replace it (the commands' --force): then a
// regular file of the name is replaced when the output is finished, never a symbolic
// link, a folder or a file the program holds open (an input of the same run). The temporary file is
// removed on quit, on end of input, on a failed write and from a signal handler; after SIGKILL it
// alone may remain.
#pragma once

#include <sys/types.h>

#include <cstddef>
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

enum class OpenStatus { ok, not_found, already_exists, already_open, not_regular, failed };

// What an output does about a file of its name: never touch it, or replace it when the
// output is finished (only a regular file that the table does not hold open).
enum class OutputMode { new_file, replace };

struct OpenResult {
  OpenStatus status = OpenStatus::ok;
  int error = 0;  // errno when status is failed
};

class FileTable;

// Written lines go to the system in blocks of at least this many bytes: a table of a
// million lines is some 600 writes, not a million.
inline constexpr std::size_t kWriteBlock = 64 * 1024;

// An open descriptor with checked line writes and a rewindable read stream. Leaves the
// table's list of open files when it goes.
class TextFile {
 public:
  virtual ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name as the user gave it ("" for a scratch file).
  const std::string& name() const { return name_; }

 protected:
  TextFile(FileTable& table, int fd, std::string name, FileIdentity id);

  // Adds the text and "\n" to what is written next; writes a block once it holds
  // kWriteBlock bytes. After a failure nothing more is written.
  void write_line(std::string_view text);
  // Adds the bytes as they are, likewise.
  void write_bytes(std::string_view data);
  // Writes out what is buffered; false after this or an earlier failure.
  bool flush_lines();
  // Writes out what is buffered and goes back to the start of the file.
  bool rewind_stream();
  std::istream& read_stream() { return in_; }
  // 0 or the errno of the first failed write (or rewind).
  int error_ = 0;

 private:
  friend class FileTable;
  friend class OutputFile;

  void append(std::string_view data);

  FileTable* table_;
  Descriptor fd_;
  std::string name_;
  FileIdentity id_;
  std::unique_ptr<DescriptorReadBuf> buf_;
  std::istream in_;
  std::string lines_;  // written lines not yet handed to the system
};

// An existing regular file opened for reading.
class InputFile : public TextFile {
 public:
  std::istream& stream() { return read_stream(); }
  // Back to the first line.
  bool rewind() { return rewind_stream(); }

 private:
  friend class FileTable;
  using TextFile::TextFile;
};

// How an output ended: 0 and no other name when it stands under its own name.
struct Finished {
  int error = 0;  // errno of its first failed write, of the close or of the naming
  // When a file of its name appeared while it was written: where it is kept instead.
  std::string kept_as;
};

// A new file, written under its temporary name; removed when its handle goes unless
// finished.
class OutputFile : public TextFile {
 public:
  ~OutputFile() override;
  void line(std::string_view text = {}) { write_line(text); }
  // Bytes that are not lines of text (a drawing, CSV records ended by CR LF).
  void write(std::string_view data) { write_bytes(data); }
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // Closes the file and gives it its name. After a failed write or close the file is
  // removed and the error returned; an output removed already gives ENOENT.
  Finished finish();

 private:
  friend class FileTable;
  OutputFile(FileTable& table, int fd, std::string name, FileIdentity id, std::string temp,
             std::string final_path, FileIdentity folder, std::string leaf, OutputMode mode);
  // Puts the closed temporary file under its name: 0, EEXIST when a file that may not be
  // replaced has the name, or errno.
  int place();
  // Closes and removes the temporary file, once.
  void discard();
  // No longer unfinished: out of the signal handler's record and the table's lists.
  void stop_tracking();

  std::string temp_;     // absolute, for removal whatever the working folder
  std::string final_;    // absolute
  FileIdentity folder_;  // the folder it goes into, and its name there
  std::string leaf_;
  OutputMode mode_;
  enum class State { writing, finished, removed } state_ = State::writing;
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
  // Removes the unfinished outputs; handles still held close their files as usual.
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Counts a file that the program holds open by other means (ZELTA.DAT) as open.
  // False when the name cannot be looked up.
  bool hold(const std::string& name);

  // True when the name stands for a file the program holds open, or for an output not
  // finished yet.
  bool already_open(const std::string& name) const;

  // Opens an existing regular file for reading, without waiting on a FIFO or device.
  // Trailing blanks of the name are not part of it. Already open is tested first, then
  // not found, then what kind of file it is (a folder fails with EISDIR); other
  // failures carry errno. Null unless ok.
  std::unique_ptr<InputFile> open_input(const std::string& name, OpenResult& result);
  // Creates a new output; never touches an existing file unless `mode` is replace, when
  // a regular file of the name (not held open here) is replaced once the output is
  // finished. A symbolic link, a folder or another kind of file is not_regular, a file
  // held open already_open; a name that cannot be looked up fails with the system's
  // reason.
  std::unique_ptr<OutputFile> create_output(const std::string& name, OpenResult& result,
                                            OutputMode mode = OutputMode::new_file);
  // An anonymous temporary file.
  std::unique_ptr<ScratchFile> scratch(OpenResult& result);

  // Removes every output not finished yet; their handles then only close.
  void remove_unfinished();

 private:
  friend class TextFile;
  friend class OutputFile;
  // What opening an input and creating an output begin with: a name the system takes
  // as typed, and no file of it open already.
  bool may_open(const std::string& path, OpenResult& result) const;
  bool identity_held(const FileIdentity& id) const;
  bool pending_name(const FileIdentity& folder, const std::string& leaf) const;
  void forget(TextFile* file);

  std::vector<FileIdentity> held_;
  std::vector<TextFile*> open_;       // inputs and outputs, for "already open"
  std::vector<OutputFile*> outputs_;  // all unfinished
};

}  // namespace zelta
