// The parts of the compiled module, each defined in its own source.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "files/zelta_dat.hpp"

namespace zelta::python {

void define_arguments(pybind11::module_& m);
void define_properties(pybind11::module_& m);
void define_components(pybind11::module_& m);
void define_estimates(pybind11::module_& m);
void define_fit(pybind11::module_& m);
void define_read(pybind11::module_& m);

// ZELTA.DAT at `path`, or where the program finds it when `path` is empty:
// FileNotFoundError naming every place tried, OSError when it cannot be opened.
ZeltaDat open_components(const std::string& path);

}  // namespace zelta::python
