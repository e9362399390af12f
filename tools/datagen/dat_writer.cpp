#include "datagen/dat_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/saturation.hpp"

namespace zelta::datagen {
namespace {

std::string format(const char* fmt, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// Apostrophes inside a quoted name are written twice.
std::string quoted(const std::string& name) {
  std::string out = "'";
  for (char c : name) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

bool on_smooth_curves(const DatEntry& e) { return e.index > kLastFittedAlkane && e.index <= 100; }

std::string range_text(const FitReport& f) {
  return format("%.1f-%.1f", f.range.lo_K, f.range.hi_K);
}

// The normal boiling point of the written parameters minus the database value [K].
std::optional<double> tb_deviation(const DatEntry& e) {
  if (!e.Tb_K) return std::nullopt;
  const TsatResult t = tsat_solve(e.Tc, e.Pc, e.om, 760.0);
  if (t.status != TsatResult::Status::ok) return std::nullopt;
  return t.T - *e.Tb_K;
}

struct Headline {
  double worst_aad_1_20 = 0, worst_tb_1_30 = 0, mean_aad_fitted = 0;
  int fitted = 0;
};

Headline headline(const DatContents& d) {
  Headline h;
  double sum = 0;
  for (const DatEntry& e : d.entries) {
    if (e.fit) {
      ++h.fitted;
      sum += e.fit->deviation.aad_pct;
      if (e.index <= 20) h.worst_aad_1_20 = std::max(h.worst_aad_1_20, e.fit->deviation.aad_pct);
    }
    if (e.index <= 30)
      if (auto dev = tb_deviation(e)) h.worst_tb_1_30 = std::max(h.worst_tb_1_30, std::fabs(*dev));
  }
  h.mean_aad_fitted = h.fitted ? sum / h.fitted : 0;
  return h;
}

std::string dropped_list(const std::vector<int>& n) {
  std::string out;
  for (int k : n) out += (out.empty() ? "C" : ", C") + std::to_string(k);
  return out.empty() ? "none" : out;
}

}  // namespace

std::string record_line(const DatEntry& e) {
  return format("%4d %9.*f %10.*f %8.*f %8.*f %9.*f  %s\n", e.index, kTcDecimals, e.Tc, kPcDecimals,
                e.Pc, kOmDecimals, e.om, kTmDecimals, e.Tm, kMwDecimals, e.Mw,
                quoted(e.name).c_str());
}

std::string zelta_dat_text(const DatContents& d) {
  std::string out;
  out += "ZELTA.DAT: n-alkanes C1-C100 (index = carbon number), other hydrocarbons: 101 on\n";
  out += "Columns: index, Tc [K], Pc [torr], om, Tm [K], Mw [g/mol], 'name' (free form)\n";
  out += "Tc: IUPAC/DIPPR evaluated to C18, above: Twu (1984) n-alkane Tc scaled to them\n";
  out += "Pc, om: fitted at Tc to VP equations (DIPPR 101, Poling, Landolt-Boernstein)\n";
  out +=
      "  from 0.45 Tc (and 1 kPa) to 0.98 Tc, smooth in n above C20 (made " + d.generated + ")\n";
  out += "Tm: CRC, NIST WebBook, else Broadhurst's n-alkane formula; Mw: C 12.011, H 1.008\n";
  // The file is read where it is installed, share/zelta/, and ACCURACY.md is installed
  // beside the README.
  out += "Method and accuracy: ../doc/zelta/ACCURACY.md from this folder, when installed\n";
  out += std::string(79, '-') + "\n";
  for (const DatEntry& e : d.entries) out += record_line(e);
  return out;
}

std::string accuracy_text(const DatContents& d) {
  std::string out = format("%-5s %-28s %-20s %-13s %7s %7s %7s\n", "Index", "Name",
                           "Source equation", "Range [K]", "AAD %", "Max %", "dTb K");
  for (const DatEntry& e : d.entries) {
    if (!e.fit) continue;
    const auto dev = tb_deviation(e);
    out += format("%5d %-28.28s %-20.20s %-13s %7.3f %7.3f %7s\n", e.index, e.name.c_str(),
                  e.fit->equation.source_table.c_str(), range_text(*e.fit).c_str(),
                  e.fit->deviation.aad_pct, e.fit->deviation.max_pct,
                  dev ? format("%+.2f", *dev).c_str() : "");
  }
  const Headline h = headline(d);
  out += format(
      "Worst AAD C1-C20: %.3f %%; worst |TSAT(760 torr) - Tb| C1-C30: %.2f K; "
      "mean AAD of %d fitted records: %.3f %%\n",
      h.worst_aad_1_20, h.worst_tb_1_30, h.fitted, h.mean_aad_fitted);
  return out;
}

std::string accuracy_markdown(const DatContents& d) {
  const Headline h = headline(d);
  std::string out;
  out += "# ZELTA.DAT: how it is made and how well it fits\n\n";
  out += "Written by `make data` (tools/make_zelta_dat.cpp) from the tables in data/sources/;\n";
  out +=
      "do not edit: a test fails when this file or data/ZELTA.DAT differs from the "
      "generator's.\n\n";
  out += "## Method\n\n";
  out += format(
      "- Tc: the evaluated value (IUPAC, DIPPR for C10) up to C%d; above, the Twu (1984) n-alkane\n"
      "  reference Tc at M = Mw scaled by r0 + b (1 - %d/n), r0 = %.6f joining C%d, b = %.6f "
      "fitted\n"
      "  to the evaluated Tc of C19 to C36.\n",
      kLastEvaluatedTc, kLastEvaluatedTc, d.tc.r0, kLastEvaluatedTc, d.tc.b);
  out += format(
      "- Pc, om: the program's own VP data fit at that Tc to %d points of the source equation,\n"
      "  from the largest of its Tmin, 0.45 Tc and its 1 kPa point up to the smaller of its Tmax\n"
      "  and 0.98 Tc. Taken as fitted up to C%d and for the records from 101.\n",
      kFitPoints, kLastFittedAlkane);
  out += format(
      "- Above C%d: ln Pc follows a quartic in ln(n/%d) through C%d, fitted to the fitted Pc;\n"
      "  om is fitted again at that Pc and follows a local quadratic smoother in n; above C%d\n"
      "  om continues with its slope at C%d decaying over %.1f carbon numbers. C91-C93 and\n"
      "  C95-C99 have no VP equation and take the curves' values. Sets left out of the curves\n"
      "  as out of line with their neighbours: for Pc %s; for om %s.\n",
      kLastFittedAlkane, kLastFittedAlkane, kLastFittedAlkane, kTailStart, kTailStart,
      d.om_tail_length, dropped_list(d.pc_dropped).c_str(), dropped_list(d.om_dropped).c_str());
  out +=
      "- Tm: the database value (CRC, else NIST WebBook); Broadhurst's n-alkane correlation\n"
      "  Tm = 414.3 (n - 1.5)/(n + 5) K where there is none.\n";
  out += "- Mw: from the formula with C = 12.011 and H = 1.008 g/mol.\n\n";
  out += "## Accuracy\n\n";
  out += format(
      "AAD and Max: deviation of P from the correlation with the file's (Tc, Pc, om) from the\n"
      "source equation on %d points over the fitted range. dTb: the correlation's TSAT at 760 "
      "torr\n"
      "minus the database Tb (CRC to C16, Yaws above).\n\n",
      kAccuracyPoints);
  out += format(
      "Worst AAD of C1-C20: %.3f %%. Worst |dTb| of C1-C30: %.2f K. Mean AAD of the %d "
      "fitted records: %.3f %%.\n\n",
      h.worst_aad_1_20, h.worst_tb_1_30, h.fitted, h.mean_aad_fitted);
  out +=
      "| Index | Name | Source equation | Fitted range [K] | AAD % | Max % | dTb [K] | Pc, om |\n";
  out += "|---:|---|---|---|---:|---:|---:|---|\n";
  for (const DatEntry& e : d.entries) {
    if (!e.fit) continue;
    const auto dev = tb_deviation(e);
    out += format("| %d | %s | %s %s | %s | %.3f | %.3f | %s | %s |\n", e.index, e.name.c_str(),
                  e.fit->equation.source_table.c_str(), e.fit->equation.form_name.c_str(),
                  range_text(*e.fit).c_str(), e.fit->deviation.aad_pct, e.fit->deviation.max_pct,
                  dev ? format("%+.2f", *dev).c_str() : "",
                  on_smooth_curves(e) ? "smooth curves" : "fitted");
  }
  out += "\n## Records from 101\n\n| Index | Name | Tc [K] | Pc [torr] | om | Source equation |\n";
  out += "|---:|---|---:|---:|---:|---|\n";
  for (const DatEntry& e : d.entries) {
    if (e.index <= 100) continue;
    out += format("| %d | %s | %.3f | %.2f | %.5f | %s |\n", e.index, e.name.c_str(), e.Tc, e.Pc,
                  e.om, e.fit ? e.fit->equation.source_table.c_str() : "");
  }
  return out;
}

}  // namespace zelta::datagen
