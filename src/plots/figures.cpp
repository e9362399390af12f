#include "plots/figures.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "api/data_reading.hpp"
#include "api/units.hpp"
#include "core/deviation.hpp"
#include "core/status.hpp"
#include "core/units.hpp"
#include "files/written_file.hpp"
#include "formats/table_format.hpp"
#include "plots/labels.hpp"
#include "plots/rows.hpp"

namespace zelta::plots {
namespace {

using api::named_units_conflict;

using Style = Series::Style;

constexpr int kCurvePoints = 200;

// One series per set of a surveyed file, all read from the panel's reader; `colours`
// gives each set its own line type, so that a set looks the same in every panel.
std::vector<Series> set_series(const Survey& survey, Style style, const std::string& prefix = "",
                               bool colours = false) {
  std::vector<Series> out;
  for (const std::string& name : survey.sets) {
    out.push_back(Series{style, prefix + name, {}, {}});
    out.back().read = true;
    if (colours) out.back().colour = static_cast<int>(out.size());
  }
  return out;
}

BuiltFigure failed(int status, std::string error) {
  BuiltFigure b;
  b.status = status;
  b.error = std::move(error);
  return b;
}

struct Read {
  Source file;
  FileInfo info;
  std::shared_ptr<Survey> survey = std::make_shared<Survey>();
};

// "a.txt is a VP table, b.txt a VP deviation file and c.txt a fit report".
std::string kinds_sentence(const std::vector<Read>& reads, const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    out += i == 0 ? "" : i + 1 == reads.size() ? " and " : ", ";
    out += names[i] + (i == 0 ? " is a " : " a ") + std::string(kind_name(reads[i].info.kind));
  }
  return out;
}

// The quantities a table or deviation file draws, "t [C] and Pres [torr]": files overlay
// only when theirs are the same.
std::string quantities(const FileInfo& info) {
  std::string y;
  switch (info.kind) {
    case FileKind::vp_table:
    case FileKind::hv_table: y = axis_label(table_value_name(info.kind), info.value_label); break;
    case FileKind::vp_deviation:
    case FileKind::hv_deviation: y = deviation_label(info); break;
    default: break;
  }
  return axis_label("t", info.t_label) + " and " + y;
}

Figure tables(const std::vector<Read>& reads, const std::vector<std::string>& names) {
  const FileInfo& first = reads[0].info;
  const bool vp = first.kind == FileKind::vp_table;
  Panel panel;
  panel.x_label = axis_label("t", first.t_label);
  panel.y_label = axis_label(table_value_name(first.kind), first.value_label);
  panel.log_y = vp;
  panel.key = vp ? Panel::Key::top_left : Panel::Key::bottom_left;
  panel.title =
      reads.size() == 1 ? first.description : (vp ? "Vapour pressure" : "Heat of vaporisation");
  std::vector<Source> files;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    Series s{Style::line_points,
             reads[i].info.description.empty() ? names[i] : reads[i].info.description,
             {},
             {}};
    s.read = true;
    panel.series.push_back(std::move(s));
    files.push_back(reads[i].file);
  }
  panel.reader = [files](const PointSink& sink) {
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!each_row(files[i], [&](const Row& v) { sink(i, v[0], v[1]); })) return false;
    return true;
  };
  return Figure{std::string(vp ? "VP" : "Hv") + " table" + (reads.size() > 1 ? "s" : "") +
                    " against temperature",
                {std::move(panel)}};
}

