/*
 * Both ways out to Python, the direct raise and the translator pybind11 runs on escaping C++
 * exceptions, take class from one switch and text from the same printable form.
 */
#include "python/errors.hpp"

#include "text/utf8.hpp"

namespace zelta::python {

PyObject* exception_class(api::ErrorKind kind) {
  switch (kind) {
    case api::ErrorKind::bad_value:
    case api::ErrorKind::usage:
    case api::ErrorKind::malformed: return PyExc_ValueError;
    case api::ErrorKind::not_found: return PyExc_FileNotFoundError;
    case api::ErrorKind::is_directory: return PyExc_IsADirectoryError;
    case api::ErrorKind::permission: return PyExc_PermissionError;
    case api::ErrorKind::out_of_memory: return PyExc_MemoryError;
    case api::ErrorKind::io: return PyExc_OSError;
    case api::ErrorKind::internal: return PyExc_RuntimeError;
  }
  // Reached only by a value outside the enumerators.
  return PyExc_RuntimeError;
}

void raise_api_error(const api::Error& e) {
  PyErr_SetString(exception_class(e.kind()), utf8::printable(e.what(), true).c_str());
  // The constructor fetches the pending Python error, so it must be set first.
  throw pybind11::error_already_set();
}

void register_error_translator() {
  pybind11::register_exception_translator([](std::exception_ptr p) {
    try {
      // Anything but api::Error leaves the lambda, and pybind11 tries the next translator.
      if (p) std::rethrow_exception(p);
    } catch (const api::Error& e) {
      PyErr_SetString(exception_class(e.kind()), utf8::printable(e.what(), true).c_str());
    }
  });
}

}  // namespace zelta::python
