/*
 * Runs an element function over numpy arrays broadcast together, on one or more threads, and turns
 * the outputs into what the Python caller receives. The Broadcast constructor converts the
 * arguments and builds one numpy iterator over inputs, optional mask and outputs, an operand order
 * that the constructor, run and result share. Then run splits the elements into ranges, gives each
 * its own iterator and, for long calls, works them through Interruptible with the interpreter
 * released. The outputs hold values only once run has finished, so result comes after it. The
 * warning functions need the interpreter held.
 */
#include "python/broadcast.hpp"

#include "api/fluid.hpp"

// numpy's C interface in this file and arguments.cpp only: its iterator is the module's
// broadcasting.
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <sched.h>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

namespace zelta::python {

using namespace pybind11::literals;

namespace {

// numpy's C interface, imported once, the first time a call needs it.
void need_numpy() {
  // If the import throws, the static stays uninitialised, so the next call tries again.
  static const bool ready = [] {
    if (_import_array() < 0) throw py::error_already_set();
    return true;
  }();
  (void)ready;
}

bool is_series(py::handle value) {
  // Compares names rather than importing pandas, so a process that doesn't use pandas never loads
  // it here. A subclass with another name isn't recognised.
  if (std::string_view(Py_TYPE(value.ptr())->tp_name) != "Series") return false;
  return std::string(py::str(py::type::of(value).attr("__module__"))).rfind("pandas", 0) == 0;
}

bool is_masked(py::handle value) {
  // A plain ndarray leaves here, before numpy.ma has to be imported.
  if (!PyArray_Check(value.ptr()) || PyArray_CheckExact(value.ptr())) return false;
  // The class, found once and kept for the life of the interpreter.
  static const PyObject* masked_array =
      py::object(py::module_::import("numpy.ma").attr("MaskedArray")).release().ptr();
  return PyObject_IsInstance(value.ptr(), const_cast<PyObject*>(masked_array)) == 1;
}

// The refusal of arguments whose shapes do not broadcast: the first that does not fit
// the ones before it, and the one of those it meets.
[[noreturn]] void refuse_shapes(const std::vector<py::object>& arrays, const ArgName* names) {
  const py::object broadcast_shapes = py::module_::import("numpy").attr("broadcast_shapes");
  // Only a ValueError means that the shapes don't fit; another exception goes on to the caller.
  auto fits = [&](const py::list& shapes) {
    try {
      broadcast_shapes(*py::tuple(shapes));
      return true;
    } catch (const py::error_already_set& e) {
      if (!e.matches(PyExc_ValueError)) throw;
      return false;
    }
  };
  py::list before;
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    // Copying a py::list shares the same Python list, so the append grows `before` too. That does
    // no harm, because a shape that doesn't fit ends in the throw below.
    py::list with = before;
    with.append(arrays[i].attr("shape"));
    if (!fits(with)) {
      std::size_t j = 0;
      // Names the earlier argument that really conflicts. With shapes (4,), (3,1) and (2,4), the
      // first two fit together; the third fits (4,) but not (3,1), so j becomes 1.
      for (std::size_t k = 0; k < i; ++k) {
        py::list pair;
        pair.append(arrays[k].attr("shape"));
        pair.append(arrays[i].attr("shape"));
        if (!fits(pair)) {
          j = k;
          break;
        }
      }
      throw py::value_error(std::string(names[i].name) + " = an array of shape " +
                            shape_text(arrays[i]) + ": does not broadcast against " +
                            names[j].name + ", of shape " + shape_text(arrays[j]));
    }
    before = with;
  }
  // Reached only when all the shapes fit together after all, so the iterator refused them for some
  // other reason.
  throw py::value_error("the arguments' shapes do not broadcast together");
}

}  // namespace

std::size_t worker_count(std::size_t total) {
  constexpr std::size_t kStretch = 1 << 16;
  // The processors this process may run on, not all the machine has.
  cpu_set_t set;
  // If the affinity call fails, the hardware count is used; that may be 0 when unknown, hence the
  // floor of 1.
  const std::size_t processors = sched_getaffinity(0, sizeof set, &set) == 0
                                     ? static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)))
                                     : std::max(1u, std::thread::hardware_concurrency());
  // 200,000 elements / 65,536 gives 3 threads where at least 3 processors are available; fewer
  // than 131,072 elements give 1.
  return std::clamp<std::size_t>(total / kStretch, 1, processors);
}

// --- Ctrl-C in long calls -------------------------------------------------------------

namespace {

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// How often the calling thread takes the interpreter back to hear a signal.
constexpr long long kHearEveryNs = 20'000'000;

// Set only on the thread inside Interruptible::run, so that heard() can tell it from the workers.
thread_local Interruptible* calling = nullptr;

}  // namespace

