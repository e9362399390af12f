// The drawing of each file kind, from the file layer's readers and, for curves and
// deviations, the property API.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/data_reading.hpp"
#include "core/properties.hpp"
#include "core/units.hpp"
#include "plots/script.hpp"

namespace zelta::plots {

using api::DataReading;

// A component to draw the correlation for.
struct CurveSource {
  CriticalParameters params;
  std::string name;          // the component's name, or empty for typed parameters
  double TM = 0;             // [K] melting point; 0 where there is none
  std::optional<double> MW;  // [g/mol] molecular weight, where there is one
};

struct PlotRequest {
  std::vector<std::string> files;
  std::optional<CurveSource> component;
  // How data files are read, and the units of curves. With --hv and a component, `mw`
  // is the molecular weight that puts the correlation's Hv into the data's unit.
  DataReading reading;
};

struct BuiltFigure {
  std::optional<Figure> figure;
  int status = 0;                  // when there is no figure
  std::string error;               // one line, when there is no figure
  std::vector<std::string> notes;  // lines for standard error beside a figure
};

BuiltFigure build_figure(const PlotRequest& request);

}  // namespace zelta::plots
