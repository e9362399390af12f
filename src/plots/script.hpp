// A drawing as panels of series of computed points, and the gnuplot script that draws
// it: the points go in as inline data blocks, so gnuplot computes nothing, and the
// ranges, ticks and margins are worked out here, so every panel of a figure stands on
// the same x extent and no axis runs past its data.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelta::plots {

enum class Format { svg, png, pdf, txt };

// A series holds its points (a curve, bars), or takes them from its panel's reader,
// which reads them from the file afresh each time they are wanted and so never holds
// the file.
struct Series {
  enum class Style { line, points, hollow_points, line_points, bars } style = Style::points;
  std::string title;
  std::vector<double> x, y;
  double width = 0;   // of each bar, in x units
  bool read = false;  // the points come from the panel's reader
  int colour = 0;     // the colour of gnuplot's line type N, in every panel; 0: by position
};

// Takes a point (x, y) of the series of that number in its panel.
using PointSink = std::function<void(std::size_t series, double x, double y)>;
// Hands every point of a file to the sink, in file order; false when the file can no
// longer be read.
using PointReader = std::function<bool(const PointSink&)>;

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
  PointReader reader;              // for the series that read their points
};

struct Figure {
  std::string about;  // the first comment line: what is drawn, from what
  std::vector<Panel> panels;
};

// Takes the next piece of a script; false stops the writing (the output failed).
using TextSink = std::function<bool(std::string_view)>;

// A script in three parts: the terminal, the data blocks, the panels. Written out it is
// the three in order; run, the data blocks travel apart. The data are written piece by
// piece, the files read again as they go, so no file is held whole.
struct Script {
  std::string head, body;
  std::function<bool(const TextSink&)> data;  // false: a file or the sink failed
  // The same data as a plain data file, and the body that draws from it as kDataFile:
  // how gnuplot is run, so that it holds no copy of the data as text.
  std::function<bool(const TextSink&)> file_data;
  std::string file_body;
  std::string error;  // when the files could not be read again: no script
  // The whole script as one text (for short figures and tests); empty after a failure.
  std::string whole() const;
};

// The name under which gnuplot reads the data file: its descriptor 3.
inline constexpr std::string_view kDataFile = "/dev/fd/3";

// The script for `format`, writing the drawing on gnuplot's standard output. In the
// text format each panel is a page of its own (80 x 24); in the others the panels stand
// one above the other on one page.
Script gnuplot_script(const Figure& figure, Format format);

// A value as the shortest text that reads back to it.
std::string number_text(double value);
void append_number(std::string& out, double value);

}  // namespace zelta::plots
