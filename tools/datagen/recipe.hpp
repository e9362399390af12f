// How every value of ZELTA.DAT is made from the source tables: the methods of the
// header, applied record by record, with the fit report of each fitted compound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "datagen/equation_fit.hpp"
#include "datagen/sources.hpp"

namespace zelta::datagen {

// The last n-alkane whose evaluated Tc is taken as it stands: above it the evaluated
// values scatter around any smooth series, and Tc follows a correlation joined to it.
inline constexpr int kLastEvaluatedTc = 18;
// The last n-alkane whose fitted Pc and om are taken as they stand; above it they
// follow smooth curves in n joined to it, through the fits to the equations.
inline constexpr int kLastFittedAlkane = 20;
// Degree of the smooth curves in ln(n / 18).
inline constexpr int kSmoothDegree = 4;

// Decimals of the values as written: Tc, Pc, om, Tm, Mw.
inline constexpr int kTcDecimals = 3, kPcDecimals = 2, kOmDecimals = 5, kTmDecimals = 3,
                     kMwDecimals = 3;

// The correlation's deviation from the source equation with the written parameters.
struct FitReport {
  VpEquation equation;
  TRange range;
  Deviation deviation;
  PcOmFit free;  // (Pc, om) fitted together at the record's Tc
};

struct DatEntry {
  int index = 0;
  std::string name;
  double Tc = 0, Pc = 0, om = 0, Tm = 0, Mw = 0;  // rounded as written
  std::string Tc_how, PcOm_how, Tm_how;           // the method, in a few words
  std::optional<FitReport> fit;
  std::optional<double> Tb_K;  // the database normal boiling point
  std::string Tb_source;
};

// Tc of the heavy n-alkanes: the Twu reference scaled by r0 + b (1 - 18/n), where r0
// joins C18 and b is fitted to the evaluated Tc above C18.
struct TcCorrelation {
  double r0 = 0, b = 0;
};

// The last n-alkane whose om follows the VP equations closely: above it the Landolt
// sets change their ranges (C81 on) and lose the trend of the lighter ones, so om
// continues the curve with its slope at C80 decaying over a length fitted to them.
inline constexpr int kTailStart = 80;
// The shortest decay length: om then still rises by 0.0003 from C99 to C100.
inline constexpr double kLeastTailLength = 10.0;

class OmTail {
 public:
  OmTail(double om_end, double slope, const std::vector<int>& n, const std::vector<double>& om);
  double operator()(int n) const;
  double length() const { return length_; }

 private:
  double om_end_, slope_;
  double length_ = kLeastTailLength, best_length_ = kLeastTailLength;
};

struct DatContents {
  std::vector<DatEntry> entries;  // n-alkanes C1 to C100, then the other records
  TcCorrelation tc;
  std::vector<int> pc_dropped, om_dropped;  // sources left out of the smooth curves
  double om_tail_length = 0;
  std::string generated;
};

DatContents build_contents(const Sources& s);

// Broadhurst's n-alkane melting points: Tm = 414.3 (n - 1.5)/(n + 5) K.
double broadhurst_tm(int n);

// v rounded to the decimals it is written with, as the file's reader gets it back.
double as_written(double v, int decimals);

}  // namespace zelta::datagen
