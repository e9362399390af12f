/*
 * Turns a PlotRequest into a Figure: panels of named series with their labels and reference lines,
 * as plain numbers, with nothing drawn here. build_figure reads the files through a Rows sink,
 * lets the kind of the first one choose a builder, and returns failures as a status and a text
 * instead of printing them. Without files it goes straight to the component's curve. The
 * correlation is worked out in K and torr, and values are converted to the units drawn only when
 * they enter a series.
 */
#include "commands/plot_figures.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "core/status.hpp"
#include "core/deviation.hpp"
#include "core/units.hpp"
#include "files/written_file.hpp"

namespace zelta::commands {
namespace {

using Style = Series::Style;

// Steps, not points: both ends are computed, so a full curve has 201 points.
constexpr int kCurvePoints = 200;

// Every row of a file, as values.
class Rows : public RowSink {
 public:
  struct Row {
    // Cells by position; what a column means depends on the kind of file, and the builders below
    // pick them by number. A short row leaves zeros in the rest, and cells past the seventh are
    // dropped.
    std::array<double, 7> v{};
    // Counted from 0 for a grid line, -1 for a point.
    int grid = -1;
  };
  void point(std::span<const Cell> cells, int) override { add(points, cells, -1); }
  void grid_line(int grid, std::span<const Cell> cells, int) override {
    add(grids, cells, grid);
  }
  std::vector<Row> points, grids;

 private:
  static void add(std::vector<Row>& to, std::span<const Cell> cells, int grid) {
    Row row;
    for (std::size_t i = 0; i < cells.size() && i < row.v.size(); ++i) row.v[i] = cells[i].value;
    row.grid = grid;
    to.push_back(row);
  }
};

// Five significant digits, for titles.
std::string short_number(double value) {
  // With five digits, 647.096 gives "647.1" and 28000 stays "28000", but 165467 gives
  // "1.6547e+05", since the general format turns to an exponent from 100000 on.
  if (!std::isfinite(value)) return "?";
  char buf[32];
  // to_chars writes no terminating null, so the string is made from the two pointers. Unlike
  // printf it ignores the locale, so the decimal sign is always a point.
  const auto [end, error] =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 5);
  return error == std::errc() ? std::string(buf, end) : "?";
}

// Identifiers that are not finite share one name, and so end in one series.
std::string set_name(double id) {
  return std::isfinite(id) ? "set " + number_text(id) : "set ?";
}

// Points grouped by their set identifier, in order of first appearance.
std::vector<Series> by_set(const std::vector<Rows::Row>& rows, int x, int y, int id,
                           Style style) {
  // The map leads from a name to a place in the result, which keeps first-appearance order:
  // identifiers 3, 1, 3 give "set 3" at 0 and "set 1" at 1, and the third row joins place 0. The
  // key is the text because a NaN as a key would break the map's ordering. Places are stored, not
  // pointers, since push_back may move the series.
  std::vector<Series> out;
  std::map<std::string, std::size_t> where;
  for (const auto& row : rows) {
    const std::string name = set_name(row.v[id]);
    auto [it, fresh] = where.emplace(name, out.size());
    if (fresh) out.push_back(Series{style, name, {}, {}});
    out[it->second].x.push_back(row.v[x]);
    out[it->second].y.push_back(row.v[y]);
  }
  return out;
}

// In K and torr whatever units are drawn, because CriticalParameters are held in those.
std::string params_text(const CriticalParameters& p) {
  return "Tc = " + short_number(p.TC) + " K, Pc = " + short_number(p.PC) +
         " torr, om = " + short_number(p.OM);
}

// " torr" for "[torr]": the unit of a label, after a blank; empty for none.
std::string unit_word(std::string_view label) {
  std::string unit = tidy_label(label);
  // The size test comes first, so that front() and back() are not called on an empty string.
  // "[torr]" is cut to "torr", and "[]" to nothing, which then gets no blank either.
  if (unit.size() >= 2 && unit.front() == '[' && unit.back() == ']')
    unit = unit.substr(1, unit.size() - 2);
  return unit.empty() ? unit : " " + unit;
}

std::string t_axis(TemperatureUnit t_unit) { return "t " + std::string(unit_row(t_unit).label); }
std::string p_axis(PressureUnit p_unit) { return "P " + tidy_label(unit_row(p_unit).label); }

// The correlation's VP curve from T0 to T1 [K], in the request's units; temperatures
// above Tc have no vapour pressure and are left out.
Series vp_curve(const CurveSource& c, double T0, double T1, TemperatureUnit t_unit,
                PressureUnit p_unit) {
  Series s{Style::line, c.name.empty() ? "correlation" : c.name + " (correlation)", {}, {}};
  // Caps the upper end, so that data reaching past Tc still get a curve up to Tc, with the steps
  // spread over the range that has one. From 300 K to 400 K a step is 0.5 K.
  T1 = std::min(T1, c.params.TC);
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double T = T0 + (T1 - T0) * i / kCurvePoints;
    // The negated test drops a NaN as well as temperatures at or below zero. The second test is
    // needed despite the cap: T0 may lie above Tc, and rounding may carry the last step just past
    // it.
    if (!(T > 0) || T > c.params.TC) continue;
    s.x.push_back(TKTOU(t_unit, T));
    s.y.push_back(PTRTOU(p_unit, vapour_pressure(c.params, T)));
  }
  return s;
}