// One or more deviation files of one kind: each file's sets, told apart by file when
// there are several; the title holds the description and statistics of a single file.
Figure deviations(const std::vector<Read>& reads, const std::vector<std::string>& names) {
  const FileInfo& info = reads[0].info;
  const bool vp = info.kind == FileKind::vp_deviation;
  Panel panel;
  panel.x_label = axis_label("t", info.t_label);
  panel.y_label = deviation_label(info);
  if (reads.size() == 1) {
    panel.title = info.description;
    if (info.statistics && info.statistics->RMS.present())
      panel.title += (panel.title.empty() ? "" : "\n") + std::string("RMS ") +
                     shown(info.statistics->RMS) + ", AAD " + shown(info.statistics->AAD) +
                     ", BIAS " + shown(info.statistics->BIAS) + " " + deviation_unit(info);
  } else {
    panel.title =
        std::string(vp ? "VP" : "Hv") + " deviations of " + std::to_string(reads.size()) + " files";
  }
  // Each file's sets follow the one before's.
  struct Part {
    Source file;
    std::shared_ptr<Survey> survey;
    std::size_t first;
  };
  std::vector<Part> parts;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    parts.push_back({reads[i].file, reads[i].survey, panel.series.size()});
    for (Series& s : set_series(*reads[i].survey, i % 2 == 0 ? Style::points : Style::hollow_points,
                                reads.size() > 1 ? names[i] + ": " : ""))
      panel.series.push_back(std::move(s));
  }
  panel.reader = [parts](const PointSink& sink) {
    for (const Part& part : parts)
      if (!each_row(part.file, [&](const Row& v) {
            sink(part.first + part.survey->set_of(v[2]), v[0], v[1]);
          }))
        return false;
    return true;
  };
  panel.horizontal.push_back({"", 0});
  return Figure{std::string(vp ? "VP" : "Hv") + " deviations against temperature",
                {std::move(panel)}};
}

// A grouped bar chart: RMS, AAD and BIAS of each set in the file's order, then of all
// sets together, each group labelled with the set identifier as the file prints it.
Figure statistics(const Read& r) {
  const Statistics& st = *r.info.statistics;
  Panel panel;
  panel.title = r.info.description;
  panel.x_label = "set identifier";
  // A statistics file does not say what it summed (relative deviations in %, or
  // residuals in the unit of their file): its axis claims no unit.
  panel.y_label = "RMS, AAD and BIAS of the deviations";
  struct Group {
    std::string label;
    const Number *RMS, *AAD, *BIAS;
  };
  std::vector<Group> groups;
  for (const auto& set : st.sets) groups.push_back({set.id.text, &set.RMS, &set.AAD, &set.BIAS});
  groups.push_back({"all sets", &st.RMS, &st.AAD, &st.BIAS});
  constexpr double kWidth = 0.26;
  Series bars[] = {{Style::bars, "RMS", {}, {}, kWidth},
                   {Style::bars, "AAD", {}, {}, kWidth},
                   {Style::bars, "BIAS", {}, {}, kWidth}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // The group of all sets stands apart, half a group further on.
    const double at = static_cast<double>(g) + (g + 1 == groups.size() && g > 0 ? 0.5 : 0.0);
    panel.categories.push_back({groups[g].label, at});
    const Number* values[] = {groups[g].RMS, groups[g].AAD, groups[g].BIAS};
    for (int k = 0; k < 3; ++k) {
      if (!std::isfinite(values[k]->value)) {
        panel.notes.push_back((g + 1 == groups.size() ? "all sets" : "set " + groups[g].label) +
                              ": " + bars[k].title + " is " +
                              (values[k]->present() ? values[k]->text : "missing") +
                              " in the file, so its bar is not drawn");
        continue;
      }
      bars[k].x.push_back(at + (k - 1) * kWidth);
      bars[k].y.push_back(values[k]->value);
    }
  }
  panel.series.assign(std::begin(bars), std::end(bars));
  return Figure{"RMS, AAD and BIAS of each set and of all sets of a statistics file",
                {std::move(panel)}};
}

// The correlation at a fit report's final Tc, Pc and om over the span of its points'
// temperatures, in the report's units: the temperatures as the report gives them, so
// the curve spans the same x extent as the points. Empty, with `why`, where the report
// does not give what it needs.
Series fitted_curve(const FileInfo& info, const Survey& survey, std::string& why) {
  Series s{Style::line, "fitted correlation", {}, {}};
  const auto tu = temperature_unit_of(info.t_label);
  const auto pu = pressure_unit_of(info.value_label);
  if (!tu || !pu) {
    why = "the fitted curve: the units " + info.t_label + " " + info.value_label +
          " are not known, so not drawn";
    return s;
  }
  const FitResults& fit = info.fit;
  if (!std::isfinite(fit.Tc.value) || !std::isfinite(fit.Pc.value) ||
      !std::isfinite(fit.om.value)) {
    why = "the fitted curve: Tc, Pc or om is not a number in the file, so not drawn";
    return s;
  }
  if (!(survey.t_lo <= survey.t_hi)) return s;
  const CriticalParameters params{fit.Tc.value, PUTOTR(*pu, fit.Pc.value), fit.om.value};
  std::vector<double> t(kCurvePoints + 1), P(t.size());
  for (int i = 0; i <= kCurvePoints; ++i)
    t[i] = i == kCurvePoints ? survey.t_hi
                             : survey.t_lo + (survey.t_hi - survey.t_lo) * i / kCurvePoints;
  const std::size_t n = vapour_pressures_in_units(params, *tu, *pu, t.size(), t.data(), P.data());
  s.x.assign(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n));
  s.y.assign(P.begin(), P.begin() + static_cast<std::ptrdiff_t>(n));
  return s;
}

