#include "plots/script.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "files/descriptor.hpp"
#include "files/file_table.hpp"
#include "files/scratch_folder.hpp"
#include "plots/axes.hpp"
#include "text/utf8.hpp"

namespace zelta::plots {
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
std::string comment(std::string_view text) { return "# " + utf8::printable(text) + '\n'; }

// The page: 800 px wide, 600 high for one panel and 300 more for each further one; the
// text format prints each panel on an 80 x 24 page of its own.
std::string terminal(Format format, std::size_t panels) {
  const std::string high = std::to_string(600 + 300 * (panels - 1));
  const std::string inches = std::to_string(6 + 3 * (panels - 1));
  switch (format) {
    case Format::svg:
      return "set terminal svg size 800," + high +
             " dynamic noenhanced font 'sans,12' background '#ffffff'\n";
    case Format::png:
      return "set terminal pngcairo size 800," + high +
             " noenhanced font 'sans,10' background '#ffffff'\n";
    case Format::pdf:
      return "set terminal pdfcairo size 8in," + inches + "in noenhanced font 'sans,10'\n";
    case Format::txt: return "set terminal dumb size 80,24 nofeed mono noenhanced\n";
  }
  return {};
}

const char* style(Series::Style s) {
  switch (s) {
    case Series::Style::line: return "with lines lw 2 lc '#303030'";
    case Series::Style::points: return "with points pt 7 ps 0.7";
    case Series::Style::hollow_points: return "with points pt 6 ps 0.9";
    case Series::Style::line_points: return "with linespoints pt 7 ps 0.7";
    case Series::Style::bars: return "with boxes fill solid 0.75 border lc 'black'";
  }
  return "with points";
}

// The plot clause of a panel's k-th reference line: black, each dashed its own way.
std::string reference_plot(const Reference& ref, std::size_t k) {
  return number_text(ref.at) + " with lines dashtype " + std::to_string(k + 2) + " lc 'black' " +
         (ref.title.empty() ? "notitle" : "title " + quoted(ref.title));
}

// The key of a panel with these entries: in its corner, or below in one row where the
// entries fit across the frame (about 7 px a character and 50 px for the sample on the
// page; a character and 8 columns in the preview), else in as many rows as they need.
// `one_row_before`: a panel before this one kept its key to one row, which gnuplot
// keeps until it is told otherwise.
std::string key(Panel::Key where, const std::vector<std::string>& entries, Format format,
                bool& one_row_before) {
  // The preview's frames are too small to spare a corner: its keys go below.
  const bool txt = format == Format::txt;
  if (txt) where = Panel::Key::below;
  const char* rows = one_row_before ? " maxrows auto\n" : "\n";
  switch (where) {
    case Panel::Key::top_left:
      one_row_before = false;
      return std::string("set key inside top left vertical Left reverse") + rows;
    case Panel::Key::bottom_left:
      one_row_before = false;
      return std::string("set key inside bottom left vertical Left reverse") + rows;
    case Panel::Key::below: break;
  }
  std::size_t widest = 0;
  for (const std::string& e : entries) widest = std::max(widest, utf8::length(e));
  const std::size_t width = entries.size() * (txt ? widest + 8 : widest * 7 + 50);
  const bool one_row = width <= (txt ? 66u : 640u);
  one_row_before = one_row_before || one_row;
  // In the preview a column more between entries, so no text meets the next sample.
  return std::string(one_row ? "set key below center vertical maxrows 1"
                             : "set key below center horizontal") +
         (txt ? " width 1" : "") + "\n";
}

// A point that can be drawn: finite, and above 0 on a logarithmic axis (a pressure of 0
// has no place there).
bool usable(const Panel& panel, double x, double y) {
  return std::isfinite(x) && std::isfinite(y) && (!panel.log_y || y > 0);
}

// What the drawable points of a series span (a bar its width, and down to 0), and how
// many there are.
struct Measure {
  Extent x, y;
  std::size_t count = 0;
  void add(const Panel& panel, const Series& s, double px, double py) {
    if (!usable(panel, px, py)) return;
    x.add(px - s.width / 2);
    x.add(px + s.width / 2);
    y.add(py);
    if (s.style == Series::Style::bars) y.add(0.0);
    ++count;
  }
};

// Every series of every panel measured: the held points, and in one reading of its
// file those a panel's reader hands over. Empty, with `error` set, when a file can no
// longer be read.
std::vector<std::vector<Measure>> measure(const std::vector<Panel>& panels, std::string& error) {
  std::vector<std::vector<Measure>> out;
  for (const Panel& panel : panels) {
    std::vector<Measure> m(panel.series.size());
    for (std::size_t k = 0; k < panel.series.size(); ++k)
      for (std::size_t i = 0; i < panel.series[k].x.size(); ++i)
        m[k].add(panel, panel.series[k], panel.series[k].x[i], panel.series[k].y[i]);
    if (panel.reader && !panel.reader([&](std::size_t k, double x, double y) {
          if (k < m.size() && panel.series[k].read) m[k].add(panel, panel.series[k], x, y);
        })) {
      error = "the file could no longer be read";
      return {};
    }
    out.push_back(std::move(m));
  }
  return out;
}

// What a panel's points and references span on each axis.
Extent x_extent(const Panel& panel, const std::vector<Measure>& m) {
  Extent e;
  for (const Measure& s : m) e.add(s.x);
  if (panel.vertical) e.add(panel.vertical->at);
  for (const auto& c : panel.categories) e.add(c.at);
  return e;
}

Extent y_extent(const Panel& panel, const std::vector<Measure>& m) {
  Extent e;
  for (const Measure& s : m) e.add(s.y);
  for (const Reference& ref : panel.horizontal)
    if (!panel.log_y || ref.at > 0) e.add(ref.at);
  return e;
}

// The name of the data block of a panel's series: $p1s2 for the second series of the
// first panel.
std::string block_name(std::size_t panel, std::size_t series) {
  return "$p" + std::to_string(panel + 1) + "s" + std::to_string(series + 1);
}

// The lines of each read series of a panel, kept apart as its reader hands the points
// over in file order, so that each series becomes a block of its own: gnuplot then
// draws a series from its own points instead of testing every point of the panel for
// each series. Held in memory up to a bound, beyond it in pieces in a scratch file, so
// that however long the file about 4 MiB is held; where no scratch file can be made or
// written, the rest stays in memory.
class SeriesLines {
 public:
  explicit SeriesLines(std::size_t series) : text_(series), pieces_(series) {}

