#include "commands/plot_script.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/utf8.hpp"

namespace zelta::commands {
namespace {

// A gnuplot string expression that gives `text` back whatever it holds: single-quoted
// pieces, in which nothing is expanded (no backquote command, no macro), joined by "'"
// for each quote (gnuplot 5.4 reads a leading '' as an empty string, so doubling it
// fails), and "\n" for each line end. The text is made valid UTF-8 without control
// characters first, so nothing from a file can end the command it stands in.
std::string quoted(std::string_view text) {
  const std::string clean = utf8::printable(text, true);
  std::string out = "'";
  for (const char c : clean) {
    if (c == '\n' || c == '\'') {
      out += c == '\n' ? "'.\"\\n\".'" : "'.\"'\".'";
      continue;
    }
    out += c;
  }
  out += '\'';
  // Drop the empty pieces the joins leave at the ends; one empty string stays.
  while (out.size() > 2 && out.compare(0, 3, "''.") == 0) out.erase(0, 3);
  while (out.size() > 2 && out.compare(out.size() - 3, 3, ".''") == 0) out.erase(out.size() - 3);
  return out;
}

// One line of comment text: no line end may leave the comment.
std::string comment(std::string_view text) {
  return "# " + utf8::printable(text) + '\n';
}

std::string terminal(Format format, std::size_t panels) {
  const bool two = panels > 1;
  switch (format) {
    case Format::svg:
      return std::string("set terminal svg size 800,") + (two ? "900" : "600") +
             " dynamic noenhanced font 'sans,12' background '#ffffff'\n";
    case Format::png:
      return std::string("set terminal pngcairo size 800,") + (two ? "900" : "600") +
             " noenhanced font 'sans,10' background '#ffffff'\n";
    case Format::pdf:
      return std::string("set terminal pdfcairo size 8in,") + (two ? "9in" : "6in") +
             " noenhanced font 'sans,10'\n";
    case Format::txt:
      return "set terminal dumb size 80,24 nofeed mono noenhanced\n";
  }
  return {};
}

const char* style(Series::Style s) {
  switch (s) {
    case Series::Style::line: return "with lines lw 2";
    case Series::Style::points: return "with points pt 7 ps 0.7";
    case Series::Style::hollow_points: return "with points pt 6 ps 0.9";
    case Series::Style::line_points: return "with linespoints pt 7 ps 0.7";
  }
  return "with points";
}

// The plot clause of a panel's k-th reference line: black, each dashed its own way.
std::string reference_plot(const Reference& ref, std::size_t k) {
  return number_text(ref.at) + " with lines dashtype " + std::to_string(k + 2) +
         " lc 'black' title " + quoted(ref.title);
}

// A point that can be drawn: finite, and above 0 on a logarithmic axis (a pressure of 0
// has no place there).
bool usable(const Panel& panel, double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && (!panel.log_y || y > 0);
}

bool drawable(const Panel& panel, const Series& s) {
  for (std::size_t i = 0; i < s.x.size(); ++i)
    if (usable(panel, s.x[i], s.y[i])) return true;
  return false;
}

// Autoscaled axes, except one whose values are all equal (one grid point, one set),
// which gnuplot would widen with a warning: it gets a range around the value.
std::string ranges(const Panel& panel) {
  double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
  for (const Series& series : panel.series)
    for (std::size_t i = 0; i < series.x.size(); ++i) {
      if (!usable(panel, series.x[i], series.y[i])) continue;
      const double v[2] = {series.x[i], series.y[i]};
      for (int a = 0; a < 2; ++a) {
        lo[a] = std::min(lo[a], v[a]);
        hi[a] = std::max(hi[a], v[a]);
      }
    }
  for (const Reference& ref : panel.horizontal) {
    lo[1] = std::min(lo[1], ref.at);
    hi[1] = std::max(hi[1], ref.at);
  }
  std::string out;
  for (int a = 0; a < 2; ++a) {
    const char* axis = a == 0 ? "x" : "y";
    if (lo[a] == hi[a]) {
      const double half =
          a == 1 && panel.log_y ? std::fabs(lo[a]) * 0.5 : std::max(std::fabs(lo[a]) * 0.01, 1.0);
      // Near the largest double the range stops there rather than at infinity.
      const double big = std::numeric_limits<double>::max();
      out += std::string("set ") + axis + "range [" +
             number_text(std::max(lo[a] - half, -big)) + ":" +
             number_text(std::min(lo[a] + half, big)) + "]\n";
    } else {
      out += std::string("set autoscale ") + axis + "\n";
    }
  }
  return out;
}

}  // namespace

void append_number(std::string& out, double value) {
  char buf[32];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value);
  if (error == std::errc()) out.append(buf, end);
  else out += "NaN";
}

std::string number_text(double value) {
  std::string out;
  append_number(out, value);
  return out;
}