Figure fit_report(const Read& r) {
  const FileInfo& info = r.info;
  Figure f{
      "fit report: RMS1P against Tc per grid, % Pdev against temperature, and P "
      "against temperature with the fitted curve",
      {}};
  Panel grids;
  grids.title = info.description;
  grids.x_label = "Tc [K]";
  grids.y_label = "RMS1P [%]";
  for (int g = 0; g < info.grids; ++g) {
    Series s{Style::line_points, "grid " + std::to_string(g + 1), {}, {}};
    for (const auto& row : r.survey->grids)
      if (row.grid == g) {
        s.x.push_back(row.Tc);
        s.y.push_back(row.RMS1P);
      }
    grids.series.push_back(std::move(s));
  }
  if (info.fit.Tc.present())
    grids.vertical = Reference{"chosen Tc = " + shown(info.fit.Tc) + " K", info.fit.Tc.value};
  f.panels.push_back(std::move(grids));
  if (!info.fit.present) return f;

  // The final parameters as the report prints them.
  const std::string at =
      " at " + tc_text(shown(info.fit.Tc), info.fit.Tc.value, temperature_unit_of(info.t_label)) +
      ", Pc = " + shown(info.fit.Pc) + unit_word(info.value_label) + ", om = " + shown(info.fit.om);
  Panel dev;
  dev.title = "% Pdev" + at;
  dev.x_label = axis_label("T", info.t_label);
  dev.y_label = "% Pdev";
  Series weighted{Style::points, "weight 1", {}, {}},
      unweighted{Style::hollow_points, "weight 0", {}, {}};
  weighted.read = unweighted.read = true;
  dev.series = {weighted, unweighted};
  dev.reader = [file = r.file](const PointSink& sink) {
    return each_row(file, [&](const Row& v) { sink(v[5] == 0 ? 1 : 0, v[0], v[4]); });
  };
  dev.horizontal.push_back({"", 0});

  // The measured points by set as a data file's figure draws them, those of weight 0
  // hollow in their set's colour, over the correlation at the final parameters.
  Panel values;
  values.title = "P and its fit" + at;
  values.x_label = dev.x_label;
  values.y_label = axis_label("P", info.value_label);
  values.log_y = true;
  values.key = Panel::Key::top_left;
  std::string why;
  values.series.push_back(fitted_curve(info, *r.survey, why));
  if (!why.empty()) values.notes.push_back(why);
  for (const Series& s : set_series(*r.survey, Style::points, "", true)) {
    values.series.push_back(s);
    Series zero = s;
    zero.style = Style::hollow_points;
    zero.title += ", weight 0";
    values.series.push_back(std::move(zero));
  }
  values.reader = [file = r.file, survey = r.survey](const PointSink& sink) {
    return each_row(file, [&](const Row& v) {
      sink(1 + 2 * survey->set_of(report_set(v)) + (v[5] == 0 ? 1 : 0), v[0], v[1]);
    });
  };
  f.panels.push_back(std::move(dev));
  f.panels.push_back(std::move(values));
  return f;
}

// The correlation's property at T [K]: vapour pressure in the pressure unit shown, or Hv
// in the data's unit, as the Hv deviation files form it.
double correlated(const CurveSource& c, const DataReading& q, double T) {
  return q.hv ? api::hv_in_unit(q.hv_unit, q.mw ? q.mw : c.MW,
                                heat_of_vaporisation_reduced_first(c.params, T))
              : PTRTOU(q.p_shown(), vapour_pressure(c.params, T));
}

