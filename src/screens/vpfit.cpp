#include "screens/vpfit.hpp"

#include <cmath>
#include <limits>

#include "api/fit.hpp"
#include "core/fit.hpp"
#include "core/fit_grid.hpp"
#include "core/fit_result.hpp"
#include "files/data_file.hpp"
#include "files/vp_data.hpp"
#include "reports/fit_report.hpp"
#include "screens/file_prompts.hpp"
#include "screens/readpt.hpp"
#include "screens/unit_menus.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

void write_menu(Console& con) {
  const std::string in(9, ' ');
  con.line();
  con.line("PARAMETER OPTIMIZATION MENU:");
  con.line();
  con.line(in + "Find optimized parameters (Pc, om) or (Tc, Pc, om) for the");
  con.line(in + "ZELTA correlations by fitting vapor pressure data.");
  con.line();
  con.line(in + "Input File Format:  Lines 1 to 3   - Comments");
  con.line(std::string(29, ' ') + "Lines 4 to End - Data Lines (2 or more)");
  con.line();
  con.line(in + "Data Line Format :  Temperature   Vapor Pressure   Integer");
  con.line();
  con.line(in + "Integers identify data sets within a file. If integer 0 or");
  con.line(in + "the end of an input file is found, the program stops read-");
  con.line(in + "ing data.  Data with negative integers are weighted zero.");
  con.line();
  con.line(in + "To optimize Tc,  the  program  fits Pc & om over a grid of");
  con.line(in + "temperatures which are based on a base Tc,  a temperature-");
  con.line(in + "increment, & a number of increments.   Fit statistics  are");
  con.line(in + "reported at each grid point.  For normal fluids, Tc should");
  con.line(in + "be held within 5 to 10 % of general  Tc correlations  such");
  con.line(in + "as those of Lyderson or Twu.  See output file for details.");
  con.line();
  con.line("Continue with the Optimization    :    1");
  con.line("Exit .............................:   -1");
}

void write_sub_menu(Console& con, const UnitSettings& u) {
  con.line();
  con.line("PARAMETER OPTIMIZATION SUB-MENU:");
  con.line();
  con.line("Identify Temperature Units of Input Data- " + u.TLABEL() + " :   1");
  con.line("Identify Pressure Units of Input Data- " + u.PLABEL() + " :   2");
  con.line("Run Optimization using All Data Sets          :   3");
  con.line("Run Optimization using Selected Data Sets     :   4");
  con.line("Exit to Main Optimization Menu................:   0");
}

void write_notes(Console& con, SetSelection choice) {
  con.line();
  con.line(" Note: ");
  con.line("       (1) The program can use up to  300 data");
  con.line("           points in an optimization. If there");
  con.line("           are more than 300 points,  only the");
  con.line("           first 300 will be used. ");
  con.line();
  // The order of indexes and the sorting concern selected sets, so a run over all sets ends its
  // notes here.
  if (choice != SetSelection::selected_sets) return;
  con.line("       (2) Indexes can be entered in  any  order.");
  con.line("           The program will sort your input file.");
  con.line();
}

// How a run ended, for the menus around it.
enum class RunEnd { to_sub_menu, to_menu, no_result, completed };

// A grid: base Tc [K], step [K] and the count of steps on each side of the base (the
// screen asks for them as "increments").
struct Grid {
  double base = 0;
  double step = 0;
  std::int32_t count = 0;
};

// Two reals and an integer on one answer; the integer must be a whole number.
Grid ask_grid(Console& con) {
  con.line();
  for (;;) {
    const auto v = con.ask_reals("INPUT:  Initial Tc [K],  Grid Size [K],  Increment Number\n", 3);
    const double ninc = v[2];
    if (ninc != std::trunc(ninc) || ninc < std::numeric_limits<std::int32_t>::min() ||
        ninc > std::numeric_limits<std::int32_t>::max()) {
      con.line(kNotANumber);
      continue;
    }
    if (ninc > kMaxGridCount) {
      con.line("At most " + std::to_string(kMaxGridCount) +
               " increments on each side of the base.  Try again !");
      continue;
    }
    return {v[0], v[1], static_cast<std::int32_t>(ninc)};
  }
}

// One fit run, from the file prompts to the end of the final pass. Its files go with
// it: the report, written from the run's result once the run is done, is kept only
// when the run finished it.
class FitRun {
 public:
  // The session, the points and the fitter are held by reference and have to outlive the run.
  FitRun(Session& s, FitPoints& d, VpFitter& fitter) : s_(s), con_(s.con), d_(d), fitter_(fitter) {}

  // Sets `result` when the run completes.
  RunEnd run(SetSelection choice, CriticalParameters& result);

 private:
  bool open_files();
  // Ends a failed run at the pause; the report goes with the run, unfinished.
  RunEnd fail();
  // A data temperature the fit at Tc cannot take (above Tc, or at or below 0 K); the run
  // ends there.
  void refuse_point(double Tc);
  // Fits at every Tc of the grid, each row kept in the run's result; false when a data
  // temperature lies above one. The final pass is the result's final fit.
  bool fit_grid(const Grid& g, bool final_pass);

  Session& s_;
  Console& con_;
  FitPoints& d_;
  VpFitter& fitter_;
  std::unique_ptr<InputFile> input_;
  std::unique_ptr<OutputFile> report_;
  std::string input_name_;
  std::string report_name_;
  FitAtTc last_;
  FitResult result_;
};