Script gnuplot_script(const Figure& figure, Format format) {
  Script script;
  std::string& s = script.head;
  s += comment(figure.about);
  s += "# Made by zelta plot: every point below was computed by zelta. To restyle, edit\n"
       "# this script and run:  gnuplot SCRIPT > DRAWING\n";
  s += terminal(format, figure.panels.size());
  s += "set encoding utf8\n";

  // The data, one block per series.
  std::string& d = script.data;
  for (std::size_t p = 0; p < figure.panels.size(); ++p) {
    const Panel& panel = figure.panels[p];
    for (std::size_t k = 0; k < panel.series.size(); ++k) {
      const Series& series = panel.series[k];
      if (!drawable(panel, series)) continue;
      d += '\n';
      d += comment("Data of panel " + std::to_string(p + 1) + ": " + series.title + " (" +
                   panel.x_label + ", " + panel.y_label + ")");
      d += "$p" + std::to_string(p + 1) + "s" + std::to_string(k + 1) + " << EOD\n";
      for (std::size_t i = 0; i < series.x.size(); ++i) {
        if (!usable(panel, series.x[i], series.y[i])) continue;
        append_number(d, series.x[i]);
        d += ' ';
        append_number(d, series.y[i]);
        d += '\n';
      }
      d += "EOD\n";
    }
  }

  std::string& b = script.body;
  // A reference at a value that is not a number (a field of asterisks in the file) is
  // left out: gnuplot would refuse the whole script over it.
  auto finite_only = [&b](std::vector<Reference>& refs) {
    std::erase_if(refs, [&b](const Reference& ref) {
      if (std::isfinite(ref.at)) return false;
      b += comment(ref.title + ": not a number in the file, so not drawn");
      return true;
    });
  };
  const bool multi = figure.panels.size() > 1;
  if (multi) b += "\nset multiplot layout " + std::to_string(figure.panels.size()) + ",1\n";
  for (std::size_t p = 0; p < figure.panels.size(); ++p) {
    Panel panel = figure.panels[p];
    b += '\n';
    b += comment("Panel " + std::to_string(p + 1) + ": " + panel.y_label + " against " +
                 panel.x_label);
    finite_only(panel.horizontal);
    if (panel.vertical) {
      std::vector<Reference> one = {*panel.vertical};
      finite_only(one);
      if (one.empty()) panel.vertical.reset();
    }
    b += "set title " + quoted(panel.title) + "\n";
    b += "set xlabel " + quoted(panel.x_label) + "\n";
    b += "set ylabel " + quoted(panel.y_label) + "\n";
    b += "set grid\nset key outside right top\n";
    // Points at the ends of the data stay off the frame.
    b += "set offsets graph 0.03, graph 0.03, graph 0.05, graph 0.05\n";
    std::string plots;
    for (std::size_t k = 0; k < panel.series.size(); ++k) {
      const Series& series = panel.series[k];
      if (!drawable(panel, series)) continue;
      if (!plots.empty()) plots += ", \\\n     ";
      plots += "$p" + std::to_string(p + 1) + "s" + std::to_string(k + 1) + " using 1:2 " +
               style(series.style) + " title " + quoted(series.title);
    }
    if (plots.empty() && !panel.horizontal.empty()) {
      // Reference lines alone (the figures of all sets, no set of its own): across a
      // frame without an x scale.
      b += "unset logscale y\nset format y\nset xrange [0:1]\nset autoscale y\nunset xtics\n";
      for (std::size_t k = 0; k < panel.horizontal.size(); ++k)
        plots += std::string(k ? ", \\\n     " : "") + reference_plot(panel.horizontal[k], k);
      b += "plot " + plots + "\nset xtics\n";
      continue;
    }
    if (plots.empty()) {
      // Nothing to draw: an empty frame that says so.
      b += "unset logscale y\nset label 1 'no points' at graph 0.5, graph 0.5 center\n";
      b += "plot [0:1] [0:1] 1/0 notitle\nunset label 1\n";
      continue;
    }
    b += panel.log_y ? "set logscale y\nset format y '%g'\n" : "unset logscale y\nset format y\n";
    b += ranges(panel);
    if (panel.vertical) {
      b += "set arrow 1 from " + number_text(panel.vertical->at) + ", graph 0 to " +
           number_text(panel.vertical->at) + ", graph 1 nohead dashtype 2 lw 2 lc 'black'\n";
      b += "set label 2 " + quoted(panel.vertical->title) + " at " +
           number_text(panel.vertical->at) + ", graph 1 offset 1,-1 left\n";
    }
    for (std::size_t k = 0; k < panel.horizontal.size(); ++k)
      plots += ", \\\n     " + reference_plot(panel.horizontal[k], k);
    b += "plot " + plots + "\n";
    if (panel.vertical) b += "unset arrow 1\nunset label 2\n";
  }
  if (multi) b += "unset multiplot\n";
  return script;
}

}  // namespace zelta::commands