// Workers only read the stop flag. The calling thread alone goes on to the clock and the signal
// check, which is why next_check_ns_ needs no lock.
bool Interruptible::heard() {
  if (stop_.load(std::memory_order_relaxed)) return true;
  if (calling != this) return false;
  const long long t = now_ns();
  if (t < next_check_ns_) return false;
  next_check_ns_ = t + kHearEveryNs;
  py::gil_scoped_acquire held;
  if (PyErr_CheckSignals() != 0) {
    // The Python exception stays pending on this thread until run throws it. With stop_ set, later
    // calls return at the first test and don't check signals again with an exception pending.
    raised_ = true;
    stop_ = true;
  }
  return stop_;
}

void Interruptible::run(std::size_t workers, const std::function<void(std::size_t)>& run) {
  std::mutex m;
  std::condition_variable ended;
  std::size_t running = 0;
  std::exception_ptr failed;
  // An exception escaping a std::thread would end the process, so the first is kept for the
  // calling thread to rethrow, and stop_ tells the other stretches to give up.
  auto guarded = [&](std::size_t k) {
    try {
      run(k);
    } catch (...) {
      std::lock_guard<std::mutex> lock(m);
      if (!failed) failed = std::current_exception();
      stop_ = true;
    }
  };
  {
    // The inner scope takes the interpreter back before the throws below, which need it.
    py::gil_scoped_release release;
    calling = this;
    next_check_ns_ = now_ns() + kHearEveryNs;
    std::vector<std::thread> threads;
    std::vector<std::size_t> left;  // stretches no thread could be started for
    for (std::size_t k = 1; k < workers; ++k) {
      try {
        {
          // Counted before the thread starts; counting inside it could let the wait below see 0
          // while a thread had yet to begin.
          std::lock_guard<std::mutex> lock(m);
          ++running;
        }
        threads.emplace_back([&, k] {
          guarded(k);
          std::lock_guard<std::mutex> lock(m);
          --running;
          ended.notify_all();
        });
      } catch (const std::system_error&) {
        // The thread never started, so its count is undone and its stretch is left for the calling
        // thread, after stretch 0.
        std::lock_guard<std::mutex> lock(m);
        --running;
        left.push_back(k);
      }
    }
    guarded(0);
    for (const std::size_t k : left) guarded(k);
    // The others' ends, hearing signals meanwhile.
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m);
        // Wakes every 10 ms to call heard(), which itself checks signals at most every 20 ms. With
        // no workers running the predicate holds at once.
        if (ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return running == 0; }))
          break;
      }
      heard();
    }
    // A count of 0 means the work is done, but a thread may still be leaving its lambda; joining
    // keeps `m` and `ended` alive until it has.
    for (auto& t : threads) t.join();
    calling = nullptr;
  }
  // A signal's exception takes precedence over a failure in a stretch.
  if (raised_) throw py::error_already_set();
  if (failed) std::rethrow_exception(failed);
}

// --- numpy's iterator -----------------------------------------------------------------

struct Broadcast::Iter {
  NpyIter* it = nullptr;
  ~Iter() {
    if (it) NpyIter_Deallocate(it);
  }
};

