#include "api/estimates.hpp"

#include <cmath>

#include "api/error.hpp"
#include "core/saturation.hpp"
#include "files/zelta_dat.hpp"

namespace zelta::api {
namespace {

OmegaEstimate omega(double Tr, double Pr) {
  const OmegaResult r = omega_solve(Tr, Pr);
  return {Tr, r.om, r.poor_convergence || r.step_failed};
}

std::string tsat_failure(const TsatResult& r) {
  return r.status == TsatResult::Status::above_999_pc
             ? "above 0.999 Pc of the reference, where no saturation temperature is sought"
             : "the reference's saturation temperature did not converge in 1001 steps";
}

// The boiling point at P [torr] from a reference whose saturation temperature at the VP
// point's pressure is Tref [K]; nothing, with why, where the screen would refuse it.
std::optional<BoilingPoint> scaled(const CriticalParameters& ref, double Tx, double Tref, double P,
                                   std::string& why) {
  const ReferenceBoilingPoint r = boiling_point_from_reference(ref, Tx, Tref, P);
  if (r.Tbref.status != TsatResult::Status::ok)
    why = tsat_failure(r.Tbref);
  else if (!r.b)
    why = "no boiling point can be estimated with this reference and VP point";
  return r.b;
}

std::optional<BoilingPoint> mw_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx, double Px,
                                        std::string& why) {
  const AlkaneMix mix = mix_alkane_records(dat, pair);
  switch (mix.status) {
    case AlkaneMix::Status::mixed: break;
    case AlkaneMix::Status::end_of_file:
      why = dat.path() + " holds no n-alkanes " + std::to_string(pair.N1) + " and " +
            std::to_string(pair.N2);
      return std::nullopt;
    case AlkaneMix::Status::out_of_order:
      why = dat.path() + " lists n-alkane " + std::to_string(pair.N2) + " before n-alkane " +
            std::to_string(pair.N1);
      return std::nullopt;
    case AlkaneMix::Status::malformed:
      throw Error(ErrorKind::malformed, malformed_record_message(mix.line, dat.path(), mix.fault));
    case AlkaneMix::Status::unusable:
      throw Error(ErrorKind::malformed, unusable_record_message(mix.line, dat.path(), mix.fault));
  }
  const TsatResult tref = saturation_temperature(mix.ref, Px);
  if (tref.status != TsatResult::Status::ok) {
    why = "P: " + tsat_failure(tref);
    return std::nullopt;
  }
  return scaled(mix.ref, Tx, tref.T, ONE_ATM_TORR, why);
}

}  // namespace

OmegaPointFault omega_temperature_fault(double T_K, double Tc_K) {
  if (!(T_K > 0)) return OmegaPointFault::not_above_zero;
  if (T_K > Tc_K) return OmegaPointFault::above_critical;
  if (T_K == Tc_K) return OmegaPointFault::at_critical;
  return OmegaPointFault::none;
}

OmegaPointFault omega_pressure_fault(double P_torr, double Pc_torr) {
  if (!(P_torr > 0)) return OmegaPointFault::not_above_zero;
  if (P_torr > Pc_torr) return OmegaPointFault::above_critical;
  return OmegaPointFault::none;
}

OmegaEstimate omega_from_point(double T_K, double P_torr, double Tc_K, double Pc_torr,
                               const Given& t, const Given& p) {
  switch (omega_temperature_fault(T_K, Tc_K)) {
    case OmegaPointFault::none: break;
    case OmegaPointFault::not_above_zero: refuse(t, "at or below 0 K");
    case OmegaPointFault::above_critical: refuse(t, "exceeds Tc");
    case OmegaPointFault::at_critical: refuse(t, "equals Tc, where om has nothing to solve");
  }
  if (omega_pressure_fault(P_torr, Pc_torr) != OmegaPointFault::none)
    refuse(p, P_torr > 0 ? "exceeds Pc" : "a pressure must be above 0");
  return omega(T_K / Tc_K, P_torr / Pc_torr);
}

OmegaEstimate omega_from_tb(double Tb_K, double Tc_K, double Pc_torr, const Given& tb) {
  if (!(Tb_K > 0)) refuse(tb, "at or below 0 K");
  if (Tb_K >= Tc_K) refuse(tb, "at or above Tc");
  return omega(Tb_K / Tc_K, ONE_ATM_TORR / Pc_torr);
}

TwuEstimate twu(double Tb_K, double Sg, const Given& tb, const Given& sg) {
  if (!(Sg > 0) || !std::isfinite(Sg))
    refuse(sg, "a specific gravity must be a finite number above 0");
  const std::optional<TwuEstimate> e = twu_estimate(Tb_K, Sg);
  if (!e)
    throw Error(ErrorKind::bad_value, std::string(tb.name) + " = " + given_text(tb) + ", " +
                                          std::string(sg.name) + " = " + given_text(sg) +
                                          ": the Twu estimates are undefined there");
  return *e;
}

MwBoilingPoints tb_from_mw(ZeltaDat& dat, double Mw, double T_K, double P_torr,
                           std::string (*format)(double)) {
  MwBoilingPoints r;
  const AlkanePair iso_mw = bracket_carbon_number(iso_mw_carbon_number(Mw));
  std::string why;
  const std::optional<BoilingPoint> b1 = mw_estimate(dat, iso_mw, T_K, P_torr, why);
  if (!b1) throw Error(ErrorKind::bad_value, "the iso-Mw estimate: " + why);
  r.iso_mw_cn = iso_mw.CN;
  r.iso_mw = *b1;
  const std::optional<double> boiler_cn = CNBOIL(b1->C);
  if (!boiler_cn) {
    r.why_no_iso_boiler =
        "no iso-boiler n-alkane boils at tb = " + given_text(Given{"", b1->C, "", format}) + " C";
    return r;
  }
  const AlkanePair iso_boiler = bracket_carbon_number(*boiler_cn);
  r.iso_boiler_cn = iso_boiler.CN;
  r.iso_boiler = mw_estimate(dat, iso_boiler, T_K, P_torr, why);
  if (!r.iso_boiler) r.why_no_iso_boiler = why;
  return r;
}

std::vector<BoilingPoint> boiling_points(const CriticalParameters& ref, double T_K, double P_torr,
                                         std::span<const double> pressures_torr, const Given& p,
                                         std::span<const Given> pressures_given) {
  const TsatResult tref = saturation_temperature(ref, P_torr);
  if (tref.status != TsatResult::Status::ok) refuse(p, tsat_failure(tref));
  std::vector<BoilingPoint> out;
  out.reserve(pressures_torr.size());
  for (std::size_t i = 0; i < pressures_torr.size(); ++i) {
    const Given& q = i < pressures_given.size() ? pressures_given[i]
                                                : Given{"pressures", pressures_torr[i], "torr"};
    if (!(pressures_torr[i] > 0) || !std::isfinite(pressures_torr[i]))
      refuse(q, "a pressure must be a finite number above 0");
    std::string why;
    const std::optional<BoilingPoint> b = scaled(ref, T_K, tref.T, pressures_torr[i], why);
    if (!b) refuse(q, why);
    out.push_back(*b);
  }
  return out;
}

}  // namespace zelta::api
