/*
 * Lets the user pick the units of temperature, pressure and heat of vaporisation, and keeps a
 * mass-based Hv unit from being used without a molecular weight. The three quantity menus share
 * choose_unit, which draws a unit table and returns a valid code; UNITMN is a loop over them.
 * ASKMW is the common question for a missing weight, reached from HUMENU when a unit is chosen and
 * from HVTOU when a value is converted. Choices are written straight into the caller's
 * UnitSettings and Mw, so they hold for later calls.
 */
#include "screens/unit_menus.hpp"

#include <array>
#include <string>
#include <string_view>

#include "core/component.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

std::string code2(std::int32_t code) { return fields::integer(code, 2); }

// A value of 0 or below (typed at the Twu screen or read from a ZELTA.DAT record)
// cannot divide, so it counts as missing, like no value at all.
bool mw_available(const std::optional<double>& Mw) { return Mw && *Mw > 0; }

// The menu line of each unit before its code, in the order of the unit tables.
constexpr std::array<std::string_view, TEMPERATURE_UNITS.size()> kTemperatureMenu = {
    "Celsius                  [C]",
    "Kelvin                   [K]",
    "Fahrenheit               [F]",
    "Rankine                  [R]",
};
// Entries are paired with the unit table by position. The array size rejects too many entries, but
// a wrong order or a missing entry, which becomes an empty string, still compiles.
constexpr std::array<std::string_view, PRESSURE_UNITS.size()> kPressureMenu = {
    "mm Hg (at 0 C)        [torr]", "1 bar = 100 kPa       [bar ]", "atmosphere            [atm ]",
    "kiloPascal            [kPa ]", "1 Pascal = 1 N/sq m   [ Pa ]", "lb(force)/sq in       [psia]",
};
constexpr std::array<std::string_view, HV_UNITS.size()> kHvMenu = {
    "kiloJoule/mole                [ kJ/mol ]", "Joule/mole                    [  J/mol ]",
    "kilocalorie/mole              [kcal/mol]", "calorie/mole                  [cal/mol ]",
    "British thermal unit/mole     [BTU/mol ]", "kiloJoule/gram                [ kJ/gm  ]",
    "Joule/gram                    [  J/gm  ]", "calorie/gram                  [ cal/gm ]",
    "kilocalorie/pound(mass)       [kcal/lbm]", "British thermal unit/pound    [ BTU/lbm]",
    "British thermal unit/kilogram [ BTU/kg ]", "British thermal unit/gram     [ BTU/gm ]",
};

// One quantity's menu, drawn from its table: a line per unit, the current unit, and
// the prompt again until a code of the table is typed.
template <typename Row, std::size_t N, typename Unit = decltype(Row::code)>
Unit choose_unit(Console& con, const std::array<Row, N>& table,
                 const std::array<std::string_view, N>& menu, Unit current,
                 std::string_view separator, const std::string& prompt) {
  const std::string indent(10, ' ');
  // Puts the end of the current label under the end of the menu lines, so the entries of a menu
  // must all be as wide as the first. With 28 characters, label_end is 38, and a label of 6
  // characters starts after 32.
  const std::size_t label_end = indent.size() + menu[0].size();
  for (;;) {
    con.line();
    for (std::size_t i = 0; i < N; ++i)
      con.line(indent + std::string(menu[i]) + std::string(separator) +
               code2(code_of(table[i].code)));
    con.line();
    const std::string_view label = unit_row(current).label;
    con.line(fields::pad(indent + "Current Unit", label_end - label.size()) + std::string(label) +
             std::string(separator) + code2(code_of(current)));
    // An unknown code yields no value, and the whole menu is drawn again with the current unit
    // unchanged.
    if (const auto chosen = unit_of_code<Unit>(table, con.ask_int(prompt))) return *chosen;
  }
}

// The temperature and pressure menus share their prompt.
const std::string kSelectionPrompt = "          Please make a selection      :  ";

}  // namespace

void TUMENU(Console& con, UnitSettings& u) {
  u.TUNIT = choose_unit(con, TEMPERATURE_UNITS, kTemperatureMenu, u.TUNIT, " : ", kSelectionPrompt);
  con.line();
}

void PUMENU(Console& con, UnitSettings& u) {
  u.PUNIT = choose_unit(con, PRESSURE_UNITS, kPressureMenu, u.PUNIT, " : ", kSelectionPrompt);
  con.line();
}

// The new unit is stored last, once a weight is known to be there if it needs one. Until then
// u.HUNIT keeps the old unit, which the menu goes on showing as current.
void HUMENU(Console& con, UnitSettings& u, std::optional<double>& Mw) {
  for (;;) {
    const HvUnit chosen = choose_unit(con, HV_UNITS, kHvMenu, u.HUNIT, "  :  ",
                                      "          Please make a selection                   :  ");
    if (!hv_is_molar(chosen) && !mw_available(Mw)) {
      const std::optional<double> m = ASKMW(con);
      // The user preferred a molar basis: back to the menu, where a mass-based unit would bring
      // the same question again.
      if (!m) continue;
      Mw = m;
    }
    u.HUNIT = chosen;
    return;
  }
}

// Each menu returns to this loop, which shows the new labels at once. Other numbers only draw the
// menu again.
void UNITMN(Console& con, UnitSettings& u, std::optional<double>& Mw) {
  for (;;) {
    con.line();
    con.line("    UNITS MENU:  Select a Unit to Change");
    con.line();
    con.line(
        "    "
        "   Temperature   " +
        std::string(14, ' ') + u.TLABEL() + " :  1");
    con.line(
        "    "
        "   Pressure      " +
        std::string(11, ' ') + u.PLABEL() + " :  2");
    con.line(
        "    "
        "   Heat of Vaporization " +
        u.HLABEL() + " :  3");
    con.line("       Exit ...........................: -1");
    const std::int32_t choice = con.ask_int(std::string(39, ' ') + ":  ");
    if (choice == -1) return;
    if (choice == 1) TUMENU(con, u);
    if (choice == 2) PUMENU(con, u);
    if (choice == 3) HUMENU(con, u, Mw);
  }
}

std::optional<double> ASKMW(Console& con) {
  for (;;) {
    con.line();
    con.line(" A molecular weight was not found!");
    con.line(" Please enter it or chose a heat of vaporization");
    con.line(" unit which is based on moles instead of mass.");
    con.line();
    const double m = con.ask_real("Molecular Wt [gm/mol]  (Enter -1 to use molar basis): ");
    // Only a weight above 0 is returned, so callers can divide by it. An answer of 0 or -5 repeats
    // the question.
    if (m > 0) return m;
    if (m == -1) return std::nullopt;
  }
}

// The second pass is the last: ASKMW has supplied a positive weight, or HUMENU has returned with
// either a molar unit or a mass-based one whose weight is present. Since both are stored through
// the references, the next value of a table converts without a question.
double HVTOU(Console& con, UnitSettings& u, std::optional<double>& Mw, double h) {
  for (;;) {
    // A molar unit needs no weight, so a missing one is passed on as kMwNotAvailable and not asked
    // for.
    if (hv_is_molar(u.HUNIT)) return hv_to_unit(u.HUNIT, Mw.value_or(kMwNotAvailable), h);
    if (mw_available(Mw)) return hv_to_unit(u.HUNIT, *Mw, h);
    const std::optional<double> m = ASKMW(con);
    if (m)
      Mw = m;
    else
      HUMENU(con, u, Mw);
  }
}

}  // namespace zelta