  void add(std::size_t k, double x, double y) {
    std::string& t = text_[k];
    const std::size_t before = t.size();
    append_number(t, x);
    t += ' ';
    append_number(t, y);
    t += '\n';
    held_ += t.size() - before;
    if (t.size() >= kPiece) {
      spill(k);
    } else if (held_ >= kHeld) {
      for (std::size_t i = 0; i < text_.size(); ++i) spill(i);
    }
  }

  // Hands the lines of series k to `emit` in their order; false when `emit` fails or
  // the scratch file cannot be read back.
  bool each_piece(std::size_t k, const std::function<bool(std::string_view)>& emit) const {
    std::string buf;
    for (const Piece& piece : pieces_[k]) {
      buf.resize(piece.size);
      std::size_t got = 0;
      while (got < piece.size) {
        const ssize_t r = ::pread(scratch_.get(), buf.data() + got, piece.size - got,
                                  piece.at + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
      }
      if (!emit(buf)) return false;
    }
    return text_[k].empty() || emit(text_[k]);
  }

 private:
  static constexpr std::size_t kPiece = 65536, kHeld = std::size_t{4} << 20;
  struct Piece {
    off_t at;
    std::size_t size;
  };

  void spill(std::size_t k) {
    std::string& t = text_[k];
    if (t.empty() || broken_) return;
    if (!scratch_ && !(scratch_ = Descriptor(open_anonymous_file()))) {
      broken_ = true;
      return;
    }
    if (write_all(scratch_.get(), t) != 0) {
      broken_ = true;
      return;
    }
    pieces_[k].push_back({end_, t.size()});
    end_ += static_cast<off_t>(t.size());
    held_ -= t.size();
    t.clear();
  }

  std::vector<std::string> text_;
  std::vector<std::vector<Piece>> pieces_;
  std::size_t held_ = 0;
  Descriptor scratch_;
  off_t end_ = 0;
  bool broken_ = false;
};

// The order of the data blocks: for each panel, its held series, then those its reader
// hands over, each with a point to draw. The number of each block in that order, or
// none for a series with no block.
std::vector<std::vector<std::optional<std::size_t>>> block_numbers(
    const std::vector<Panel>& panels, const std::vector<std::vector<Measure>>& m) {
  std::vector<std::vector<std::optional<std::size_t>>> out(panels.size());
  std::size_t next = 0;
  for (std::size_t p = 0; p < panels.size(); ++p) {
    out[p].resize(panels[p].series.size());
    for (const bool read : {false, true})
      for (std::size_t k = 0; k < panels[p].series.size(); ++k)
        if (panels[p].series[k].read == read && m[p][k].count) out[p][k] = next++;
  }
  return out;
}

// Writes the data blocks through `sink` in pieces of about 64 KiB, in the order above:
// the held series, then those a panel's reader hands over, its file read once for all
// of them. Inline, as gnuplot's named data blocks; else as a plain data file whose
// blocks stand apart by two blank lines, which a plot clause takes by their number
// (gnuplot then holds no copy of the lines beside the points it draws from them).
bool write_data(const std::vector<Panel>& panels, const std::vector<std::vector<Measure>>& m,
                bool inline_blocks, const TextSink& sink) {
  std::string d;
  bool ok = true;
  auto flush = [&](bool always) {
    if (ok && (always || d.size() >= kWriteBlock)) ok = sink(d);
    if (always || d.size() >= kWriteBlock) d.clear();
  };
  bool first = true;
  auto begin_block = [&](std::size_t p, std::size_t k) {
    const Panel& panel = panels[p];
    if (inline_blocks || !first) d += inline_blocks ? "\n" : "\n\n";
    first = false;
    d += comment("Data of panel " + std::to_string(p + 1) + ": " + panel.series[k].title + " (" +
                 panel.x_label + ", " + panel.y_label + ")");
    if (inline_blocks) d += block_name(p, k) + " << EOD\n";
  };
  const std::string_view end_block = inline_blocks ? "EOD\n" : "";
  for (std::size_t p = 0; p < panels.size() && ok; ++p) {
    const Panel& panel = panels[p];
    bool reads = false;
    for (std::size_t k = 0; k < panel.series.size(); ++k) {
      const Series& series = panel.series[k];
      if (m[p][k].count == 0) continue;
      if (series.read) {
        reads = true;
        continue;
      }
      begin_block(p, k);
      for (std::size_t i = 0; i < series.x.size(); ++i) {
        if (!usable(panel, series.x[i], series.y[i])) continue;
        append_number(d, series.x[i]);
        d += ' ';
        append_number(d, series.y[i]);
        d += '\n';
        flush(false);
      }
      d += end_block;
    }
    if (!reads) continue;
    SeriesLines lines(panel.series.size());
    const bool read = panel.reader([&](std::size_t k, double x, double y) {
      if (k < panel.series.size() && panel.series[k].read && usable(panel, x, y))
        lines.add(k, x, y);
    });
    if (!read) return false;
    for (std::size_t k = 0; k < panel.series.size() && ok; ++k) {
      if (!panel.series[k].read || m[p][k].count == 0) continue;
      begin_block(p, k);
      const bool copied = lines.each_piece(k, [&](std::string_view piece) {
        d.append(piece);
        flush(false);
        return ok;
      });
      if (!copied) return false;
      d += end_block;
    }
  }
  flush(true);
  return ok;
}

std::string log_ticks_line(const char* axis, double lo, double hi, Format format) {
  std::string ticks;
  for (const Tick& t : log_ticks(lo, hi, format == Format::txt))
    ticks += (ticks.empty() ? "" : ", ") + quoted(t.label) + " " + number_text(t.at) +
             (t.minor ? " 1" : "");
  return std::string("set ") + axis + "tics (" + ticks + ")\n";
}

std::string range_line(const char* axis, std::pair<double, double> r) {
  return std::string("set ") + axis + "range [" + number_text(r.first) + ":" +
         number_text(r.second) + "]\n";
}

// The left and right edges of every frame, as a fraction of the page: the same for all
// panels, so one x value stands at one place whatever the y labels' widths.
std::string margins(Format format) {
  return format == Format::txt ? "set lmargin at screen 0.15\nset rmargin at screen 0.97\n"
                               : "set lmargin at screen 0.13\nset rmargin at screen 0.96\n";
}

std::string x_ticks(const Panel& panel, Format format) {
  if (panel.categories.empty()) return "set xtics autofreq norotate\n";
  // As many labels as fit across: on the page about 46 upright (turned when more than
  // 12), in the preview one per 8 columns.
  const std::size_t n = panel.categories.size();
  const std::size_t fit = format == Format::txt ? 8 : 46;
  const std::size_t every = (n + fit - 1) / fit;
  std::string ticks;
  for (std::size_t i = 0; i < n; ++i) {
    const bool last = i + 1 == n;  // the group of all sets keeps its label
    ticks += (i ? ", " : "") + quoted(i % every == 0 || last ? panel.categories[i].label : "") +
             " " + number_text(panel.categories[i].at);
  }
  const bool turned = format != Format::txt && n > 12;
  return std::string("set xtics (") + ticks + ")" + (turned ? " rotate by 90 right" : " norotate") +
         "\n";
}

// A reference at a value that is not a number (a field of asterisks in the file) is
// left out, and the script says so: gnuplot would refuse the whole script over it.
void finite_only(Panel& panel) {
  std::erase_if(panel.horizontal, [&panel](const Reference& ref) {
    if (std::isfinite(ref.at)) return false;
    panel.notes.push_back(ref.title + ": not a number in the file, so not drawn");
    return true;
  });
  if (panel.vertical && !std::isfinite(panel.vertical->at)) {
    panel.notes.push_back(panel.vertical->title + ": not a number in the file, so not drawn");
    panel.vertical.reset();
  }
}

}  // namespace

void append_number(std::string& out, double value) {
  char buf[32];
  const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value);
  if (error == std::errc())
    out.append(buf, end);
  else
    out += "NaN";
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
  s += terminal(format, format == Format::txt ? 1 : figure.panels.size());
  s += "set encoding utf8\n";

