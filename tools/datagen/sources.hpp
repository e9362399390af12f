// The committed source tables of ZELTA.DAT, read into plain structs.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "datagen/vp_equation.hpp"

namespace zelta::datagen {

// A database value with the source it was taken from.
struct Sourced {
  std::optional<double> value;
  std::string source;
};

struct SourceCompound {
  int index = 0;  // ZELTA.DAT index: the carbon number of an n-alkane
  std::string name;
  std::string formula;
  Sourced Tb_K, Tc_K, Pc_Pa, Tm_K;
  std::optional<double> twu_Tc_K;  // n-alkanes: the Twu (1984) reference Tc at M = Mw
  std::optional<VpEquation> vp;    // the equation the parameters are fitted to
  std::string vp_why;              // why that equation
};

struct Sources {
  std::vector<SourceCompound> n_alkanes;  // C1 to C100, by carbon number
  std::vector<SourceCompound> others;     // records from 101, in index order
  std::map<std::string, double> atomic_weights;
  std::map<std::string, std::string> atomic_weight_sources;
  std::string generated;  // the date written into the header
};

// Reads n_alkanes.tsv, other_hydrocarbons.tsv, vp_equations.tsv, atomic_weights.tsv
// and recipe.tsv from the folder; throws TsvError on a missing or malformed table.
Sources read_sources(const std::string& folder);

// The molecular weight [g/mol] of a formula such as C10H8 from the atomic weights;
// throws TsvError for an element without a weight or a malformed formula.
double molecular_weight(const std::string& formula, const std::map<std::string, double>& weights);

}  // namespace zelta::datagen
