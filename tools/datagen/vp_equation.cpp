/*
 * Maps a table's equation name to a form, then evaluates the vapour pressure with that form and
 * the coefficients held in the struct. Names must match exactly, including case, and T is not
 * checked against Tmin_K or Tmax_K.
 */
#include "datagen/vp_equation.hpp"

#include <algorithm>
#include <cmath>

namespace zelta::datagen {

std::optional<VpForm> vp_form(const std::string& name) {
  if (name == "DIPPR101") return VpForm::dippr101;
  if (name == "WAGNER36") return VpForm::wagner36;
  if (name == "WAGNER255") return VpForm::wagner255;
  if (name == "ANTOINE10") return VpForm::antoine10;
  if (name == "ANTOINE_E") return VpForm::antoine_e;
  if (name == "TRC_EXT_ANTOINE") return VpForm::trc_ext_antoine;
  return std::nullopt;
}

double VpEquation::P_Pa(double T) const {
  switch (form) {
    case VpForm::dippr101: return std::exp(A + B / T + C * std::log(T) + D * std::pow(T, E));
    case VpForm::wagner36: {
      // T must not exceed Tc_K, since a negative tau raised to 1.5 gives NaN; at T = Tc_K the
      // exponent is zero and the result is Pc_Pa.
      const double tau = 1.0 - T / Tc_K;
      return Pc_Pa * std::exp(Tc_K / T *
                              (A * tau + B * std::pow(tau, 1.5) + C * std::pow(tau, 3) +
                               D * std::pow(tau, 6)));
    }
    case VpForm::wagner255: {
      const double tau = 1.0 - T / Tc_K;
      return Pc_Pa * std::exp(Tc_K / T *
                              (A * tau + B * std::pow(tau, 1.5) + C * std::pow(tau, 2.5) +
                               D * std::pow(tau, 5)));
    }
    // With A = 10, B = 1000, C = 0 and T = 200, the exponent is 5, giving 100000 Pa.
    case VpForm::antoine10: return std::pow(10.0, A - B / (T + C));
    case VpForm::antoine_e: return std::exp(A - B / (T + C));
    // Clamping x at zero keeps a fractional D from producing NaN below t0_C; for positive D the
    // equation there reduces to plain Antoine.
    case VpForm::trc_ext_antoine: {
      // The published form's constants: 273.15 K at 0 C and log10(e) = 0.43429.
      const double x = std::max((T - 273.15 - t0_C) / Tc_K, 0.0);
      return std::pow(10.0, A - B / (T + C) + 0.43429 * std::pow(x, D) + E * std::pow(x, 8) +
                                F * std::pow(x, 12));
    }
  }
  return 0.0;
}

}  // namespace zelta::datagen
