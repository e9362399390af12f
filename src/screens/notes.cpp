/*
 * Prints two fixed pages of notes, the first on the correlations and their inputs, the second on
 * estimating missing parameters and on the compressibility difference. The text lives in two
 * arrays with one entry per screen line, and write_note_line adds the left margin. NOTES pauses
 * between the pages but not after the second, where the caller has to hold the screen, as
 * main_menu does.
 */
#include "screens/notes.hpp"

#include <string>

namespace zelta {
namespace {

constexpr const char* kPage1[] = {
    "Notes on the ZELTA Correlations:",
    "",
    "1) ZELTA CSP  correlations  are  extensions of Pitzer-type",
    "   Corresponding  States  Principle  (CSP) correlations to",
    "   fluids which have large  acentric factors.   The exten-",
    "   sions are made by  including  a  2nd order perturbation",
    "   term in the acentric factor expansions of thermodynamic",
    "   properties.   Recent, more accurate vapor pressure data",
    "   of  long-chain  n-alkanes are used  in  determining the",
    "   correlation fits.",
    "",
    "2) The correlations  are  ln Pr = f0 + om f1 + om**2 f2  for",
    "   V.P. and  Hv/(R Tc) = h0 + om h1 + om**2 h2  for  Hv, where",
    "   each  fk  and  hk  is a fixed series in tau = 1 - T/Tc,  Pr",
    "   is P/Pc,  and R = 0.00831441 kJ/(mol K).  The  coefficients",
    "   were fitted to data of the n-alkanes (see note 1).",
    "",
    "3) Generally, the best experimental values of Tc, Pc, & om",
    "   should be used as  input  parameters.  The accuracy and",
    "   self-consistency of these with respect to the  paraffin",
    "   reference system will help to determine the accuracy of",
    "   the predicted  V.P.s &  Hvs.",
};

// An escaped quote takes one column on the screen but two here. Note 6 explains the value that the
// calculation screens print as Zv - Zl.
constexpr const char* kPage2[] = {
    "4) For most heavy hydrocarbons there is only limited  data",
    "   such as  a  boiling point, specific gravity, and molec-",
    "   ular weight.  This data may be used to estimate Tc & Pc",
    "   for the  ZELTA correlations  by  applying  correlations",
    "   taken from an article by Twu,  \"An internally",
    "   consistent correlation  for  predicting   the  critical",
    "   properties and molecular weights of petroleum and coal-",
    "   tar liquids\", Fluid Phase Equilibrium 16 (1984)  1137 -",
    "   150.  These have been included in this program.",
    "",
    "5) Since the normal boiling pt.  reference used by the Twu",
    "   correlations is usually not measured, a scheme has been",
    "   added to this program for estimating Tb from  an  arbi-",
    "   trary boiling pt, and a  V.P.  of  a paraffin which has",
    "   the same molecular weight.  ZELTA gives the V.P.",
    "",
    "6) Program predictions of  Zv-Zl,  the  difference between",
    "   the saturated vapor  &  liquid compressibility factors,",
    "   are obtained by using the ZELTA V.P. & Hv  correlations",
    "   in the Clapeyron Eqn.   Zv-Zl  is  indicative  of vapor",
    "   phase  nonideality  (= 1 for ideal)  and of the thermo-",
    "   dynamic consistency between the two correlations.",
};

// Only the first character is tested, which is the terminator when the text is empty; `text` must
// not be null.
void write_note_line(Console& con, const char* text) {
  // An empty line of the notes shows nothing, not nine blanks.
  if (*text == '\0')
    con.line();
  else
    con.line(std::string(9, ' ') + text);
}

}  // namespace

// Each page has 22 entries, so the first fills 24 lines with the blank ones around it. A longer
// page could scroll its top off a 24-row screen before the pause.
void NOTES(Console& con) {
  con.blanks(1);
  for (const char* text : kPage1) write_note_line(con, text);
  con.blanks(1);
  con.pause();
  for (const char* text : kPage2) write_note_line(con, text);
  con.blanks(1);
}

}  // namespace zelta
