// What every function of the module does with its arguments: unit names to the core's
// units, numbers and arrays to float64 with the argument's name in every refusal, and
// the loop that broadcasts arrays against each other through one element function.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/units.hpp"

namespace zelta::python {

namespace py = pybind11;

// The unit of a short name; ValueError naming the keyword and listing the known names.
TemperatureUnit temperature_unit_arg(const std::string& word, const char* keyword);
PressureUnit pressure_unit_arg(const std::string& word, const char* keyword);
HvUnit hv_unit_arg(const std::string& word, const char* keyword);

// A double as Python's repr writes it: the shortest text that reads back the same.
std::string shown(double value);

// A number for a scalar parameter (int or float, not bool); TypeError naming it.
double number_arg(py::handle value, const char* name);

// Numbers and arrays of integers or floats as float64 (a copy only where the dtype or the
// layout asks for one); anything else, bool and strings included, is a TypeError naming
// the argument.
using FloatArray = py::array_t<double, py::array::c_style | py::array::forcecast>;
FloatArray float_array_arg(py::handle value, const char* name);

// What the element function says of one element.
enum class Verdict : unsigned char {
  ok,
  out_of_range,    // NaN in an array; a ValueError for scalars
  invalid,         // a ValueError whatever the shape
  no_convergence,  // NaN and one RuntimeWarning for the call
};

struct Outcome {
  double value = 0;
  Verdict verdict = Verdict::ok;
  int arg = 0;             // the argument at fault
  const char* why = "";    // completes "NAME = VALUE UNIT: "
};

inline Outcome fine(double v) { return {v, Verdict::ok, 0, ""}; }
inline Outcome fault(Verdict v, int arg, const char* why) { return {NAN, v, arg, why}; }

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

// run(begin, end, k) over `workers` stretches of [0, total), stretch k by thread k, with
// the interpreter released when the work is long. Each element is computed as alone, so
// the values do not depend on how the work was shared.
template <typename Run>
void share(std::size_t total, std::size_t workers, const Run& run) {
  if (total <= kReleaseGilAbove) {
    for (std::size_t k = 0; k < workers; ++k) run(total * k / workers, total * (k + 1) / workers, k);
    return;
  }
  py::gil_scoped_release release;
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < workers; ++k)
    threads.emplace_back([&run, total, workers, k] {
      run(total * k / workers, total * (k + 1) / workers, k);
    });
  run(0, total / workers, 0);
  for (auto& t : threads) t.join();
}

void raise_fault(const Outcome& o, const ArgName* names, const double* values);
void warn_no_convergence(std::size_t count, const char* what);

// The broadcast shape of the arguments, numpy's rules; ValueError naming them otherwise.
std::vector<py::ssize_t> broadcast_shape(const std::vector<FloatArray>& a, const ArgName* names);

