// A drawing as panels of series of computed points, and the gnuplot script that draws
// it: the points go in as inline data blocks, so gnuplot computes nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta::commands {

enum class Format { svg, png, pdf, txt };

struct Series {
  enum class Style { line, points, hollow_points, line_points } style = Style::points;
  std::string title;
  std::vector<double> x, y;
};

// A horizontal or vertical reference line at a value, with its legend.
struct Reference {
  std::string title;
  double at = 0;
};

struct Panel {
  std::string title, x_label, y_label;
  bool log_y = false;
  std::vector<Series> series;
  std::vector<Reference> horizontal;  // drawn dashed across the panel (the zero line)
  std::optional<Reference> vertical;  // a marked x value (the chosen Tc)
};

struct Figure {
  std::string about;  // the first comment line: what is drawn, from what
  std::vector<Panel> panels;
};

// A script in three parts: the terminal, the data blocks, the panels. Written out it is
// the three in order; run, the data blocks travel on a pipe of their own.
struct Script {
  std::string head, data, body;
  std::string whole() const { return head + data + body; }
};

// The script for `format`, writing the drawing on gnuplot's standard output.
Script gnuplot_script(const Figure& figure, Format format);

// A value as the shortest text that reads back to it.
std::string number_text(double value);
void append_number(std::string& out, double value);

}  // namespace zelta::commands