std::string axis_label(std::string_view name, const std::string& label) {
  return label.empty() ? std::string(name) : std::string(name) + " " + tidy_label(label);
}

// Leaves the figure unset, so a caller has to look at the status before using it.
BuiltFigure failed(int status, std::string error) {
  BuiltFigure b;
  b.status = status;
  b.error = std::move(error);
  return b;
}

// One file as read: the rows arrive through the sink during reading, the info is copied in once
// the reading has succeeded.
struct Read {
  FileInfo info;
  Rows rows;
};

// One series per file, the second column against the first; the labels of the axes are those of
// the first file. A single file's description becomes the title, while with several the title is
// general and the descriptions, or else the file names, tell the series apart.
Figure tables(const std::vector<Read>& reads, const std::vector<std::string>& names) {
  const FileInfo& first = reads[0].info;
  const bool vp = first.kind == FileKind::vp_table;
  Panel panel;
  panel.x_label = axis_label("t", first.t_label);
  panel.y_label = axis_label(vp ? "Pres" : "Hv", first.value_label);
  panel.log_y = vp;
  panel.title = reads.size() == 1 ? first.description
                                  : (vp ? "Vapour pressure" : "Heat of vaporisation");
  for (std::size_t i = 0; i < reads.size(); ++i) {
    Series s{Style::line_points,
             reads[i].info.description.empty() ? names[i] : reads[i].info.description, {}, {}};
    for (const auto& row : reads[i].rows.points) {
      s.x.push_back(row.v[0]);
      s.y.push_back(row.v[1]);
    }
    panel.series.push_back(std::move(s));
  }
  return Figure{std::string(vp ? "VP" : "Hv") + " table" + (reads.size() > 1 ? "s" : "") +
                    " against temperature",
                {std::move(panel)}};
}

Figure deviations(const Read& r) {
  const FileInfo& info = r.info;
  const bool vp = info.kind == FileKind::vp_deviation;
  Panel panel;
  panel.x_label = axis_label("t", info.t_label);
  // A relative deviation is a percentage and needs no unit; an absolute one carries the unit of
  // the file's values.
  panel.y_label = info.relative ? "100(Calc-Exp)/Exp [%]"
                                : axis_label(vp ? "Pcalc-Pexp" : "Hvcal-Hvexp", info.value_label);
  panel.title = info.description;
  if (info.statistics && info.statistics->RMS.present())
    panel.title += (panel.title.empty() ? "" : "\n") + std::string("RMS ") +
                   short_number(info.statistics->RMS.value) + ", AAD " +
                   short_number(info.statistics->AAD.value) + ", BIAS " +
                   short_number(info.statistics->BIAS.value);
  panel.series = by_set(r.rows.points, 0, 1, 2, Style::points);
  panel.horizontal.push_back({"zero", 0});
  return Figure{std::string(vp ? "VP" : "Hv") + " deviations against temperature",
                {std::move(panel)}};
}

Figure statistics(const Read& r) {
  // Relies on the reader having set the statistics, as there is no test here; build_figure calls
  // this for files of the statistics kind alone.
  const Statistics& st = *r.info.statistics;
  Panel panel;
  panel.title = r.info.description;
  panel.x_label = "set identifier";
  panel.y_label = "AAD and BIAS";
  // AAD and BIAS of a set share one x, so the hollow marks are what tells the two apart.
  Series aad{Style::points, "AAD", {}, {}}, bias{Style::hollow_points, "BIAS", {}, {}};
  for (const auto& set : st.sets) {
    aad.x.push_back(set.id.value);
    aad.y.push_back(set.AAD.value);
    bias.x.push_back(set.id.value);
    bias.y.push_back(set.BIAS.value);
  }
  panel.series = {aad, bias};
  if (st.AAD.present()) panel.horizontal.push_back({"AAD, all sets", st.AAD.value});
  if (st.BIAS.present()) panel.horizontal.push_back({"BIAS, all sets", st.BIAS.value});
  return Figure{"per-set AAD and BIAS of a statistics file", {std::move(panel)}};
}