// Builds the operands in the order inputs, mask if any, outputs. held_ keeps the converted arrays
// alive, since ops has bare pointers. all_scalar_ stays true only while each argument is a number
// or a 0-d array.
Broadcast::Broadcast(const py::handle* args, const ArgName* names, std::size_t inputs,
                     std::size_t outputs)
    : iter_(std::make_unique<Iter>()), inputs_(inputs), outputs_(outputs) {
  need_numpy();
  std::vector<py::object> masks;
  for (std::size_t i = 0; i < inputs; ++i) {
    const py::handle a = args[i];
    if (is_number(a.ptr())) {
      held_.push_back(scalar_array(number_arg(a, names[i].name)));
      scalar_inputs_.push_back(true);
      continue;
    }
    if (series_.is_none() && is_series(a)) series_ = py::reinterpret_borrow<py::object>(a);
    // getmaskarray gives a full array of False where nothing is masked, so a masked array without
    // masked elements still makes the results masked.
    if (is_masked(a)) masks.push_back(py::module_::import("numpy.ma").attr("getmaskarray")(a));
    held_.push_back(numeric_array(a, names[i].name));
    scalar_inputs_.push_back(py::reinterpret_borrow<py::array>(held_.back()).ndim() == 0);
    all_scalar_ = all_scalar_ && scalar_inputs_.back();
  }
  const bool with_mask = !masks.empty();
  std::vector<PyArrayObject*> ops;
  std::vector<npy_uint32> flags;
  std::vector<PyArray_Descr*> types;
  for (const auto& a : held_) {
    ops.push_back(reinterpret_cast<PyArrayObject*>(a.ptr()));
    flags.push_back(NPY_ITER_READONLY);
    types.push_back(PyArray_DescrFromType(NPY_DOUBLE));
  }
  if (with_mask) {
    // True where any argument is masked, over the broadcast shape.
    py::object m = masks[0];
    for (std::size_t k = 1; k < masks.size(); ++k)
      m = py::module_::import("numpy").attr("logical_or")(m, masks[k]);
    mask_ = m;
    ops.push_back(reinterpret_cast<PyArrayObject*>(m.ptr()));
    flags.push_back(NPY_ITER_READONLY);
    types.push_back(PyArray_DescrFromType(NPY_BOOL));
  }
  for (std::size_t k = 0; k < outputs; ++k) {
    // A null operand with NPY_ITER_ALLOCATE makes numpy create the output in the broadcast shape.
    ops.push_back(nullptr);
    flags.push_back(NPY_ITER_WRITEONLY | NPY_ITER_ALLOCATE);
    types.push_back(PyArray_DescrFromType(NPY_DOUBLE));
  }
  // In C order, so that the first refusal is the first element in C order, and the
  // outputs are C-ordered; chunks of a bounded size, so that Ctrl-C is heard soon.
  constexpr npy_intp kChunk = 2048;
  // NPY_ITER_RANGED lets run restrict each iterator to its own range, and delayed buffer
  // allocation leaves the buffers until that reset. Empty arrays are accepted; run then returns at
  // once.
  iter_->it = NpyIter_AdvancedNew(static_cast<int>(ops.size()), ops.data(),
                                  NPY_ITER_EXTERNAL_LOOP | NPY_ITER_BUFFERED | NPY_ITER_RANGED |
                                      NPY_ITER_ZEROSIZE_OK | NPY_ITER_DELAY_BUFALLOC,
                                  NPY_CORDER, NPY_UNSAFE_CASTING, flags.data(), types.data(), -1,
                                  nullptr, nullptr, kChunk);
  // The iterator holds its own references to the types; these are ours, to be released on success
  // and failure alike.
  for (auto* t : types) Py_DECREF(t);
  if (!iter_->it) {
    if (PyErr_ExceptionMatches(PyExc_ValueError) && !PyErr_ExceptionMatches(PyExc_MemoryError)) {
      // Cleared first, because refuse_shapes calls Python code, which must not run with an
      // exception pending.
      PyErr_Clear();
      std::vector<py::object> shaped(held_.begin(), held_.end());
      refuse_shapes(shaped, names);
    }
    throw py::error_already_set();
  }
  total_ = static_cast<std::size_t>(NpyIter_GetIterSize(iter_->it));
  if (with_mask) {
    // The mask as the results carry it: the broadcast shape, its own copy.
    PyArrayObject* out = NpyIter_GetOperandArray(iter_->it)[inputs_ + 1];
    const py::object shape =
        py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(out)).attr("shape");
    // broadcast_to returns a read-only view, hence the copy. The iterator goes on reading the
    // earlier mask through its own reference.
    mask_ = py::module_::import("numpy").attr("broadcast_to")(mask_, shape).attr("copy")();
  }
}

// Defined here because Iter is an incomplete type in the header, and unique_ptr needs it complete
// to delete it.
Broadcast::~Broadcast() = default;

void Broadcast::run(std::size_t stretches,
                    const std::function<bool(std::size_t, const Chunk&)>& body, bool may_release) {
  if (total_ == 0) return;
  NpyIter* main = iter_->it;
  // The interpreter is kept for short calls, and where numpy's iteration itself needs it, as with
  // casts from object arrays. Everything then runs as one stretch.
  const bool release = may_release && total_ > kReleaseGilAbove && !NpyIter_IterationNeedsAPI(main);
  if (!release) stretches = 1;
  // One iterator a stretch, each over its own range of the elements.
  std::vector<Iter> copies(stretches - 1);
  std::vector<NpyIter*> its{main};
  for (auto& c : copies) {
    c.it = NpyIter_Copy(main);
    if (!c.it) throw py::error_already_set();
    its.push_back(c.it);
  }
  for (std::size_t k = 0; k < stretches; ++k) {
    // Neighbouring ranges share their bound, so no element is missed or repeated: 10 elements in 3
    // stretches give 0-3, 3-6 and 6-10.
    const auto begin = static_cast<npy_intp>(total_ * k / stretches);
    const auto end = static_cast<npy_intp>(total_ * (k + 1) / stretches);
    if (NpyIter_ResetToIterIndexRange(its[k], begin, end, nullptr) != NPY_SUCCEED)
      throw py::error_already_set();
  }
  std::vector<NpyIter_IterNextFunc*> next(stretches);
  for (std::size_t k = 0; k < stretches; ++k) {
    // Fetched before any thread starts, while the interpreter is held and a failure can still be
    // raised as a Python exception.
    next[k] = NpyIter_GetIterNext(its[k], nullptr);
    if (!next[k]) throw py::error_already_set();
  }
  Interruptible interrupt;
  auto part = [&](std::size_t k, bool hear) {
    NpyIter* it = its[k];
    char** data = NpyIter_GetDataPtrArray(it);
    const npy_intp* strides = NpyIter_GetInnerStrideArray(it);
    const npy_intp* size = NpyIter_GetInnerLoopSizePtr(it);
    // The step to the next chunk also writes buffered outputs back to their arrays, so it must
    // follow the last chunk too.
    do {
      const Chunk c{data, strides, static_cast<std::size_t>(*size),
                    static_cast<std::size_t>(NpyIter_GetIterIndex(it))};
      if (!body(k, c)) return;
      if (hear && interrupt.heard()) return;
    } while (next[k](it));
  };
  if (!release) {
    part(0, false);
    return;
  }
  interrupt.run(stretches, [&](std::size_t k) { part(k, true); });
}

