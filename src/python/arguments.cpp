/*
 * Turns Python arguments into C++ values: unit names into unit enums, scalars into double or long
 * long, and whatever numpy reads into float64 arrays, with refusals that name the argument.
 * number_arg takes Python floats and ints directly and sends the rest through numeric_array, which
 * checks the dtype, and float_array_arg, which converts. float_array_arg hands plain Python
 * numbers back to number_arg, which returns before reaching numpy, so the two never loop. numpy's
 * function table must be loaded before a PyArray_ call, hence need_numpy at the head of both array
 * readers.
 */
#include "python/arguments.hpp"

// numpy's C interface for reading any argument numpy reads.
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <algorithm>
#include <string_view>

#include "api/units.hpp"
#include "python/errors.hpp"

namespace zelta::python {

using namespace pybind11::literals;

namespace {

// numpy's C interface, imported once, the first time a call needs it.
void need_numpy() {
  // If the import throws, the static stays uninitialised and the next call tries again.
  static const bool ready = [] {
    if (_import_array() < 0) throw py::error_already_set();
    return true;
  }();
  (void)ready;
}

}  // namespace

std::string type_name(py::handle value) {
  return std::string(py::str(py::type::of(value).attr("__name__")));
}

// Python's bool is a subclass of int, so PyLong_Check alone would let True through as 1.
bool is_number(PyObject* o) { return (PyFloat_Check(o) || PyLong_Check(o)) && !PyBool_Check(o); }

// A Python int as a double, or a refusal naming the argument where it has none.
double int_value(py::handle value, const char* name) {
  const double v = PyLong_AsDouble(value.ptr());
  // -1.0 is both a legitimate value and the error mark; only a pending exception tells them apart.
  if (v == -1.0 && PyErr_Occurred()) {
    if (!PyErr_ExceptionMatches(PyExc_OverflowError)) throw py::error_already_set();
    // The OverflowError (from 10**400, say) is cleared before shown_object runs Python code, which
    // must not start with an exception pending.
    PyErr_Clear();
    throw py::value_error(std::string(name) + " = " + shown_object(value) +
                          ": too large for a floating-point number");
  }
  return v;
}

// The array numpy makes of anything it reads (a list, a tuple, a numpy scalar, anything
// with __array__), checked to hold integers or floats; the data of a masked array.
py::array numeric_array(py::handle value, const char* name) {
  need_numpy();
  PyObject* o = value.ptr();
  // Stopped ahead of numpy, which would wrap each of these as a 0-d array of text, bool or object
  // dtype.
  if (PyUnicode_Check(o) || PyBytes_Check(o) || PyBool_Check(o) || o == Py_None) {
    // numpy's str_ and bytes_ are text as str and bytes are.
    const char* kind = PyUnicode_Check(o) ? "str" : PyBytes_Check(o) ? "bytes" : nullptr;
    throw py::type_error(std::string(name) + " = " + shown_object(value) + ": a " +
                         (kind ? std::string(kind) : type_name(value)) +
                         " is not a number or an array of numbers");
  }
  py::object got;
  if (PyArray_Check(o)) {
    got = py::reinterpret_borrow<py::object>(value);
    // For a masked array getdata drops the mask, so float_array_arg looks for masked values before
    // calling here.
    if (!PyArray_CheckExact(o)) got = py::module_::import("numpy.ma").attr("getdata")(got);
  } else {
    // The null dtype and zero depths leave type and dimensions to numpy; the kind is checked
    // below.
    PyObject* a = PyArray_FromAny(o, nullptr, 0, 0, 0, nullptr);
    if (!a) {
      // A ragged list and its like: numpy's words, after the argument's.
      if (PyErr_ExceptionMatches(PyExc_ValueError) || PyErr_ExceptionMatches(PyExc_TypeError)) {
        // Constructing this takes the pending exception off the interpreter, so the repr and str
        // calls below can run.
        py::error_already_set e;
        throw py::value_error(std::string(name) + " = " + shown_object(value) +
                              ": not an array of numbers (" + std::string(py::str(e.value())) +
                              ")");
      }
      throw py::error_already_set();
    }
    got = py::reinterpret_steal<py::object>(a);
  }
  py::array a = py::reinterpret_borrow<py::array>(got);
  const char kind = a.dtype().kind();
  // Bool, complex and object arrays fail here, as does [10**30], which numpy holds as objects. An
  // empty list passes, since numpy makes it float64.
  if (kind != 'f' && kind != 'i' && kind != 'u') {
    // Something numpy could only wrap whole, such as a dict, is reported by its own type; arrays,
    // lists and tuples by their dtype.
    if (a.ndim() == 0 && !PyArray_Check(o) && !PyList_Check(o) && !PyTuple_Check(o))
      throw py::type_error(std::string(name) + " = " + shown_object(value) + ": a " +
                           type_name(value) + " is not a number or an array of numbers");
    throw py::type_error(std::string(name) + " = " + shown_object(value) + ": holds dtype " +
                         std::string(py::str(a.dtype())) + ", not integers or floats");
  }
  return a;
}

// A 0-d float64 array holding v.
py::array scalar_array(double v) {
  py::array_t<double> a(std::vector<py::ssize_t>{});
  *a.mutable_data() = v;
  return a;
}

std::string shape_text(py::handle a) {
  const py::tuple s = a.attr("shape");
  std::string t = "(";
  // Follows Python's tuple text: "(3,)" for one dimension, "(2, 3)" for two, "()" for none.
  for (std::size_t d = 0; d < s.size(); ++d)
    t += std::string(py::str(s[d])) + (s.size() == 1 ? "," : d + 1 < s.size() ? ", " : "");
  return t + ")";
}

TemperatureUnit temperature_unit_arg(const std::string& word, const char* keyword) {
  return translated([&] { return api::temperature_unit_from_name(keyword, word); });
}

PressureUnit pressure_unit_arg(const std::string& word, const char* keyword) {
  return translated([&] { return api::pressure_unit_from_name(keyword, word); });
}

HvUnit hv_unit_arg(const std::string& word, const char* keyword) {
  return translated([&] { return api::hv_unit_from_name(keyword, word); });
}

CallUnits call_units(const std::string& t_unit, const std::string& p_unit,
                     const std::optional<std::string>& tc_unit,
                     const std::optional<std::string>& pc_unit) {
  CallUnits u{};
  u.t = temperature_unit_arg(t_unit, "t_unit");
  u.p = pressure_unit_arg(p_unit, "p_unit");
  // An absent unit falls back to the api's constant, not to t_unit or p_unit. An empty string
  // counts as given and goes to the lookup.
  u.tc = tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : api::kCriticalTemperatureUnit;
  u.pc = pc_unit ? pressure_unit_arg(*pc_unit, "pc_unit") : api::kPythonCriticalPressureUnit;
  return u;
}

namespace {

// The short name of the unit a name gives, letter case aside ("kpa" is "kPa").
std::string unit_name(const std::string& quantity, const std::string& name,
                      const std::string& keyword) {
  if (quantity == "temperature")
    return std::string(unit_row(temperature_unit_arg(name, keyword.c_str())).word);
  if (quantity == "pressure")
    return std::string(unit_row(pressure_unit_arg(name, keyword.c_str())).word);
  if (quantity == "hv") return std::string(unit_row(hv_unit_arg(name, keyword.c_str())).word);
  // The quantity word itself is matched exactly, letter case included.
  throw py::value_error("quantity = '" + quantity + "': temperature, pressure or hv");
}

}  // namespace

std::string shown(double value) {
  // Format 'r' gives the shortest round-trip digits and the flag keeps a whole value looking like
  // a float: 2 becomes "2.0". The buffer is Python's, so it is copied and then released with
  // PyMem_Free.
  char* text = PyOS_double_to_string(value, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
  if (!text) throw py::error_already_set();
  std::string s(text);
  PyMem_Free(text);
  return s;
}

std::string shown_object(py::handle value) {
  std::string s = py::repr(value);
  constexpr std::size_t kLongest = 40;
  // A repr of 41 bytes or more keeps its first 37 and gains three dots, 40 in all.
  if (s.size() > kLongest) s = s.substr(0, kLongest - 3) + "...";
  return s;
}

double number_arg(py::handle value, const char* name) {
  PyObject* o = value.ptr();
  if (PyFloat_Check(o)) return PyFloat_AS_DOUBLE(o);
  if (PyLong_Check(o) && !PyBool_Check(o)) return int_value(value, name);
  const py::array a = numeric_array(value, name);
  // Even a single-element list is refused: [5] has shape (1,), not ().
  if (a.ndim() != 0)
    throw py::type_error(std::string(name) + " = " + shown_object(value) +
                         ": one number is wanted, not an array of shape " + shape_text(a));
  return *float_array_arg(a, name).data();
}

long long count_arg(py::handle value, const char* name) {
  const double v = number_arg(value, name);
  // Tested first because NaN differs from its own truncation and would otherwise be refused as a
  // fraction, while infinity equals its own.
  if (!std::isfinite(v))
    throw py::value_error(std::string(name) + " = " + shown_object(value) +
                          ": not a finite number");
  if (v != std::trunc(v))
    throw py::value_error(std::string(name) + " = " + shown_object(value) +
                          ": a count is a whole number");
  // The limit lies below 2^53 (about 9.007e15), so doubles within it hold whole numbers exactly
  // and the cast cannot overflow.
  if (std::fabs(v) > 9.0e15)
    throw py::value_error(std::string(name) + " = " + shown_object(value) + ": far too large");
  return static_cast<long long>(v);
}

FloatArray float_array_arg(py::handle value, const char* name) {
  need_numpy();
  // A mask has no meaning to a whole-array reader (a fit's points): refused rather than
  // the masked values read.
  PyObject* o = value.ptr();
  if (PyArray_Check(o) && !PyArray_CheckExact(o) && py::hasattr(value, "mask") &&
      py::module_::import("numpy.ma").attr("is_masked")(value).cast<bool>())
    throw py::type_error(std::string(name) + " = " + shown_object(value) +
                         ": a masked array, whose masked values would be read; give "
                         "its .compressed() values, or fill them");
  // A Python int goes through number_arg because numpy would make 10**30 an object array and
  // numeric_array would refuse it; this way it becomes 1e30.
  const py::object a = is_number(value.ptr()) ? py::object(scalar_array(number_arg(value, name)))
                                              : py::object(numeric_array(value, name));
  // numpy's own conversion, so that a copy it cannot allocate is its MemoryError.
  PyObject* r =
      PyArray_FromAny(a.ptr(), PyArray_DescrFromType(NPY_DOUBLE), 0, 0,
                      NPY_ARRAY_C_CONTIGUOUS | NPY_ARRAY_ALIGNED | NPY_ARRAY_FORCECAST, nullptr);
  if (!r) throw py::error_already_set();
  // An array already float64, aligned and C-ordered comes back as itself, so writing through the
  // result would change the caller's data.
  return py::reinterpret_steal<FloatArray>(r);
}

void define_arguments(py::module_& m) {
  m.def("_number", &number_arg, "value"_a, "name"_a,
        "value as a float, refused in the module's words naming `name` unless a number.");
  // Since count_arg reads through number_arg, 3.0 or a 0-d array of 3 is accepted and returned as
  // the int 3.
  m.def("_count", &count_arg, "value"_a, "name"_a,
        "value as an int, refused naming `name` unless a whole number.");
  m.def("_unit_name", &unit_name, "quantity"_a, "name"_a, "keyword"_a,
        "The short name of a unit named letter case aside; ValueError naming `keyword`.");
}

}  // namespace zelta::python
