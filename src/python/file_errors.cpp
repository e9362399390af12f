#include "python/file_errors.hpp"

#include "text/utf8.hpp"

namespace zelta::python {

std::string exception_text(const std::string& text) { return utf8::printable(text, true); }

void raise_error(api::ErrorKind kind, const std::string& message, bool lookup) {
  PyObject* type = PyExc_OSError;
  switch (kind) {
    case api::ErrorKind::bad_value:
    case api::ErrorKind::malformed: type = PyExc_ValueError; break;
    case api::ErrorKind::usage: type = lookup ? PyExc_KeyError : PyExc_ValueError; break;
    case api::ErrorKind::not_found: type = lookup ? PyExc_KeyError : PyExc_FileNotFoundError; break;
    case api::ErrorKind::is_directory: type = PyExc_IsADirectoryError; break;
    case api::ErrorKind::permission: type = PyExc_PermissionError; break;
    case api::ErrorKind::io: type = PyExc_OSError; break;
    case api::ErrorKind::out_of_memory: type = PyExc_MemoryError; break;
    case api::ErrorKind::internal: type = PyExc_RuntimeError; break;
  }
  PyErr_SetString(type, exception_text(message).c_str());
  throw pybind11::error_already_set();
}

std::string path_arg(const pybind11::bytes& path) {
  std::string text = path;
  if (text.find('\0') != std::string::npos)
    raise_error(api::ErrorKind::bad_value, "path: a file name holds no NUL character");
  return text;
}

}  // namespace zelta::python
