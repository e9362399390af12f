// The one translation of the api's errors into Python exceptions, by their kind, never by
// their text: bad values, usage and malformed files ValueError, not found
// FileNotFoundError, a folder IsADirectoryError, permission PermissionError, memory
// MemoryError, other system faults OSError, the program's own faults RuntimeError.
#pragma once

#include <pybind11/pybind11.h>

#include "api/error.hpp"

namespace zelta::python {

// The Python exception class of a kind (a borrowed reference).
PyObject* exception_class(api::ErrorKind kind);

// Raises e as the exception of its kind: the Python error set, then error_already_set.
// Bytes of the message that are not UTF-8 are shown as the commands show them.
[[noreturn]] void raise_api_error(const api::Error& e);

// f() with an api::Error it throws raised as its Python exception.
template <typename F>
decltype(auto) translated(const F& f) {
  try {
    return f();
  } catch (const api::Error& e) { raise_api_error(e); }
}

// Makes every api::Error that reaches the interpreter the exception of its kind.
void register_error_translator();

}  // namespace zelta::python
