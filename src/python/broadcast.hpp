// Element functions over numpy's own broadcasting iterator: the arguments cast to
// float64 a stretch at a time, the outputs allocated by numpy (MemoryError where they
// cannot be), the work shared over threads with the interpreter released, and Ctrl-C
// heard between stretches.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "api/error.hpp"
#include "python/arguments.hpp"
#include "python/errors.hpp"

namespace zelta::python {

// What the element function says of one element; its refusals are api::Error, thrown.
enum class Verdict : unsigned char {
  ok,
  nan,             // NaN in an array (the element function refuses it for scalars)
  no_convergence,  // NaN and one RuntimeWarning for the call
};

// Things worth a RuntimeWarning that do not stop the call, one warning a kind a call.
enum Note : unsigned {
  kOmOutside = 1u << 0,     // om outside the plausible range
  kBelowMelting = 1u << 1,  // T below the given melting point
  kPcLow = 1u << 2,         // Pc below any fluid's critical pressure
};
inline constexpr std::size_t kNoteKinds = 3;

struct Outcome {
  double value = 0;
  Verdict verdict = Verdict::ok;
  unsigned notes = 0;
};

inline Outcome fine(double v, unsigned notes = 0) { return {v, Verdict::ok, notes}; }
inline Outcome nan_element() { return {NAN, Verdict::nan, 0}; }
inline Outcome unconverged() { return {NAN, Verdict::no_convergence, 0}; }

// What the notes of a call met: the elements of each kind, and the first om and Pc
// noted, as they were given.
struct Notes {
  std::array<std::size_t, kNoteKinds> counts{};
  double om = 0;
  double pc = 0;

  void add(unsigned notes, double om_given, double pc_given) {
    if ((notes & kOmOutside) && !counts[0]) om = om_given;
    if ((notes & kPcLow) && !counts[2]) pc = pc_given;
    for (std::size_t k = 0; k < kNoteKinds; ++k)
      if (notes & (1u << k)) ++counts[k];
  }
  void add(const Notes& more) {
    if (!counts[0] && more.counts[0]) om = more.om;
    if (!counts[2] && more.counts[2]) pc = more.pc;
    for (std::size_t k = 0; k < kNoteKinds; ++k) counts[k] += more.counts[k];
  }
};

// One argument of a vectorised function: its name and the unit its values are in, for
// the messages.
struct ArgName {
  const char* name;
  std::string unit;  // "" for a dimensionless one
};

// Arrays above this size are worked with the interpreter released.
inline constexpr std::size_t kReleaseGilAbove = 4096;
// How many threads share `total` elements: one per processor, each with at least a
// stretch worth starting a thread for.
std::size_t worker_count(std::size_t total);
// The stretches of the largest call, one per processor the process had when the module
// was loaded: vectorise never makes more.
inline const std::size_t kMostStretches = worker_count(static_cast<std::size_t>(-1));

// run(k) for k in [0, workers), k = 0 on the calling thread, with the interpreter
// released. Between stretches of its own work the calling thread hears signals: call
// `heard()` often; once it is true (Ctrl-C, or another thread stopped) every run should
// return soon, and the signal's exception (KeyboardInterrupt) is raised after all have
// ended. The interpreter must be held on entry; it is held again on return.
class Interruptible {
 public:
  bool heard();  // thread-safe
  std::atomic<bool>& stop() { return stop_; }

  void run(std::size_t workers, const std::function<void(std::size_t k)>& run);

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> raised_{false};
  long long next_check_ns_ = 0;
};

// A stretch of elements as numpy's iterator hands it over: a pointer per operand (the
// inputs, the mask when there is one, the outputs), each with its stride in bytes, and
// the count; `first` is the C-order index of its first element.
struct Chunk {
  char* const* data;
  const py::ssize_t* stride;
  std::size_t count;
  std::size_t first;
};

// The arguments of one call broadcast together by numpy's iterator, read as float64
// (cast in buffers, never copied whole), with float64 outputs of the broadcast shape. A
// masked array among them adds a mask operand (true where any argument is masked) and
// makes the results masked; a pandas Series makes them Series on its index.
class Broadcast {
 public:
  Broadcast(const py::handle* args, const ArgName* names, std::size_t inputs, std::size_t outputs);
  ~Broadcast();
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  bool all_scalar() const { return all_scalar_; }
  // Whether argument i was a number or a 0-d array.
  bool scalar_input(std::size_t i) const { return scalar_inputs_[i]; }
  bool masked() const { return !mask_.is_none(); }
  std::size_t size() const { return total_; }
  std::size_t inputs() const { return inputs_; }