// The correlation's curve from T0 to T1 [K] in the units shown; temperatures above Tc
// have no vapour pressure and are left out.
Series curve(const CurveSource& c, const DataReading& q, double T0, double T1) {
  Series s{Style::line, c.name.empty() ? "correlation" : c.name + " (correlation)", {}, {}};
  T1 = std::min(T1, c.params.TC);
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double T = T0 + (T1 - T0) * i / kCurvePoints;
    if (!(T > 0) || T > c.params.TC) continue;
    s.x.push_back(TKTOU(q.t_shown(), T));
    s.y.push_back(correlated(c, q, T));
  }
  return s;
}

std::string value_axis(const DataReading& q) {
  return q.hv ? "Hv " + tidy_label(unit_row(q.hv_unit).label) : p_axis(q.p_shown());
}

Figure data_file(const Read& r, const PlotRequest& request, std::vector<std::string>& notes) {
  const DataReading& q = request.reading;
  const char* what = q.hv ? "heats of vaporisation" : "vapour pressures";
  Panel values;
  values.title = r.info.description;
  values.x_label = t_axis(q.t_shown());
  values.y_label = value_axis(q);
  values.log_y = !q.hv;
  values.key = q.hv ? Panel::Key::bottom_left : Panel::Key::top_left;
  Figure f{std::string(what) + " of a data file against temperature", {}};
  const auto survey = r.survey;
  // The curve first, so that the points are drawn over it.
  std::size_t first = 0;
  if (request.component && survey->t_lo <= survey->t_hi) {
    values.series.push_back(
        curve(*request.component, q, TUTOK(q.t_unit, survey->t_lo), TUTOK(q.t_unit, survey->t_hi)));
    first = 1;
  }
  for (Series& s : set_series(*survey, Style::points, "", true))
    values.series.push_back(std::move(s));
  // The points in the units shown, converted from the data's where those are others.
  values.reader = [file = r.file, survey, first, q](const PointSink& sink) {
    return each_row(file, [&](const Row& v) {
      sink(first + survey->set_of(v[2]), q.shown_temperature(v[0]),
           q.hv ? v[1] : q.shown_pressure(v[1]));
    });
  };
  if (!request.component) {
    f.panels.push_back(std::move(values));
    return f;
  }
  const CurveSource& c = *request.component;
  values.title +=
      (values.title.empty() ? "" : "\n") + params_text(c.params, q.t_shown(), q.p_shown());
  f.about = std::string(what) + " of a data file and the correlation's curve, with deviations";

  // What a deviation file of these data would hold for each point; above Tc there is
  // no vapour pressure to compare.
  Panel dev;
  dev.title = "deviations from the correlation";
  dev.x_label = values.x_label;
  dev.y_label = "100(Calc-Exp)/Exp [%]";
  dev.series = set_series(*survey, Style::points, "", true);
  dev.reader = [file = r.file, survey, c, q](const PointSink& sink) {
    return each_row(file, [&](const Row& v) {
      const double T = TUTOK(q.t_unit, v[0]);
      if (!(T <= c.params.TC)) return;
      const double d =
          q.hv ? relative_deviation(correlated(c, q, T), v[1])
               : relative_deviation(vapour_pressure(c.params, T), PUTOTR(q.p_unit, v[1]));
      sink(survey->set_of(v[2]), q.shown_temperature(v[0]), d);
    });
  };
  std::size_t above = 0;
  each_row(r.file, [&](const Row& v) { above += !(TUTOK(q.t_unit, v[0]) <= c.params.TC); });
  if (above)
    notes.push_back(std::to_string(above) + " point" + (above > 1 ? "s" : "") +
                    (above > 1 ? " above Tc have" : " above Tc has") + " no deviation");
  dev.horizontal.push_back({"", 0});
  f.panels.push_back(std::move(values));
  f.panels.push_back(std::move(dev));
  return f;
}