bool FitRun::open_files() {
  input_ = ask_input_file(s_, "Name Vapor Pres Data Input File (ENTER = exit): ", input_name_,
                          {.blank_after_not_found = true});
  if (!input_) return false;
  report_ = ask_output_file(s_, "Name of Report Output File      (ENTER = exit): ", report_name_);
  if (!report_) {
    // The run goes on with both files or with neither, so a declined report drops the input as
    // well.
    input_.reset();
    return false;
  }
  return true;
}

RunEnd FitRun::fail() {
  con_.pause();
  return RunEnd::to_menu;
}

void FitRun::refuse_point(double Tc) {
  using fields::fixed;
  const std::string in(10, ' ');
  // fit_grid calls this for a status other than fitted; whatever is not above_tc is worded as a
  // temperature at or below 0 K.
  const bool above = last_.status == FitAtTc::Status::above_tc;
  // The temperature as the data give it, in the user's unit, while last_.T_K is in K; both are
  // printed, so a wrong choice of unit shows.
  const double T = d_[static_cast<std::size_t>(last_.point)].T;
  con_.line();
  con_.line(in + "A vapor pressure at T" + s_.state.units.TLABEL() + " =" + fixed(T, 7, 2) +
            "= T[K] =" + fixed(last_.T_K, 6, 2) +
            (above ? " exceeds Tc[K] = " + fixed(Tc, 6, 2) : " is at or below 0 K."));
  // No temperature at or below 0 K has a vapour pressure to fit, whatever the grid.
  con_.line(in + (above ? "Adjust your grid parameters so that Tc[K] > or = T[K]."
                        : "Check the temperatures and the units of the data."));
  con_.line();
}

bool FitRun::fit_grid(const Grid& g, bool final_pass) {
  const UnitSettings& u = s_.state.units;
  for (const auto& text : grid_header(u)) con_.line(on_screen(text));
  std::vector<GridFit> rows;
  for (std::int64_t k = -static_cast<std::int64_t>(g.count); k <= g.count; ++k) {
    const double Tc = grid_tc(g.base, g.step, static_cast<std::int32_t>(k));
    last_ = fitter_.fit(d_, s_.state.fit_coef, u.TUNIT, Tc);
    if (last_.status != FitAtTc::Status::fitted) {
      refuse_point(Tc);
      return false;
    }
    con_.line(on_screen(grid_line(Tc, last_)));
    if (final_pass)
      set_final(result_, fitter_, Tc, last_, s_.state.fit_coef);
    else
      rows.push_back({Tc, last_});
  }
  if (!final_pass) add_grid(result_, std::move(rows));
  return true;
}

RunEnd FitRun::run(SetSelection choice, CriticalParameters& result) {
  write_notes(con_, choice);
  if (!open_files()) return RunEnd::to_sub_menu;
  con_.line();
  const std::string description =
      con_.ask_text("Describe the Regression (< 81 Characters)     :\n", api::kMaxFitComment);

  DataFileReader data(input_->stream());
  data.skip_comments();
  if (READPT(s_, choice, *input_, data, input_name_, d_) == ReadStatus::failed) return fail();
  if (d_.size() < 2) {
    con_.line();
    con_.line("Less than 2 data points found.  Check Input.");
    con_.line();
    return fail();
  }
  result_.units = s_.state.units;
  result_.M = d_.size();

  for (;;) {
    if (!fit_grid(ask_grid(con_), false)) return fail();
    const std::int32_t more = con_.ask_int("Want more grid refinement? (0=no,1=yes):\n");
    if (more == 1) continue;
    const double chosen =
        con_.ask_real("Which Tc[K] interests you most? (0 aborts run & deletes output file):\n");
    if (chosen == 0) return RunEnd::no_result;
    con_.line();
    std::int32_t keep = -1;
    while (keep != 0 && keep != 1)
      keep = con_.ask_int("Keep the regression output file ?  (1=yes 0=no): ");
    if (!fit_grid({chosen, 0.0, 0}, true)) return fail();
    if (keep == 1) {
      for (const std::string& line : fit_report(result_, description)) report_->line(line);
      finish_output(con_, *report_, fields::rtrim(report_name_));
    }
    result = {result_.final.Tc, PUTOTR(s_.state.units.PUNIT, last_.Pc), s_.state.fit_coef[1]};
    return RunEnd::completed;
  }
}

}  // namespace

std::optional<CriticalParameters> VPFIT(Session& s) {
  Console& con = s.con;
  UnitSettings& u = s.state.units;
  // The data's units start as Celsius and torr on every entry and stay as last chosen.
  u.TUNIT = TemperatureUnit::celsius;
  u.PUNIT = PressureUnit::torr;
  FitPoints data;
  VpFitter fitter;
  for (;;) {
    write_menu(con);
    const std::int32_t choice = con.ask_int(std::string(34, ' ') + ":   ");
    if (choice == -1) return std::nullopt;
    if (choice != 1) continue;
    for (bool in_sub_menu = true; in_sub_menu;) {
      write_sub_menu(con, u);
      const std::int32_t sub = con.ask_int(std::string(46, ' ') + ":   ");
      switch (sub) {
        case 0: in_sub_menu = false; break;
        case 1: TUMENU(con, u); break;
        case 2: PUMENU(con, u); break;
        case 3:
        case 4: {
          FitRun run(s, data, fitter);
          CriticalParameters chosen;
          const SetSelection sets = sub == 3 ? SetSelection::all_sets : SetSelection::selected_sets;
          switch (run.run(sets, chosen)) {
            case RunEnd::to_sub_menu: break;
            case RunEnd::to_menu: in_sub_menu = false; break;
            case RunEnd::no_result: return std::nullopt;
            case RunEnd::completed: return chosen;
          }
          break;
        }
        default: break;
      }
    }
  }
}

}  // namespace zelta
