/*
 * Reads the five tables of a source folder into one structure and computes molecular weights from
 * formulas. Compounds are loaded first, because each vapour-pressure equation is then attached to
 * the compound with its record number. Inconsistent input, such as an unknown record or a second
 * equation for one compound, ends the reading with a TsvError.
 */
#include "datagen/sources.hpp"

#include <cctype>

#include "datagen/tsv.hpp"

namespace zelta::datagen {
namespace {

// Pairs a value with the text naming its origin, so both travel together into the records.
Sourced sourced(const Tsv& t, std::size_t row, const std::string& column,
                const std::string& source_column) {
  return {t.number(row, column), t.text(row, source_column)};
}

SourceCompound compound(const Tsv& t, std::size_t row, const std::string& index_column) {
  SourceCompound c;
  c.index = static_cast<int>(t.required(row, index_column));
  c.name = t.text(row, "name");
  c.formula = t.text(row, "formula");
  c.Tb_K = sourced(t, row, "Tb_K", "Tb_source");
  c.Tc_K = sourced(t, row, "Tc_K", "Tc_source");
  c.Pc_Pa = sourced(t, row, "Pc_Pa", "Pc_source");
  c.Tm_K = sourced(t, row, "Tm_K", "Tm_source");
  // The Twu column is optional for a table; without it twu_Tc_K is left unset.
  if (t.has("Twu_Tc_K")) c.twu_Tc_K = t.number(row, "Twu_Tc_K");
  return c;
}

VpEquation equation(const Tsv& t, std::size_t row) {
  VpEquation e;
  e.source_table = t.text(row, "source_table");
  e.reference = t.text(row, "reference");
  e.form_name = t.text(row, "equation");
  // The name in the table selects the formula, and an unknown name is refused here rather than
  // when the equation is first evaluated.
  auto form = vp_form(e.form_name);
  if (!form) throw TsvError(t.path() + ": unknown equation '" + e.form_name + "'");
  e.form = *form;
  // Coefficients a form does not use may be left blank and become 0. A, B and the temperature
  // limits go through required() instead, having no such default.
  auto or_zero = [&](const char* column) { return t.number(row, column).value_or(0.0); };
  e.A = t.required(row, "A");
  e.B = t.required(row, "B");
  e.C = or_zero("C");
  e.D = or_zero("D");
  e.E = or_zero("E");
  e.F = or_zero("F");
  e.t0_C = or_zero("t0_C");
  e.Tc_K = or_zero("Tc_K");
  e.Pc_Pa = or_zero("Pc_Pa");
  e.Tmin_K = t.required(row, "Tmin_K");
  e.Tmax_K = t.required(row, "Tmax_K");
  return e;
}

}  // namespace

Sources read_sources(const std::string& folder) {
  Sources s;
  const Tsv alkanes = Tsv::read(folder + "/n_alkanes.tsv");
  for (std::size_t r = 0; r < alkanes.rows(); ++r) s.n_alkanes.push_back(compound(alkanes, r, "n"));
  // Other code finds carbon number n at position n - 1, for example C18 at index 17, so a gap or a
  // changed order has to stop the reading.
  for (std::size_t i = 0; i < s.n_alkanes.size(); ++i)
    if (s.n_alkanes[i].index != static_cast<int>(i) + 1)
      throw TsvError(alkanes.path() + ": the carbon numbers must run 1, 2, 3 ...");

  const Tsv others = Tsv::read(folder + "/other_hydrocarbons.tsv");
  for (std::size_t r = 0; r < others.rows(); ++r) s.others.push_back(compound(others, r, "record"));

  const Tsv equations = Tsv::read(folder + "/vp_equations.tsv");
  for (std::size_t r = 0; r < equations.rows(); ++r) {
    const int record = static_cast<int>(equations.required(r, "record"));
    // Both lists are searched by index, so n-alkanes and other compounds share one numbering. The
    // pointer stays valid because neither list grows any more.
    SourceCompound* target = nullptr;
    for (auto* list : {&s.n_alkanes, &s.others})
      for (auto& c : *list)
        if (c.index == record) target = &c;
    if (!target)
      throw TsvError(equations.path() + ": no compound with record " + std::to_string(record));
    // One equation per compound is the rule; a second row would otherwise silently replace the
    // first.
    if (target->vp)
      throw TsvError(equations.path() + ": two equations for record " + std::to_string(record));
    target->vp = equation(equations, r);
    target->vp_why = equations.text(r, "why");
  }

  const Tsv weights = Tsv::read(folder + "/atomic_weights.tsv");
  for (std::size_t r = 0; r < weights.rows(); ++r) {
    s.atomic_weights[weights.text(r, "element")] = weights.required(r, "weight");
    s.atomic_weight_sources[weights.text(r, "element")] = weights.text(r, "source");
  }

  const Tsv recipe = Tsv::read(folder + "/recipe.tsv");
  for (std::size_t r = 0; r < recipe.rows(); ++r)
    if (recipe.text(r, "key") == "generated") s.generated = recipe.text(r, "value");
  // The date is part of the file's header text, so reading fails without it.
  if (s.generated.empty()) throw TsvError(recipe.path() + ": no 'generated' date");
  return s;
}

// Reads element and count pairs from left to right. With C = 12.011 and H = 1.008, C2H6 gives 2 *
// 12.011 + 6 * 1.008 = 30.070. Brackets and other signs are refused as malformed.
double molecular_weight(const std::string& formula, const std::map<std::string, double>& weights) {
  double sum = 0.0;
  std::size_t i = 0;
  if (formula.empty()) throw TsvError("empty formula");
  while (i < formula.size()) {
    if (!std::isupper(static_cast<unsigned char>(formula[i])))
      throw TsvError("malformed formula '" + formula + "'");
    // Lower-case letters that follow belong to the same symbol, so Cl is looked up as one element
    // and not as C.
    std::string element(1, formula[i++]);
    while (i < formula.size() && std::islower(static_cast<unsigned char>(formula[i])))
      element += formula[i++];
    int count = 0;
    while (i < formula.size() && std::isdigit(static_cast<unsigned char>(formula[i])))
      count = count * 10 + (formula[i++] - '0');
    // A symbol without digits stands for one atom, as the C in CH4.
    if (count == 0) count = 1;
    auto w = weights.find(element);
    if (w == weights.end()) throw TsvError("no atomic weight for '" + element + "' in " + formula);
    sum += count * w->second;
  }
  return sum;
}

}  // namespace zelta::datagen