// f(const double* values) -> Outcome over the broadcast of the N arguments: a float when
// every argument is a scalar, else a float64 array of the broadcast shape.
template <std::size_t N, typename F>
py::object vectorise(const std::array<py::handle, N>& args, const std::array<ArgName, N>& names,
                     const F& f, const char* not_converged) {
  // Python numbers straight through, without arrays: a scalar call costs little more
  // than the interpreter's own call.
  {
    std::array<double, N> v{};
    bool numbers = true;
    for (std::size_t i = 0; i < N && numbers; ++i) {
      PyObject* o = args[i].ptr();
      if (PyFloat_CheckExact(o)) {
        v[i] = PyFloat_AS_DOUBLE(o);
      } else if (PyLong_CheckExact(o)) {
        v[i] = PyLong_AsDouble(o);
        if (v[i] == -1.0 && PyErr_Occurred()) throw py::error_already_set();
      } else {
        numbers = false;
      }
    }
    if (numbers) {
      const Outcome o = f(v.data());
      if (o.verdict == Verdict::invalid || o.verdict == Verdict::out_of_range)
        raise_fault(o, names.data(), v.data());
      if (o.verdict == Verdict::no_convergence) warn_no_convergence(1, not_converged);
      return py::float_(o.value);
    }
  }
  std::vector<FloatArray> a;
  a.reserve(N);
  bool all_scalar = true;
  for (std::size_t i = 0; i < N; ++i) {
    a.push_back(float_array_arg(args[i], names[i].name));
    all_scalar = all_scalar && a.back().ndim() == 0;
  }
  const std::vector<py::ssize_t> shape = broadcast_shape(a, names.data());
  const std::size_t nd = shape.size();
  std::size_t total = 1;
  for (const auto d : shape) total *= static_cast<std::size_t>(d);
  FloatArray out(shape);
  double* o = out.mutable_data();

  // Element strides of each argument against the output shape (0 where it broadcasts).
  std::array<const double*, N> base{};
  std::array<std::vector<std::size_t>, N> stride;
  bool linear = true;  // every argument a single value or of the output's whole shape
  for (std::size_t i = 0; i < N; ++i) {
    base[i] = a[i].data();
    stride[i].assign(nd, 0);
    const std::size_t ind = static_cast<std::size_t>(a[i].ndim());
    std::size_t s = 1;
    for (std::size_t k = 0; k < ind; ++k) {
      const std::size_t dim = ind - 1 - k;  // from the right
      const std::size_t od = nd - 1 - k;
      const auto extent = static_cast<std::size_t>(a[i].shape(static_cast<py::ssize_t>(dim)));
      stride[i][od] = extent == 1 ? 0 : s;
      s *= extent;
    }
    const auto size = static_cast<std::size_t>(a[i].size());
    linear = linear && (size == 1 || size == total);
  }

  // What one stretch of the elements met: its first refusal and the values at it, and
  // how many did not converge.
  struct Stretch {
    Outcome first{};
    std::size_t first_at = 0;
    std::array<double, N> first_values{};
    std::size_t not_converged = 0;
    bool stop = false;
  };
  auto one = [&](Stretch& st, std::size_t j, const std::array<double, N>& v) {
    const Outcome r = f(v.data());
    o[j] = r.value;
    switch (r.verdict) {
      case Verdict::ok:
        break;
      case Verdict::no_convergence:
        ++st.not_converged;
        break;
      case Verdict::out_of_range:
        o[j] = NAN;
        if (!all_scalar) break;
        [[fallthrough]];
      case Verdict::invalid:
        st = {r, j, v, st.not_converged, true};
        break;
    }
  };
  // Elements [begin, end), in order.
  auto run = [&](std::size_t begin, std::size_t end, Stretch& st) {
    std::array<double, N> v{};
    if (linear) {
      std::array<std::size_t, N> step{};
      for (std::size_t i = 0; i < N; ++i) step[i] = a[i].size() == 1 ? 0 : 1;
      for (std::size_t j = begin; j < end && !st.stop; ++j) {
        for (std::size_t i = 0; i < N; ++i) v[i] = base[i][j * step[i]];
        one(st, j, v);
      }
      return;
    }
    std::vector<std::size_t> index(nd, 0);
    std::array<std::size_t, N> at{};
    for (std::size_t k = nd, rest = begin; k-- > 0;) {
      index[k] = rest % static_cast<std::size_t>(shape[k]);
      rest /= static_cast<std::size_t>(shape[k]);
      for (std::size_t i = 0; i < N; ++i) at[i] += stride[i][k] * index[k];
    }
    for (std::size_t j = begin; j < end && !st.stop; ++j) {
      for (std::size_t i = 0; i < N; ++i) v[i] = base[i][at[i]];
      one(st, j, v);
      // Next index, last dimension fastest.
      for (std::size_t k = nd; k-- > 0;) {
        ++index[k];
        for (std::size_t i = 0; i < N; ++i) at[i] += stride[i][k];
        if (index[k] < static_cast<std::size_t>(shape[k])) break;
        for (std::size_t i = 0; i < N; ++i) at[i] -= stride[i][k] * index[k];
        index[k] = 0;
      }
    }
  };
  std::vector<Stretch> stretches(worker_count(total));
  share(total, stretches.size(), [&](std::size_t begin, std::size_t end, std::size_t k) {
    run(begin, end, stretches[k]);
  });
  std::size_t not_converged_count = 0;
  for (const Stretch& st : stretches) not_converged_count += st.not_converged;
  for (const Stretch& st : stretches)
    if (st.stop) raise_fault(st.first, names.data(), st.first_values.data());
  if (not_converged_count) warn_no_convergence(not_converged_count, not_converged);
  if (all_scalar) return py::float_(o[0]);
  return out;
}

}  // namespace zelta::python
