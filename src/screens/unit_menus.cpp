#include "screens/unit_menus.hpp"

#include <string>

#include "core/component.hpp"
#include "text/fields.hpp"

namespace zelta {
namespace {

std::string code2(int code) { return fields::integer(code, 2); }

// 0 or a negative value (typed at the Twu screen or read from a ZELTA.DAT record)
// cannot divide either, so it counts as missing too.
bool mw_available(const std::optional<double>& Mw) { return Mw && *Mw > 0; }

}  // namespace

void TUMENU(Console& con, UnitSettings& u) {
  for (;;) {
    u.TLABEL = temperature_label(u.TUNIT);
    con.line();
    con.line("          Celsius                  [C] :  1");
    con.line("          Kelvin                   [K] :  2");
    con.line("          Fahrenheit               [F] :  3");
    con.line("          Rankine                  [R] :  4");
    con.line();
    con.line("          Current Unit" + std::string(13, ' ') + u.TLABEL + " : " + code2(u.TUNIT));
    const std::int32_t choice = con.ask_int("          Please make a selection      :  ");
    if (choice < 1 || choice > 4) continue;
    u.TUNIT = choice;
    u.TLABEL = temperature_label(choice);
    con.line();
    return;
  }
}

void PUMENU(Console& con, UnitSettings& u) {
  for (;;) {
    u.PLABEL = pressure_label(u.PUNIT);
    con.line();
    con.line("          mm Hg (at 0 C)        [torr] :  1");
    con.line("          1 bar = 100 kPa       [bar ] :  2");
    con.line("          atmosphere            [atm ] :  3");
    con.line("          kiloPascal            [kPa ] :  4");
    con.line("          1 Pascal = 1 N/sq m   [ Pa ] :  5");
    con.line("          lb(force)/sq in       [psia] :  6");
    con.line();
    con.line("          Current Unit" + std::string(10, ' ') + u.PLABEL + " : " + code2(u.PUNIT));
    const std::int32_t choice = con.ask_int("          Please make a selection      :  ");
    if (choice < 1 || choice > 6) continue;
    u.PUNIT = choice;
    u.PLABEL = pressure_label(choice);
    con.line();
    return;
  }
}

void HUMENU(Console& con, UnitSettings& u, std::optional<double>& Mw) {
  u.HLABEL = hv_label(u.HUNIT);
  for (;;) {
    con.line();
    con.line("          kiloJoule/mole                [ kJ/mol ]  :   1");
    con.line("          Joule/mole                    [  J/mol ]  :   2");
    con.line("          kilocalorie/mole              [kcal/mol]  :   3");
    con.line("          calorie/mole                  [cal/mol ]  :   4");
    con.line("          British thermal unit/mole     [BTU/mol ]  :   5");
    con.line("          kiloJoule/gram                [ kJ/gm  ]  :   6");
    con.line("          Joule/gram                    [  J/gm  ]  :   7");
    con.line("          calorie/gram                  [ cal/gm ]  :   8");
    con.line("          kilocalorie/pound(mass)       [kcal/lbm]  :   9");
    con.line("          British thermal unit/pound    [ BTU/lbm]  :  10");
    con.line("          British thermal unit/kilogram [ BTU/kg ]  :  11");
    con.line("          British thermal unit/gram     [ BTU/gm ]  :  12");
    con.line();
    con.line("          Current Unit" + std::string(18, ' ') + u.HLABEL + "  :  " + code2(u.HUNIT));
    const std::int32_t choice =
        con.ask_int("          Please make a selection                   :  ");
    if (choice < 1 || choice > 12) continue;
    if (!hv_is_molar(choice) && !mw_available(Mw)) {
      const std::optional<double> m = ASKMW(con);
      if (!m) continue;
      Mw = m;
    }
    u.HUNIT = choice;
    u.HLABEL = hv_label(choice);
    return;
  }
}

void UNITMN(Console& con, UnitSettings& u, std::optional<double>& Mw) {
  for (;;) {
    con.line();
    con.line("    UNITS MENU:  Select a Unit to Change");
    con.line();
    con.line("    " "   Temperature   " + std::string(14, ' ') + u.TLABEL + " :  1");
    con.line("    " "   Pressure      " + std::string(11, ' ') + u.PLABEL + " :  2");
    con.line("    " "   Heat of Vaporization " + u.HLABEL + " :  3");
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
    if (m > 0) return m;
    if (m == -1) return std::nullopt;
  }
}

double HVTOU(Console& con, UnitSettings& u, std::optional<double>& Mw, double h) {
  for (;;) {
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
