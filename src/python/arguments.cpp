/*
 * Turns Python arguments into C++ values and reports bad ones as Python exceptions. Numbers and
 * arrays pass type checks before they are converted, so booleans and text are refused rather than
 * turned into floats. The other functions choose a worker count, find the common shape of several
 * arrays, and raise or warn about the outcome of a calculation. Most of them call the Python C
 * API, so the caller must hold the interpreter lock.
 */
#include "python/arguments.hpp"

#include <sched.h>

#include <algorithm>
#include <string_view>
#include <thread>

namespace zelta::python {
namespace {

// The lookup is already done by the caller; the table serves only to list the accepted words in
// the error.
template <typename Unit, typename Row, std::size_t N>
Unit unit_arg(const std::array<Row, N>& table, std::optional<Unit> found, const std::string& word,
              const char* keyword, const char* quantity) {
  if (found) return *found;
  throw py::value_error(std::string(keyword) + "='" + word + "' is no " + quantity +
                        " unit; the units are " + unit_words(table));
}

}  // namespace

TemperatureUnit temperature_unit_arg(const std::string& word, const char* keyword) {
  return unit_arg(TEMPERATURE_UNITS, temperature_unit_named(word), word, keyword, "temperature");
}

PressureUnit pressure_unit_arg(const std::string& word, const char* keyword) {
  return unit_arg(PRESSURE_UNITS, pressure_unit_named(word), word, keyword, "pressure");
}

HvUnit hv_unit_arg(const std::string& word, const char* keyword) {
  return unit_arg(HV_UNITS, hv_unit_named(word), word, keyword, "heat of vaporisation");
}

std::string shown(double value) {
  // Format 'r' gives the shortest text that reads back as the same double, and the flag keeps a
  // decimal point, so 300 shows as 300.0. The buffer belongs to Python's allocator and must go
  // back through PyMem_Free.
  char* text = PyOS_double_to_string(value, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
  if (!text) throw py::error_already_set();
  std::string s(text);
  PyMem_Free(text);
  return s;
}

double number_arg(py::handle value, const char* name) {
  PyObject* o = value.ptr();
  if (PyFloat_Check(o)) return PyFloat_AS_DOUBLE(o);
  // Python's bool is a subclass of int, so True would pass as 1 without the second test.
  if (PyLong_Check(o) && !PyBool_Check(o)) {
    const double v = PyLong_AsDouble(o);
    // -1.0 is both a valid result and the error mark, so the error state decides; an integer too
    // large for a double ends here.
    if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    return v;
  }
  // An array without dimensions holds exactly one element, so reading the first is enough once its
  // dtype has been checked.
  if (py::isinstance<py::array>(value) && py::reinterpret_borrow<py::array>(value).ndim() == 0) {
    const FloatArray a = float_array_arg(value, name);
    return *a.data();
  }
  throw py::type_error(std::string(name) + " must be a number, not " +
                       std::string(py::str(py::type::of(value).attr("__name__"))));
}

FloatArray float_array_arg(py::handle value, const char* name) {
  PyObject* o = value.ptr();
  const bool number = (PyFloat_Check(o) || PyLong_Check(o)) && !PyBool_Check(o);
  if (!number) {
    // Lists and tuples go through numpy to see what they hold; nothing else is read.
    py::array a;
    if (py::isinstance<py::array>(value)) {
      a = py::reinterpret_borrow<py::array>(value);
    } else if (PyList_Check(o) || PyTuple_Check(o)) {
      a = py::module_::import("numpy").attr("asarray")(value);
    } else {
      throw py::type_error(std::string(name) + " must be a number or an array of numbers, not " +
                           std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    const char kind = a.dtype().kind();
    // Kinds f, i and u are floats, signed and unsigned integers; booleans, complex numbers,
    // strings and objects are refused before the conversion could change them. An empty list
    // passes, as numpy makes it a float array.
    if (kind != 'f' && kind != 'i' && kind != 'u')
      throw py::type_error(std::string(name) + " must hold integers or floats, not dtype " +
                           std::string(py::str(a.dtype())));
    return FloatArray::ensure(a);
  }
  return FloatArray::ensure(value);
}

std::size_t worker_count(std::size_t total) {
  constexpr std::size_t kStretch = 1 << 16;
  // The processors this process may run on, not all the machine has.
  cpu_set_t set;
  // Both branches give at least 1, which the clamp below needs for its upper bound;
  // hardware_concurrency may return 0 when the number is not known.
  const std::size_t processors =
      sched_getaffinity(0, sizeof set, &set) == 0
          ? static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)))
          : std::max(1u, std::thread::hardware_concurrency());
  // One worker per full stretch of 65536 values: 200000 values give 3 if that many processors are
  // allowed, and fewer than 131072 give 1.
  return std::clamp<std::size_t>(total / kStretch, 1, processors);
}

void raise_fault(const Outcome& o, const ArgName* names, const double* values) {
  // The fault's index is used for both arrays, so names and values must be in the same order.
  const ArgName& n = names[o.arg];
  std::string text = std::string(n.name) + " = " + shown(values[o.arg]);
  if (!n.unit.empty()) text += " " + n.unit;
  throw py::value_error(text + ": " + o.why);
}

void warn_no_convergence(std::size_t count, const char* what) {
  const std::string text = std::string(what) + (count == 1 ? "" : " (" + std::to_string(count) +
                                                                       " values)") +
                           "; NaN returned";
  // A non-zero return means that the warning filters turned the warning into an exception, which
  // is then passed on to the caller.
  if (PyErr_WarnEx(PyExc_RuntimeWarning, text.c_str(), 1) != 0) throw py::error_already_set();
}

// Follows numpy's rule: shapes are aligned at their last axis, and an extent of 1 stretches to
// fit. Shapes (3, 1) and (4,) start from (1, 1), become (3, 1) after the first array and (3, 4)
// after the second.
std::vector<py::ssize_t> broadcast_shape(const std::vector<FloatArray>& a, const ArgName* names) {
  py::ssize_t nd = 0;
  for (const auto& x : a) nd = std::max(nd, x.ndim());
  std::vector<py::ssize_t> shape(static_cast<std::size_t>(nd), 1);
  // For each axis, the argument that first gave it an extent other than 1, kept for the error
  // message.
  std::vector<int> owner(static_cast<std::size_t>(nd), -1);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const py::ssize_t ind = a[i].ndim();
    for (py::ssize_t k = 0; k < ind; ++k) {
      const py::ssize_t extent = a[i].shape(ind - 1 - k);
      auto& s = shape[static_cast<std::size_t>(nd - 1 - k)];
      if (extent == s || extent == 1) continue;
      if (s == 1) {
        s = extent;
        owner[static_cast<std::size_t>(nd - 1 - k)] = static_cast<int>(i);
        continue;
      }
      auto shape_of = [](const FloatArray& x) {
        std::string t = "(";
        for (py::ssize_t d = 0; d < x.ndim(); ++d)
          t += std::to_string(x.shape(d)) + (x.ndim() == 1 ? "," : d + 1 < x.ndim() ? ", " : "");
        return t + ")";
      };
      // Never -1 here: a clash needs an extent other than 1, and the owner is recorded whenever
      // one is set.
      const int j = owner[static_cast<std::size_t>(nd - 1 - k)];
      throw py::value_error(std::string(names[i].name) + " of shape " + shape_of(a[i]) +
                            " does not broadcast against " + names[j].name + " of shape " +
                            shape_of(a[static_cast<std::size_t>(j)]));
    }
  }
  return shape;
}

}  // namespace zelta::python
