#include "python/module.hpp"

#include "api/error.hpp"
#include "core/version.hpp"
#include "files/descriptor.hpp"
#include "python/errors.hpp"
#include "text/fields.hpp"

PYBIND11_MODULE(_zelta, m) {
  m.doc() = "The compiled part of the zelta package; use the package itself.";
  m.attr("__version__") = zelta::kVersion;
  // A read that fails under the file layer is the interpreter's OSError, with its file.
  pybind11::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const zelta::FileReadError& e) {
      const std::string text = e.name() + ": " + zelta::api::system_fault_text(e.error());
      PyErr_SetString(PyExc_OSError, text.c_str());
    }
  });
  // api::Error as the exception of its kind.
  zelta::python::register_error_translator();
  // The program's number fields, so that a value can be compared with what a screen or a
  // file prints.
  m.def("format_fixed", &zelta::fields::fixed, pybind11::arg("value"), pybind11::arg("w"),
        pybind11::arg("d"), "A number as the program prints it fixed, w wide, d decimals.");
  m.def(
      "format_expo", [](double v, int w, int d) { return zelta::fields::expo(v, w, d); },
      pybind11::arg("value"), pybind11::arg("w"), pybind11::arg("d"),
      "A number as the program prints it in exponent form, w wide, d digits.");
  zelta::python::define_arguments(m);
  zelta::python::define_properties(m);
  zelta::python::define_components(m);
  zelta::python::define_estimates(m);
  zelta::python::define_fit(m);
  zelta::python::define_read(m);
}
