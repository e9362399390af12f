/*
 * Draws the start-up text and runs the top-level dialogue in which the user picks a component. A
 * choice fills the component shared through the session's state, either from a ZELTA.DAT record
 * (GETCMP) or from the parameter menu (PARMEN). That component then goes to IORUN when a file
 * operation is pending, otherwise to the point-calculation menu. Only quitting leaves the loop, so
 * a pending operation waits in the state until a component has been obtained.
 */
#include "screens/main_menu.hpp"

#include <string>

#include "screens/file_menu.hpp"
#include "screens/notes.hpp"
#include "screens/parmen.hpp"
#include "screens/point_calc.hpp"

namespace zelta {
namespace {

// The banner's three lines: purpose, notice (51 characters and 4 blanks) and contact
// (40 characters and 15 blanks).
constexpr std::string_view kBanner1 = "ZELTA: Vapor Pressures and Heats of Vaporization";
constexpr std::string_view kBanner2 = "Copyright (c) 2026 ZELTA developers. Licensed: MIT.    ";
constexpr std::string_view kBanner3 = "Questions and bug reports: see README.md               ";
// The trailing blanks count towards the length, so a change of wording in either line needs its
// padding changed by as many characters.
static_assert(kBanner2.size() == 55 && kBanner3.size() == 55);

constexpr const char* kIntroduction[] = {
    "ZELTA uses 3-parameter (Tc, Pc, om)  ZELTA  CSP  correlat-",
    "ions* to predict vapor pressures (V.P.) and  heats of vap-",
    "orization (Hv) of  hydrocarbons  and  related  normal com-",
    "pounds and pseudo-components. Parameters for the n-alkanes",
    "C1 through C100 are stored in the file,  ZELTA.DAT.  Users",
    "can add parameters for other compounds  to  this  file  or",
    "interactively enter them into the  program.   Methods  are",
    "included for estimating normal boiling points (Tb),  acen-",
    "tric factors (om), critical temperatures (Tc) and critical",
    "pressures (Pc) of pure & pseudo-component hydrocarbons*.",
};

void write_menu(Console& con) {
  con.line();
  con.line("Enter an n-Alkane Carbon Number   :    1  to  100");
  con.line("User Component Indexes            : > 100");
  con.line("Entry & Estimation of Parameters  :    0");
  con.line("Generate Tables & Test Data Sets  :   -3");
  con.line("Notes on ZELTA CSP Correlations * :   -2");
  con.line("Quit .............................:   -1");
}

}  // namespace

void write_banner(Console& con) {
  con.blanks(10);
  const std::string indent(14, ' ');
  con.line(indent + std::string(kBanner1));
  con.line();
  con.line(indent + std::string(kBanner2));
  con.line();
  con.line(indent + std::string(kBanner3));
  con.line();
  for (const char* text : kIntroduction) con.line(std::string(11, ' ') + text);
  con.line();
}

bool GETCMP(Session& s, std::int32_t index) {
  const DatFind found = s.dat.find(index);
  // Every record read goes into the component: a failed lookup leaves the last one.
  if (const auto& r = found.last) {
    Component& c = s.state.comp;
    // Assigning through the base class copies just the critical parameters. The melting point,
    // molar mass and name are set one by one, and TMFLAG is left to the caller.
    static_cast<CriticalParameters&>(c) = *r;
    c.TM = r->TM;
    c.MW = mw_from_shown(r->MW);
    c.NAME = r->NAME;
  }
  switch (found.status) {
    case DatFind::Status::found: return true;
    case DatFind::Status::end_of_file: s.con.line(kEndOfZeltaDat); return false;
    case DatFind::Status::malformed:
      s.con.line(malformed_record_message(found.line, s.dat.path(), found.fault));
      return false;
    case DatFind::Status::unusable:
      s.con.line(unusable_record_message(found.line, s.dat.path(), found.fault));
      return false;
  }
  return false;
}

void main_menu(Session& s) {
  RunState& st = s.state;
  for (;;) {
    // The molar mass belongs to one component. Cleared here, it cannot carry over to the next one
    // and enter its heat of vaporization conversion.
    st.comp.MW.reset();
    write_menu(s.con);
    const std::int32_t choice = s.con.ask_int("                                  :   ");
    // Just the lower bound is checked here. A large number such as 5000 goes on to GETCMP, whose
    // message answers when no record has it.
    if (choice < -3) {
      s.con.line();
      s.con.line("Try again !");
      s.con.line();
      s.con.menu_header();
      continue;
    }
    // Set again only after a successful lookup, so that a melting point left in TM by an earlier
    // record does not count for parameters typed in PARMEN.
    st.comp.TMFLAG = false;
    if (choice == -3) {
      IOMENU(s);
      continue;
    }
    if (choice == -2) {
      NOTES(s.con);
      s.con.pause();
      s.con.menu_header();
      continue;
    }
    if (choice == -1) return;
    if (choice == 0) {
      st.comp.MW.reset();
      if (!PARMEN(s)) continue;
    } else {
      if (!GETCMP(s, choice)) continue;
      st.comp.TMFLAG = true;
      s.con.line();
      s.con.line("Component:  " + st.comp.NAME);
    }
    // The calculation menu returns without a header, so it is written here for that branch alone.
    if (st.pending.active()) {
      IORUN(s);
    } else {
      calculation_mode_menu(s);
      s.con.menu_header();
    }
  }
}

}  // namespace zelta
