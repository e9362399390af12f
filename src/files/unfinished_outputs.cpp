/*
 * Holds the single process-wide watcher pointer, null until one is registered; an atomic, so reads
 * are never torn.
 */
#include "files/unfinished_outputs.hpp"

#include <atomic>

namespace zelta {
namespace {

std::atomic<UnfinishedOutputs*> g_watcher{nullptr};

}  // namespace

void tell_unfinished_outputs_to(UnfinishedOutputs* watcher) noexcept { g_watcher = watcher; }

UnfinishedOutputs* unfinished_outputs_watcher() noexcept { return g_watcher; }

}  // namespace zelta
