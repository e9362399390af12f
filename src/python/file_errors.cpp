#include "python/file_errors.hpp"

#include "python/errors.hpp"

#include "text/utf8.hpp"

namespace zelta::python {

std::string exception_text(const std::string& text) { return utf8::printable(text, true); }

void raise_error(api::ErrorKind kind, const std::string& message, bool lookup) {
  // A lookup that finds nothing, or too much, is a KeyError; the rest by the one table.
  const bool key = lookup && (kind == api::ErrorKind::usage || kind == api::ErrorKind::not_found);
  PyObject* type = key ? PyExc_KeyError : exception_class(kind);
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