  auto panels = std::make_shared<std::vector<Panel>>(figure.panels);
  for (Panel& panel : *panels) finite_only(panel);
  auto measures =
      std::make_shared<std::vector<std::vector<Measure>>>(measure(*panels, script.error));
  if (!script.error.empty()) return script;
  script.data = [panels, measures](const TextSink& sink) {
    return write_data(*panels, *measures, true, sink);
  };
  script.file_data = [panels, measures](const TextSink& sink) {
    return write_data(*panels, *measures, false, sink);
  };
  const auto numbers = block_numbers(*panels, *measures);
  // Where a plot clause takes its points, marked in the body until the two forms are
  // made from it: a control character, which no text of the script can hold.
  std::vector<std::pair<std::string, std::string>> sources;
  auto source = [&](std::size_t p, std::size_t k) {
    sources.push_back({block_name(p, k), "'" + std::string(kDataFile) + "' index " +
                                             std::to_string(numbers[p][k].value_or(0))});
    return "\x01" + std::to_string(sources.size() - 1) + "\x02";
  };
  const std::vector<std::vector<Measure>>& m = *measures;

  // One x range for the panels of one x quantity, so their frames match point for point.
  std::vector<Extent> x_of(panels->size());
  for (std::size_t p = 0; p < panels->size(); ++p)
    for (std::size_t q = 0; q < panels->size(); ++q)
      if ((*panels)[q].x_label == (*panels)[p].x_label) x_of[p].add(x_extent((*panels)[q], m[q]));

