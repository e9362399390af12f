// The published vapour-pressure equations the shipped parameters are fitted to, with
// their coefficients as tabulated (T in K, P in Pa).
#pragma once

#include <optional>
#include <string>

namespace zelta::datagen {

enum class VpForm {
  dippr101,         // ln P = A + B/T + C ln T + D T^E
  wagner36,         // ln(P/Pc) = (Tc/T)(A tau + B tau^1.5 + C tau^3 + D tau^6)
  wagner255,        // ln(P/Pc) = (Tc/T)(A tau + B tau^1.5 + C tau^2.5 + D tau^5)
  antoine10,        // log10 P = A - B/(T + C)
  antoine_e,        // ln P = A - B/(T + C)
  trc_ext_antoine,  // log10 P = A - B/(T + C) + 0.43429 x^D + E x^8 + F x^12
};

// The form named in the tables' `equation` column; nullopt for an unknown name.
std::optional<VpForm> vp_form(const std::string& name);

struct VpEquation {
  std::string source_table;  // e.g. Perrys2_8, Landolt_antoine_V20
  std::string reference;     // the publication
  std::string form_name;     // as in the table
  VpForm form = VpForm::dippr101;
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  double Tc_K = 0, Pc_Pa = 0;  // the Wagner forms' own critical point
  double t0_C = 0;             // the extended Antoine's reference temperature
  double Tmin_K = 0, Tmax_K = 0;

  // The vapour pressure [Pa] at T [K].
  double P_Pa(double T_K) const;
};

}  // namespace zelta::datagen
