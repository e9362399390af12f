// The exceptions of the module's readers, chosen by the kind of the refusal, never by its
// words. Kept here, for the readers alone, until the module has one translator of
// api::Error kinds for every function.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "api/error.hpp"

namespace zelta::python {

// Text for an exception: any byte that is not UTF-8 (a file's name, a name in a file) as
// its Latin-1 character, as the commands show it.
std::string exception_text(const std::string& text);

// Raises the exception of `kind` with `message`. A lookup (a component by its key) raises
// KeyError where nothing, or more than one, answers to the key.
[[noreturn]] void raise_error(api::ErrorKind kind, const std::string& message, bool lookup = false);
[[noreturn]] inline void raise_error(const api::Error& e, bool lookup = false) {
  raise_error(e.kind(), e.what(), lookup);
}

// A path argument as the package passes it (bytes, from os.fsencode).
std::string path_arg(const pybind11::bytes& path);

}  // namespace zelta::python
