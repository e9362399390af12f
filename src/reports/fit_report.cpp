/*
 * Turns the result of a fit into the lines of its report, without writing them anywhere.
 * fit_report joins the blocks in reading order: comments, model, one header and its lines for each
 * grid, the final pass, notes. The other builders share no state, so a caller can also take a
 * single block or grid line by itself. Spacing lies in the blocks themselves, as empty strings at
 * their ends, so the joining code adds none.
 */
#include "reports/fit_report.hpp"

#include <iterator>

#include "text/fields.hpp"

namespace zelta {
namespace {

// Text moved right by a number of blanks, which must not be negative: the cast would make it a
// huge length and the string constructor would throw.
std::string at(int blanks, std::string_view text) {
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

}  // namespace

Lines comments_block(const std::string& description) {
  return {std::string(kFitReportComments), "", at(1, fields::pad(description, 80))};
}

Lines model_block() {
  return {
      "",
      "",
      at(1, "OPTIMIZATION of CRITICAL PARAMETERS for ZELTA CORRELATIONS:"),
      "",
      at(3, "ln(Pr)  =  lnPr(0) + lnPr(1)*om + lnPr(2))*om**2"),
      at(3, "ln(P)   =  -ln(10)*omp + lnPr(0) + [ ln(10) + lnPr(1) ]*om + lnPr(2)*om**2"),
      at(6, "Y    =   C(1) + XW1 + XW2*C(2) + XW3*C(2)**2"),
      "",
      at(3, "where Y = Dependent Variable      =  ln(P)  =  Natural Log of Vap Pres"),
      at(9, "X = Independent Variable    =  1-Tr   =  1-T/Tc"),
      at(8, "Pr = Reduced Vap Pres        =  P/Pc"),
      at(6, "C(1) = 1st Fitted Coefficient  =  -ln(10)*omp"),
      at(6, "C(2) = 2nd Fitted Coefficient  =  omp + log(Pc) = Acentric Factor"),
      at(3, "lnPr(0) = 0th Order ZELTA Term, Function of X"),
      at(3, "lnPr(1) = 1st Order ZELTA Term, Function of X"),
      at(3, "lnPr(2) = 2nd Order ZELTA Term, Function of X"),
      at(7, "omp = -log(P) - 1  (P at Tr=.7 estimated from Vapor Pres Data)"),
      at(7, "XW1 = lnPr(0)"),
      at(7, "XW2 = ln(10) + lnPr(1)"),
      at(7, "XW3 = ln(Pr(2))"),
      "",
      "",
  };
}

Lines grid_header(const UnitSettings& u) {
  return {"",
          at(11, std::string(kGridHeaderStart) + u.PLABEL() + "    OMEGA  RMS1P[%]   AAD1P[%]" +
                     "   BIAS1P[%]     N"),
          ""};
}

// The widths add up to 76 characters: 10 blanks, Tc in 7, Pc in 11, om in 6, three percentages in
// 10 each, N in 4, and the blanks between. They have to stay in step with the heads in
// grid_header. The leading blanks also leave on_screen a first column to drop without losing a
// digit.
std::string grid_line(double Tc, const FitAtTc& fit) {
  using namespace fields;
  // Built in place: one line per grid Tc.
  std::string line(10, ' ');
  line.reserve(80);
  append_fixed(line, Tc, 7, 2);
  line += ' ';
  append_expo(line, fit.Pc, 11, 5);
  line += "  ";
  append_fixed(line, fit.om, 6, 4);
  // In the order of the heads: RMS1P, AAD1P, BIAS1P.
  for (const double value : {fit.stats.RMS1P, fit.stats.AAD1P, fit.stats.BIAS1P}) {
    line += ' ';
    append_expo(line, value, 10, 4);
  }
  line += "  ";
  append_integer(line, fit.stats.N, 4);
  return line;
}

// Everything comes from the final pass and not from the grid: the coefficients from r.C, Tc, Pc,
// om and the statistics from r.final, the residual lines from r.points. With no points the block
// ends after the column heads and their empty line.
Lines detailed_block(const FitResult& r) {
  using namespace fields;
  const FitAtTc& fit = r.final.fit;
  const FitCoef& C = r.C;
  const double Tc = r.final.Tc;
  const UnitSettings& u = r.units;
  const FitStats& s = fit.stats;
  Lines out = {
      "",
      "",
      std::string(kFitResults),
      "",
      at(8, "C(1)                                  = " + expo(C[0], 14, 7)),
      at(8, "C(2)                                  = " + expo(C[1], 14, 7)),
      at(8, "INFO Exit Code from MINPACKD          = " + integer(static_cast<int>(fit.INFO), 4)),
      at(8, "Tc [K]                                = " + fixed(Tc, 8, 3)),
      at(8, "Pc " + u.PLABEL() + "  (Same Units as V.P. Data)  = " + expo(fit.Pc, 11, 5)),
      at(8, "om = omega = Acentric Factor          = " + fixed(fit.om, 8, 5)),
      "",
      "",
      std::string(kFitStatistics),
      "",
      at(8, "N               = " + integer(s.N, 5)),
      at(8, "RMSY [Y-Units]  = " + expo(s.RMSY, 10, 4)),
      at(8, "RMS1Y  [%]      = " + expo(s.RMS1Y, 10, 4)),
      at(8, "RMSP [P-Units]  = " + expo(s.RMSP, 10, 4)),
      at(8, "RMS1P  [%]      = " + expo(s.RMS1P, 10, 4)),
      at(8, "AAD1P  [%]      = " + expo(s.AAD1P, 10, 4)),
      at(8, "BIAS1P [%]      = " + expo(s.BIAS1P, 10, 4)),
      "",
      "",
      at(5, "T" + u.TLABEL() + std::string(7, ' ') + "P" + u.PLABEL() + std::string(6, ' ') +
                "P[Calc]" + std::string(5, ' ') + "Residual" + std::string(4, ' ') + "% Pdev" +
                std::string(5, ' ') + "WT" + std::string(9, ' ') + "ID"),
      "",
  };
  // Each point is written straight into its place in out. A line takes 78 characters at the given
  // widths: three fields of 12 after one blank, two of 9 after two, then WT in 4 and ID in 7, so
  // the 80 reserved hold it without growing.
  for (const FittedPoint& p : r.points) {
    std::string& line = out.emplace_back();
    line.reserve(80);
    for (const double value : {p.T, p.P, p.PCALC}) {
      line += ' ';
      append_expo(line, value, 12, 6);
    }
    for (const double value : {p.DP, p.PDEV}) {
      line += "  ";
      append_expo(line, value, 9, 3);
    }
    line += "  ";
    append_fixed(line, p.WT, 4, 1);
    line += "    ";
    append_integer(line, p.ID, 7);
  }
  return out;
}

Lines notes_block() {
  return {
      "",
      "",
      std::string(kFitNotes),
      "",
      at(4, "DEV  =  Deviation = Calculated Value - Experimental Value"),
      at(4, "DEV1 =  % Dev     = 100*Deviation / Experimental Value"),
      at(4, "NS   =  Number of Deviations in a given Data Set"),
      at(4, "N    =  Total Number of Deviations in all Sets = Sum( NS )"),
      at(4, "RMS  =  Root Mean Square = Square Root ( ( Sum( Deviations**2 ) )/N )"),
      at(4, "AAD  =  Average Absolute Deviation = ( Sum( Absolute Deviations ) )/N"),
      at(4, "BIAS =  ( SUM( Deviations ) )/N"),
      at(4, "S.D. =  Standard Deviation = ( Square Root(N/(N-1) )*RMS"),
      at(4, "WT   =  Regression Weighting Factor applied to (ln(Pcalc) - ln(Pexp))"),
      "",
      at(4, "INFO =  Integer output by MINPACK. "),
      at(12, "Values: <0  Run Aborted; 1-4 Good Answer; 0, 5-7 Problem."),
      at(12, "For details, see MINPACKD documentation for subroutine LMDIF1."),
  };
}

Lines fit_report(const FitResult& r, const std::string& description) {
  Lines out = comments_block(description);
  // Takes the block by value and moves its strings to the end of out, so the text of a long
  // residual list is not copied.
  auto add = [&](Lines lines) {
    out.insert(out.end(), std::make_move_iterator(lines.begin()),
               std::make_move_iterator(lines.end()));
  };
  add(model_block());
  out.emplace_back(kIterationHistory);
  for (std::size_t g = 0; g < r.grid_starts.size(); ++g) {
    const std::size_t end = g + 1 < r.grid_starts.size() ? r.grid_starts[g + 1] : r.grid.size();
    add(grid_header(r.units));
    for (std::size_t i = r.grid_starts[g]; i < end; ++i)
      out.push_back(grid_line(r.grid[i].Tc, r.grid[i].fit));
  }
  add(detailed_block(r));
  add(notes_block());
  return out;
}

// The empty lines around the grid header come through here too, and substr(1) would throw on them,
// so they are returned as they are. The view is valid only while the caller's line lives: don't
// pass a temporary and keep the result.
std::string_view on_screen(std::string_view file_line) {
  return file_line.empty() ? file_line : file_line.substr(1);
}

}  // namespace zelta
