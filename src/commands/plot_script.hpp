// A drawing as panels of series of computed points, and the gnuplot script that draws
// it: the points go in as inline data blocks, so gnuplot computes nothing, and the
// ranges, ticks and margins are worked out here, so every panel of a figure stands on
// the same x extent and no axis runs past its data.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelta::commands {

enum class Format { svg, png, pdf, txt };

struct Series {
  enum class Style { line, points, hollow_points, line_points, bars } style = Style::points;
  std::string title;
  std::vector<double> x, y;
  double width = 0;  // of each bar, in x units
};

// A horizontal or vertical reference line at a value, with its legend.
struct Reference {
  std::string title;
  double at = 0;
};

struct Panel {
  std::string title, x_label, y_label;
  bool log_y = false;
  // Where the key stands: inside a corner the data leave empty (rising vapour
  // pressures leave the top left, falling Hv the bottom left), else in rows below.
  enum class Key { below, top_left, bottom_left } key = Key::below;
  std::vector<Series> series;
  std::vector<Reference> horizontal;  // drawn dashed across the panel; an empty title: no key
  std::optional<Reference> vertical;  // a marked x value (the chosen Tc)
  // A categorical x axis: the label of each whole x from 0 (a bar chart's groups).
  struct Category {
    std::string label;
    double at = 0;
  };
  std::vector<Category> categories;
  std::vector<std::string> notes;  // comment lines for the script: what was left out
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

// The script for `format`, writing the drawing on gnuplot's standard output. In the
// text format each panel is a page of its own (80 x 24); in the others the panels stand
// one above the other on one page.
Script gnuplot_script(const Figure& figure, Format format);

// A value as the shortest text that reads back to it.
std::string number_text(double value);
void append_number(std::string& out, double value);

}  // namespace zelta::commands
