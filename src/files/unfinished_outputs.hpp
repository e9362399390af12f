// Who is told of the outputs that are not finished yet: the program's signal handler
// (system/signals.hpp) removes them when a signal ends the run. The file table tells
// whoever is registered here and knows nothing of signals itself; with nobody
// registered (the Python module, a test), an unfinished output is still removed by
// every path but a signal.
#pragma once

#include <sys/types.h>

#include <string>

namespace zelta {

class UnfinishedOutputs {
 public:
  virtual ~UnfinishedOutputs() = default;
  // Hold off, until release, whatever acts on the records, so that a file is never
  // created without being recorded, nor given its final name while still recorded.
  virtual void hold() noexcept = 0;
  virtual void release() noexcept = 0;
  // An output by its absolute path and identity; called under a hold.
  virtual void record(const std::string& path, dev_t dev, ino_t ino) noexcept = 0;
  virtual void forget(dev_t dev, ino_t ino) noexcept = 0;
};

// Registers the one that is told from now on (null: nobody). It must outlive every
// file table.
void tell_unfinished_outputs_to(UnfinishedOutputs* watcher) noexcept;
UnfinishedOutputs* unfinished_outputs_watcher() noexcept;

// A hold of the registered watcher for its lifetime.
class UnfinishedOutputsHold {
 public:
  UnfinishedOutputsHold() noexcept : watcher_(unfinished_outputs_watcher()) {
    if (watcher_) watcher_->hold();
  }
  ~UnfinishedOutputsHold() {
    if (watcher_) watcher_->release();
  }
  UnfinishedOutputsHold(const UnfinishedOutputsHold&) = delete;
  UnfinishedOutputsHold& operator=(const UnfinishedOutputsHold&) = delete;

 private:
  UnfinishedOutputs* watcher_;
};

}  // namespace zelta
