// zelta plot run in-process, and readers of what gnuplot made of its script.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "session_harness.hpp"

namespace zelta::testing {

struct PlotRun {
  int status;
  std::string out, err;
};

PlotRun plot(std::vector<std::string> args);

// A fixture copied into the working folder, so that the scripts name it plainly.
void copy_in(const WorkDir& dir, const std::filesystem::path& from, const std::string& name);

// A minimal XML reader: tags nest and close, attributes are quoted. Returns the start
// tags, or an empty list after a failure.
std::vector<std::string> xml_elements(const std::string& text);

// The character data of every <text> element of an SVG, entities resolved, in order.
std::vector<std::string> svg_texts(const std::string& svg);

// The x y pairs of the script's data block $NAME ($pNsK: series K of panel N).
std::vector<std::pair<double, double>> data_block(const std::string& script,
                                                  const std::string& name);

}  // namespace zelta::testing