  std::string& b = script.body;
  const bool multi = panels->size() > 1 && format != Format::txt;
  bool one_row_before = false;
  if (multi) b += "\nset multiplot layout " + std::to_string(panels->size()) + ",1\n";
  for (std::size_t p = 0; p < panels->size(); ++p) {
    const Panel& panel = (*panels)[p];
    b += '\n';
    b += comment("Panel " + std::to_string(p + 1) + ": " + panel.y_label + " against " +
                 panel.x_label);
    for (const std::string& note : panel.notes) b += comment(note);
    b += "set title " + quoted(panel.title) + (format == Format::txt ? " offset 0,1" : "") + "\n";
    b += "set xlabel " + quoted(panel.x_label) + "\n";
    if (format == Format::txt) {
      // The preview cannot turn text: the y label stands above its axis, on a line of
      // its own below the title, where no tick label can run into it.
      const auto lines = 1 + std::count(panel.title.begin(), panel.title.end(), '\n');
      b += "set ylabel ''\nset tmargin " + std::to_string(lines + 3) + "\n";
      b += "set label 3 " + quoted(panel.y_label) + " at screen 0, graph 1 offset 1,1 left\n";
    } else {
      b += "set ylabel " + quoted(panel.y_label) + "\n";
    }
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < panel.series.size(); ++k)
      if (m[p][k].count) entries.push_back(panel.series[k].title);
    if (panel.vertical) entries.push_back(panel.vertical->title);
    for (const Reference& ref : panel.horizontal)
      if (!ref.title.empty()) entries.push_back(ref.title);
    b += "set grid\n" + key(panel.key, entries, format, one_row_before);
    b += margins(format);
    std::string plots;
    for (std::size_t k = 0; k < panel.series.size(); ++k) {
      const Series& series = panel.series[k];
      if (m[p][k].count == 0) continue;
      if (!plots.empty()) plots += ", \\\n     ";
      plots += source(p, k) + " using 1:2";
      if (series.style == Series::Style::bars) plots += ":(" + number_text(series.width) + ")";
      plots += " " + std::string(style(series.style)) +
               (series.colour ? " lc " + std::to_string(series.colour) : "") + " title " +
               quoted(series.title);
    }
    const Extent y = y_extent(panel, m[p]);
    if (plots.empty() || x_of[p].empty() || y.empty()) {
      // Nothing to draw: an empty frame that says so.
      b += "unset logscale y\nset xtics autofreq norotate\nset ytics autofreq\n";
      b += "set label 1 'no points' at graph 0.5, graph 0.5 center\n";
      b += "plot [0:1] [0:1] 1/0 notitle\nunset label 1\n";
      continue;
    }
    // A bar chart keeps a bar's width clear at each end, and room for three groups
    // however few there are, so that one group's bars keep their width.
    const double mid = (x_of[p].lo + x_of[p].hi) / 2;
    const auto bars = x_of[p].hi - x_of[p].lo + 0.6 >= 3
                          ? std::pair{x_of[p].lo - 0.3, x_of[p].hi + 0.3}
                          : std::pair{mid - 1.5, mid + 1.5};
    b += range_line("x", panel.categories.empty() ? linear_range(x_of[p], 0.03) : bars);
    b += x_ticks(panel, format);
    if (panel.log_y) {
      const auto r = log_range(y);
      b += "set logscale y\n" + range_line("y", r) + log_ticks_line("y", r.first, r.second, format);
    } else {
      // Plain numbers, or all in one exponent form where they grow long.
      const auto r = linear_range(y, 0.05);
      const double big = std::max(std::fabs(r.first), std::fabs(r.second));
      b += "unset logscale y\n" + range_line("y", r) + "set ytics autofreq\n" +
           (big >= 1e5 || big < 1e-3 ? "set format y '%.1te%T'\n" : "set format y '% h'\n");
    }
    if (panel.vertical) {
      // The line in the frame, its legend in the key (a label would sit on the points).
      b += "set arrow 1 from " + number_text(panel.vertical->at) + ", graph 0 to " +
           number_text(panel.vertical->at) + ", graph 1 nohead dashtype 2 lw 2 lc 'black'\n";
      plots += ", \\\n     1/0 with lines dashtype 2 lw 2 lc 'black' title " +
               quoted(panel.vertical->title);
    }
    for (std::size_t k = 0; k < panel.horizontal.size(); ++k)
      plots += ", \\\n     " + reference_plot(panel.horizontal[k], k);
    b += "plot " + plots + "\n";
    if (panel.vertical) b += "unset arrow 1\n";
  }
  if (multi) b += "unset multiplot\n";
  // The body with its data blocks' names, and with the data file's blocks.
  std::string marked;
  marked.swap(b);
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] != '\x01') {
      b += marked[i];
      script.file_body += marked[i];
      continue;
    }
    const std::size_t end = marked.find('\x02', i);
    const auto& [name, in_file] = sources[std::stoul(marked.substr(i + 1, end - i - 1))];
    b += name;
    script.file_body += in_file;
    i = end;
  }
  return script;
}

std::string Script::whole() const {
  if (!data) return {};
  std::string text = head;
  if (!data([&text](std::string_view piece) {
        text += piece;
        return true;
      }))
    return {};
  return text + body;
}

}  // namespace zelta::plots