  // body(k, chunk) over `stretches` parts of the elements in order, part k by thread k,
  // the interpreter released for long calls unless `may_release` is false; body returns
  // false to stop its part.
  void run(std::size_t stretches, const std::function<bool(std::size_t, const Chunk&)>& body,
           bool may_release = true);

  // Output k as the caller gets it: a float when every argument was a scalar, else an
  // array of the broadcast shape (masked, or a Series, as the inputs were).
  py::object result(std::size_t k) const;

 private:
  struct Iter;
  std::unique_ptr<Iter> iter_;
  std::size_t inputs_, outputs_, total_ = 0;
  bool all_scalar_ = true;
  std::vector<bool> scalar_inputs_;
  py::object mask_ = py::none();    // the broadcast mask, or None
  py::object series_ = py::none();  // the first Series argument, or None
  std::vector<py::object> held_;    // the arrays the iterator reads
};

void warn_no_convergence(std::size_t count, const char* what);
// A RuntimeWarning of `text`, said at the first caller outside the package.
void warn_runtime(const std::string& text);

// The arguments the notes are about, by position (kNoArg for none): an om or a Pc given
// as one number is one fluid's, said once; given as an array, the warning says how many
// elements it met. An om that a call estimates is one of its outputs (om_out), counted
// where the outputs are arrays.
inline constexpr std::size_t kNoArg = static_cast<std::size_t>(-1);
struct NoteArgs {
  std::size_t om = kNoArg;
  std::size_t pc = kNoArg;
  std::size_t om_out = kNoArg;
};
// How the warnings of a call name Pc (its name and unit), and whether om and Pc were
// arrays.
struct NoteWords {
  ArgName pc = {"Pc", ""};
  bool om_array = false;
  bool pc_array = false;
};
// One RuntimeWarning a kind of note met, with the api's texts about the first om and Pc
// noted.
void warn_notes(const Notes& notes, const NoteWords& words);

// f's call for one element, with the stretch k when f takes it.
template <typename F, std::size_t N, std::size_t M>
Outcome call_element(const F& f, const double* v, double* out, bool scalar, std::size_t k) {
  if constexpr (std::is_invocable_v<const F&, const double*, double*, bool, std::size_t>)
    return f(v, out, scalar, k);
  else
    return f(v, out, scalar);
}

// f(const double* in, double* out, bool scalar) -> Outcome over the broadcast of the N
// arguments, with M outputs: floats when every argument is a scalar (`scalar`), else
// float64 arrays of the broadcast shape; one output as itself, several as a tuple. f
// throws api::Error for a refusal, the api's decision: the first in C order is raised
// as its exception. No-convergence and notes as Verdict and Note say, the notes about
// the arguments `noted` names. An f that takes a fourth argument is told the stretch k <
// kMostStretches it works in, for a state of its own per stretch.
template <std::size_t N, std::size_t M = 1, typename F>
py::object vectorise(const std::array<py::handle, N>& args, const std::array<ArgName, N>& names,
                     const F& f, const char* not_converged, const NoteArgs& noted = {}) {
  auto finish = [&](const Notes& notes, std::size_t not_conv, const Broadcast* b) {
    if (not_conv) warn_no_convergence(not_conv, not_converged);
    NoteWords words;
    if (noted.pc < N) words.pc = names[noted.pc];
    words.om_array = b && ((noted.om < N && !b->scalar_input(noted.om)) ||
                           (noted.om_out < M && !b->all_scalar()));
    words.pc_array = b && noted.pc < N && !b->scalar_input(noted.pc);
    warn_notes(notes, words);
  };
  auto add_notes = [&](Notes& notes, unsigned kinds, const double* v, const double* out) {
    if (!kinds) return;
    const double om = noted.om < N ? v[noted.om] : noted.om_out < M ? out[noted.om_out] : 0.0;
    notes.add(kinds, om, noted.pc < N ? v[noted.pc] : 0.0);
  };
  // Python numbers straight through, without arrays: a scalar call costs little more
  // than the interpreter's own call.
  {
    std::array<double, N> v{};
    bool numbers = true;
    for (std::size_t i = 0; i < N && numbers; ++i) {
      PyObject* o = args[i].ptr();
      if (PyFloat_Check(o)) {  // numpy's float64 scalars too
        v[i] = PyFloat_AS_DOUBLE(o);
      } else if (PyLong_Check(o) && !PyBool_Check(o)) {
        v[i] = number_arg(args[i], names[i].name);
      } else {
        numbers = false;
      }
    }
    if (numbers) {
      std::array<double, M> out{};
      const Outcome o =
          translated([&] { return call_element<F, N, M>(f, v.data(), out.data(), true, 0); });
      Notes notes;
      add_notes(notes, o.notes, v.data(), out.data());
      finish(notes, o.verdict == Verdict::no_convergence ? 1 : 0, nullptr);
      const bool nan = o.verdict != Verdict::ok;
      if constexpr (M == 1) {
        return py::float_(nan ? NAN : out[0]);
      } else {
        py::tuple t(M);
        for (std::size_t k = 0; k < M; ++k) t[k] = py::float_(nan ? NAN : out[k]);
        return t;
      }
    }
  }
  Broadcast b(args.data(), names.data(), N, M);
  const bool all_scalar = b.all_scalar();
  const bool masked = b.masked();
  // What one stretch of the elements met: its first refusal, how many did not converge,
  // the notes.
  struct Stretch {
    std::optional<api::Error> refusal;
    std::size_t not_converged = 0;
    Notes notes;
  };
  // No more than kMostStretches, which the element function's states are made for, even
  // where the process was given more processors since.
  std::vector<Stretch> stretches(std::min(worker_count(b.size()), kMostStretches));
  b.run(stretches.size(), [&](std::size_t k, const Chunk& c) {
    Stretch& st = stretches[k];
    std::array<double, N> v{};
    std::array<double, M> out{};
    const std::size_t first_out = N + (masked ? 1 : 0);
    for (std::size_t j = 0; j < c.count; ++j) {
      auto put = [&](double value, std::size_t m) {
        *reinterpret_cast<double*>(c.data[first_out + m] +
                                   static_cast<py::ssize_t>(j) * c.stride[first_out + m]) = value;
      };
      if (masked &&
          *reinterpret_cast<const bool*>(c.data[N] + static_cast<py::ssize_t>(j) * c.stride[N])) {
        for (std::size_t m = 0; m < M; ++m) put(NAN, m);
        continue;
      }
      for (std::size_t i = 0; i < N; ++i)
        v[i] =
            *reinterpret_cast<const double*>(c.data[i] + static_cast<py::ssize_t>(j) * c.stride[i]);
      Outcome r;
      try {
        r = call_element<F, N, M>(f, v.data(), out.data(), all_scalar, k);
      } catch (const api::Error& e) {
        st.refusal.emplace(e);
        return false;
      }
      bool nan = false;
      switch (r.verdict) {
        case Verdict::ok: add_notes(st.notes, r.notes, v.data(), out.data()); break;
        case Verdict::no_convergence:
          ++st.not_converged;
          nan = true;
          break;
        case Verdict::nan: nan = true; break;
      }
      for (std::size_t m = 0; m < M; ++m) put(nan ? NAN : out[m], m);
    }
    return true;
  });
  std::size_t not_conv = 0;
  Notes notes;
  for (const Stretch& st : stretches) {
    not_conv += st.not_converged;
    notes.add(st.notes);
  }
  for (const Stretch& st : stretches)
    if (st.refusal) raise_api_error(*st.refusal);
  finish(notes, not_conv, &b);
  if constexpr (M == 1) {
    return b.result(0);
  } else {
    py::tuple t(M);
    for (std::size_t k = 0; k < M; ++k) t[k] = b.result(k);
    return t;
  }
}

}  // namespace zelta::python
