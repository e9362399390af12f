// What every function of the module does with its arguments: unit names to the core's
// units (the api's one reader), numbers and anything numpy reads to float64 with the
// argument's name in every refusal.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/units.hpp"

namespace zelta::python {

namespace py = pybind11;

// The unit of a short name, letter case aside, through api/units.hpp; an unknown one is
// the api's refusal, a ValueError "KEYWORD = 'NAME': not a ... unit; the units are ...".
TemperatureUnit temperature_unit_arg(const std::string& word, const char* keyword);
PressureUnit pressure_unit_arg(const std::string& word, const char* keyword);
HvUnit hv_unit_arg(const std::string& word, const char* keyword);

// The units of one call by the module's rule (api/units.hpp): T and P values in t_unit
// and p_unit; the critical constants, given or estimated, in K and Pa unless tc_unit and
// pc_unit name their own.
struct CallUnits {
  TemperatureUnit t, tc;
  PressureUnit p, pc;
};
CallUnits call_units(const std::string& t_unit, const std::string& p_unit,
                     const std::optional<std::string>& tc_unit,
                     const std::optional<std::string>& pc_unit);

// A double as Python's repr writes it: the shortest text that reads back the same.
std::string shown(double value);
// Any object as its repr, cut short past a few dozen characters.
std::string shown_object(py::handle value);

// A number for a scalar parameter: a Python or numpy integer or float, or a 0-d array of
// one (not bool, not a string); TypeError or ValueError naming it.
double number_arg(py::handle value, const char* name);
// A count: a number with no fraction; ValueError "NAME = VALUE: why" otherwise.
long long count_arg(py::handle value, const char* name);

// Numbers and arrays of integers or floats as a C-ordered float64 array (a copy only
// where the dtype or the layout asks for one); anything else, bool and strings included,
// is a TypeError naming the argument, and so is a masked array with masked values; an
// allocation that fails is MemoryError.
using FloatArray = py::array_t<double, py::array::c_style | py::array::forcecast>;
FloatArray float_array_arg(py::handle value, const char* name);

// _number and _count for the pure-Python part's scalar arguments.
void define_arguments(py::module_& m);

// The array numpy makes of an argument (anything it reads), refused unless it holds
// integers or floats; the data of a masked array. A 0-d float64 array of one value.
py::array numeric_array(py::handle value, const char* name);
py::array scalar_array(double v);
// A Python int or float, not bool.
bool is_number(PyObject* o);
std::string type_name(py::handle value);
// "(2, 3)", the shape of an array.
std::string shape_text(py::handle array);

}  // namespace zelta::python