Figure component_curve(const PlotRequest& request) {
  const CurveSource& c = *request.component;
  const DataReading& q = request.reading;
  const double T0 = c.TM > 0 && c.TM < c.params.TC ? c.TM : 0.4 * c.params.TC;
  Panel panel;
  panel.title = (c.name.empty() ? std::string() : c.name + ": ") +
                params_text(c.params, q.t_shown(), q.p_shown());
  panel.x_label = t_axis(q.t_shown());
  panel.y_label = p_axis(q.p_shown());
  panel.log_y = true;
  panel.key = Panel::Key::top_left;
  panel.series.push_back(curve(c, q, T0, c.params.TC));
  return Figure{"the correlation's VP curve from " +
                    std::string(c.TM > 0 && c.TM < c.params.TC ? "the melting point" : "0.4 Tc") +
                    " to Tc",
                {std::move(panel)}};
}

}  // namespace

BuiltFigure build_figure(const PlotRequest& q) {
  if (q.files.empty()) {
    if (q.reading.hv) return failed(kStatusUsage, "--hv is for data files; none given");
    if (q.reading.t_unit_given || q.reading.p_unit_given)
      return failed(kStatusUsage, "--data-t-unit and --data-p-unit are for data files; none given");
    BuiltFigure b;
    b.figure = component_curve(q);
    return b;
  }
  std::vector<Read> reads(q.files.size());
  for (std::size_t i = 0; i < q.files.size(); ++i) {
    reads[i].file.path = q.files[i];
    const ReadResult result =
        api::read_judged_file(q.files[i], *reads[i].survey, q.reading, &reads[i].file.version);
    if (!result.info) return failed(kStatusFile, failure_message(q.files[i], result.failure));
    reads[i].info = *result.info;
  }
  const FileKind kind = reads[0].info.kind;
  for (std::size_t i = 0; i < reads.size(); ++i)
    if (const std::string why = named_units_conflict(q.reading, reads[i].info, q.files[i]);
        !why.empty())
      return failed(kStatusUsage, why);
  if (q.reading.hv && kind != FileKind::data_file)
    return failed(kStatusUsage, "--hv is for data files; " + q.files[0] + " is a " +
                                    std::string(kind_name(kind)));
  if (reads.size() > 1) {
    const bool overlays = kind == FileKind::vp_table || kind == FileKind::hv_table ||
                          kind == FileKind::vp_deviation || kind == FileKind::hv_deviation;
    for (const Read& r : reads)
      if (r.info.kind != kind)
        return failed(kStatusUsage, "files of different kinds go in different figures: " +
                                        kinds_sentence(reads, q.files));
    if (!overlays)
      return failed(kStatusUsage,
                    "only tables and deviation files overlay: " + kinds_sentence(reads, q.files));
    for (std::size_t i = 1; i < reads.size(); ++i)
      if (quantities(reads[i].info) != quantities(reads[0].info))
        return failed(kStatusUsage, "overlaid files draw the same quantities in the same units: " +
                                        q.files[0] + " has " + quantities(reads[0].info) + ", " +
                                        q.files[i] + " " + quantities(reads[i].info));
  }
  if (q.component && kind != FileKind::data_file)
    return failed(kStatusUsage, "a component's curve goes with a data file or with no file; " +
                                    q.files[0] + " is a " + std::string(kind_name(kind)));
  BuiltFigure b;
  switch (kind) {
    case FileKind::vp_table:
    case FileKind::hv_table: b.figure = tables(reads, q.files); break;
    case FileKind::vp_deviation:
    case FileKind::hv_deviation: b.figure = deviations(reads, q.files); break;
    case FileKind::statistics: b.figure = statistics(reads[0]); break;
    case FileKind::fit_report: b.figure = fit_report(reads[0]); break;
    case FileKind::data_file: b.figure = data_file(reads[0], q, b.notes); break;
    case FileKind::zelta_dat:
      return failed(kStatusUsage, q.files[0] +
                                      " is ZELTA.DAT, which has no curve of its own; "
                                      "draw a component with --component N");
  }
  b.figure->about += ", from " + q.files[0];
  for (std::size_t i = 1; i < q.files.size(); ++i)
    b.figure->about += (i + 1 == q.files.size() ? " and " : ", ") + q.files[i];
  return b;
}

}  // namespace zelta::plots