Figure fit_report(const Read& r) {
  const FileInfo& info = r.info;
  Figure f{"fit report: RMS1P against Tc per grid, and % Pdev against temperature", {}};
  Panel grids;
  grids.title = info.description;
  grids.x_label = "Tc [K]";
  grids.y_label = "RMS1P [%]";
  // Goes by the number of grids in the file's info, so a grid without rows still has its place in
  // the legend. Rows count grids from 0, the legend from 1.
  for (int g = 0; g < info.grids; ++g) {
    Series s{Style::line_points, "grid " + std::to_string(g + 1), {}, {}};
    for (const auto& row : r.rows.grids)
      if (row.grid == g) {
        s.x.push_back(row.v[0]);
        s.y.push_back(row.v[3]);
      }
    grids.series.push_back(std::move(s));
  }
  // Uses the file's own text for Tc, which short_number would cut to five digits; the value only
  // places the line.
  if (info.fit.Tc.present())
    grids.vertical = Reference{"chosen Tc = " + info.fit.Tc.text + " K", info.fit.Tc.value};
  f.panels.push_back(std::move(grids));
  // Without a chosen fit there are no parameters to title the second panel with, so the report
  // ends with the grids.
  if (!info.fit.present) return f;

  Panel dev;
  dev.title = "% Pdev at Tc = " + short_number(info.fit.Tc.value) + " K, Pc = " +
              short_number(info.fit.Pc.value) + unit_word(info.value_label) +
              ", om = " + short_number(info.fit.om.value);
  dev.x_label = axis_label("T", info.t_label);
  dev.y_label = "% Pdev";
  Series weighted{Style::points, "weight 1", {}, {}}, unweighted{Style::hollow_points,
                                                                  "weight 0", {}, {}};
  for (const auto& row : r.rows.points) {
    // Exactly 0 is unweighted, and any other weight goes with "weight 1". A row of fewer than six
    // cells holds 0 here and so counts as unweighted.
    Series& s = row.v[5] == 0 ? unweighted : weighted;
    s.x.push_back(row.v[0]);
    s.y.push_back(row.v[4]);
  }
  dev.series = {weighted, unweighted};
  dev.horizontal.push_back({"zero", 0});
  f.panels.push_back(std::move(dev));
  return f;
}

Figure data_file(const Read& r, const PlotRequest& q, std::vector<std::string>& notes) {
  Panel vp;
  vp.title = r.info.description;
  vp.x_label = t_axis(q.reading.t_unit);
  vp.y_label = p_axis(q.reading.p_unit);
  vp.log_y = true;
  vp.series = by_set(r.rows.points, 0, 1, 2, Style::points);
  Figure f{"vapour pressures of a data file against temperature", {}};
  if (!q.component) {
    f.panels.push_back(std::move(vp));
    return f;
  }
  const CurveSource& c = *q.component;
  // Starting the wrong way round makes the first finite temperature set both ends. If there is
  // none, lo stays above hi and no curve is added.
  double lo = INFINITY, hi = -INFINITY;
  for (const auto& row : r.rows.points) {
    const double T = TUTOK(q.reading.t_unit, row.v[0]);
    if (!std::isfinite(T)) continue;
    lo = std::min(lo, T);
    hi = std::max(hi, T);
  }
  if (lo <= hi) vp.series.push_back(vp_curve(c, lo, hi, q.reading.t_unit, q.reading.p_unit));
  vp.title += (vp.title.empty() ? "" : "\n") + params_text(c.params);
  f.about = "vapour pressures of a data file and the correlation's curve, with deviations";

  // What a VP deviation file of these data would hold for each point.
  Panel dev;
  dev.title = "deviations from the correlation";
  dev.x_label = vp.x_label;
  dev.y_label = "100(Calc-Exp)/Exp [%]";
  std::vector<Rows::Row> rows;
  int above = 0;
  for (const auto& row : r.rows.points) {
    const double T = TUTOK(q.reading.t_unit, row.v[0]);
    // Negated so that a temperature that is NaN is left out too, instead of reaching the
    // correlation.
    if (!(T <= c.params.TC)) {
      ++above;
      continue;
    }
    // A copy, so that the temperature stays in the unit drawn and the set identifier stays in its
    // column for by_set; only the pressure gives way to the deviation. The measured pressure is
    // converted to torr first, to match the computed one.
    Rows::Row d = row;
    d.v[1] = relative_deviation(vapour_pressure(c.params, T), PUTOTR(q.reading.p_unit, row.v[1]));
    rows.push_back(d);
  }
  if (above)
    notes.push_back(std::to_string(above) + " point" + (above > 1 ? "s" : "") +
                    " above Tc have no deviation");
  dev.series = by_set(rows, 0, 1, 2, Style::points);
  dev.horizontal.push_back({"zero", 0});
  // Moved no earlier than this, because the deviation panel copies the x label from vp.
  f.panels.push_back(std::move(vp));
  f.panels.push_back(std::move(dev));
  return f;
}