// Masked results are settled first, so a Series mixed with a masked array gives a masked array.
py::object Broadcast::result(std::size_t k) const {
  PyArrayObject* out = NpyIter_GetOperandArray(iter_->it)[inputs_ + (masked() ? 1 : 0) + k];
  const auto a = py::reinterpret_borrow<py::array>(reinterpret_cast<PyObject*>(out));
  if (masked()) {
    const py::object ma = py::module_::import("numpy.ma");
    if (all_scalar_) {
      // For scalars the 0-d mask holds one flag: set, the result is numpy's `masked` constant,
      // otherwise a plain float.
      if (py::reinterpret_borrow<py::array>(mask_).data() &&
          *static_cast<const bool*>(py::reinterpret_borrow<py::array>(mask_).data()))
        return ma.attr("masked");
      return py::float_(*static_cast<const double*>(a.data()));
    }
    return ma.attr("masked_array")(a, "mask"_a = mask_);
  }
  if (all_scalar_) return py::float_(*static_cast<const double*>(a.data()));
  // The index fits only a 1-D result of the Series' own length. A Series of 3 against an array of
  // shape (2,3) gives a plain array.
  if (!series_.is_none() && a.ndim() == 1 &&
      static_cast<std::size_t>(a.shape(0)) == py::len(series_))
    return py::module_::import("pandas").attr("Series")(a, "index"_a = series_.attr("index"));
  return a;
}

// --- messages ---------------------------------------------------------------------------

namespace {

// The stack level of a warning said at the first caller outside the package: past the
// package's Python functions (an estimate, a Component's method) that called here, and
// at the caller itself for the compiled functions the package exposes as they are.
int warn_at() {
  // Level 1 is the innermost Python frame. If user code calls a package function that calls here,
  // one package frame is passed and the level is 2.
  int level = 1;
  auto frame = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(PyEval_GetFrame()));
  while (frame && !frame.is_none()) {
    const py::object name = frame.attr("f_globals").attr("get")("__name__");
    if (!py::isinstance<py::str>(name)) break;
    const std::string module = py::cast<std::string>(name);
    // The dot in the prefix keeps a module such as `zeltax` from counting as part of the package.
    if (module != "zelta" && module.rfind("zelta.", 0) != 0) break;
    ++level;
    frame = frame.attr("f_back");
  }
  return level;
}

}  // namespace

void warn_no_convergence(std::size_t count, const char* what) {
  const std::string text = std::string(what) +
                           (count == 1 ? "" : " (" + std::to_string(count) + " values)") +
                           "; NaN returned";
  // Nonzero when the warning filters turn the warning into an exception, which is then thrown on
  // to the caller.
  if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), warn_at()) != 0)
    throw py::error_already_set();
}

void warn_runtime(const std::string& text) {
  if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), warn_at()) != 0)
    throw py::error_already_set();
}

void warn_notes(const Notes& notes, const NoteWords& words) {
  // k is the bit position of the kind in Note, and also its index in counts.
  for (std::size_t k = 0; k < kNoteKinds; ++k) {
    const std::size_t count = notes.counts[k];
    if (!count) continue;
    std::string text;
    // The count is said only where it tells something: one Pc given for 100 temperatures may be
    // counted 100 times, yet it is a single value, so the text leaves the number out.
    bool counted = count != 1;
    switch (k) {
      case 0:
        text = api::om_note(notes.om);
        counted = counted && words.om_array;
        break;
      case 1: text = "T below the melting point Tm, where the fluid is a solid"; break;
      default:
        text = api::pc_note({words.pc.name, notes.pc, words.pc.unit, &shown});
        counted = counted && words.pc_array;
        break;
    }
    if (counted) text += " (" + std::to_string(count) + " values)";
    if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), warn_at()) != 0)
      throw py::error_already_set();
  }
}

}  // namespace zelta::python
