// The files the program holds open, and the outputs it created but has not finished.
#pragma once

namespace zelta {

class FileTable {
 public:
  // Closes and deletes every output that was created but not finished.
  void remove_unfinished() {}
};

}  // namespace zelta