Figure component_curve(const PlotRequest& q) {
  const CurveSource& c = *q.component;
  // A melting point counts only between 0 and Tc; otherwise, as when it is 0 for none, a Tc of 500
  // K starts the curve at 200 K. The description below repeats this test and must change with it.
  const double T0 = c.TM > 0 && c.TM < c.params.TC ? c.TM : 0.4 * c.params.TC;
  Panel panel;
  panel.title = (c.name.empty() ? std::string() : c.name + ": ") + params_text(c.params);
  panel.x_label = t_axis(q.reading.t_unit);
  panel.y_label = p_axis(q.reading.p_unit);
  panel.log_y = true;
  panel.series.push_back(vp_curve(c, T0, c.params.TC, q.reading.t_unit, q.reading.p_unit));
  return Figure{"the correlation's VP curve from " +
                    std::string(c.TM > 0 && c.TM < c.params.TC ? "the melting point" : "0.4 Tc") +
                    " to Tc",
                {std::move(panel)}};
}

}  // namespace

BuiltFigure build_figure(const PlotRequest& q) {
  // component_curve dereferences the component without a test, so a request without files must
  // bring one; plot_command refuses a request with neither.
  if (q.files.empty()) {
    if (q.reading.hv) return failed(kStatusUsage, "--hv is for data files; none given");
    BuiltFigure b;
    b.figure = component_curve(q);
    return b;
  }
  // Sized before reading, so each sink stays in place while its file is read into it.
  std::vector<Read> reads(q.files.size());
  for (std::size_t i = 0; i < q.files.size(); ++i) {
    const ReadResult result = read_written_file(q.files[i], reads[i].rows);
    if (!result.info) return failed(kStatusFile, failure_message(q.files[i], result.failure));
    reads[i].info = *result.info;
  }
  const FileKind kind = reads[0].info.kind;
  if (q.reading.hv && kind != FileKind::data_file)
    return failed(kStatusUsage, "--hv is for data files; " + q.files[0] + " is a " +
                                    std::string(kind_name(kind)));
  if (q.reading.hv) return failed(kStatusUsage, "Hv data files are not drawn yet");
  // Starts at the second file: with a single one there is no turn, so a kind that cannot be
  // overlaid is still drawn alone. This is also why the builders for the other kinds can take
  // reads[0] and ignore the rest.
  for (std::size_t i = 1; i < reads.size(); ++i)
    if (reads[i].info.kind != kind || (kind != FileKind::vp_table && kind != FileKind::hv_table))
      return failed(kStatusUsage, "several files overlay only when all are VP tables or all Hv "
                            "tables; " + q.files[i] + " is a " +
                            std::string(kind_name(reads[i].info.kind)) + ", " + q.files[0] +
                            " a " + std::string(kind_name(kind)));
  if (q.component && kind != FileKind::data_file)
    return failed(kStatusUsage, "a component's curve goes with a data file or with no file; " +
                              q.files[0] + " is a " + std::string(kind_name(kind)));
  BuiltFigure b;
  // A new FileKind needs a case here that sets the figure or returns, because the figure is
  // dereferenced right after the switch.
  switch (kind) {
    case FileKind::vp_table:
    case FileKind::hv_table: b.figure = tables(reads, q.files); break;
    case FileKind::vp_deviation:
    case FileKind::hv_deviation: b.figure = deviations(reads[0]); break;
    case FileKind::statistics: b.figure = statistics(reads[0]); break;
    case FileKind::fit_report: b.figure = fit_report(reads[0]); break;
    case FileKind::data_file: b.figure = data_file(reads[0], q, b.notes); break;
    case FileKind::zelta_dat:
      return failed(kStatusUsage, q.files[0] + " is ZELTA.DAT, which has no curve of its own; "
                            "draw a component with --component N");
  }
  b.figure->about += ", from " + q.files[0] + (q.files.size() > 1 ? " and others" : "");
  return b;
}

}  // namespace zelta::commands
