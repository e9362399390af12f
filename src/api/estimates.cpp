/*
 * Estimates boiling points, om and the Twu values by checking the input, calling the core solvers
 * and putting their faults into words. The lower functions return a fault code or a partly filled
 * result and leave the decision to the caller; omega_from_point, omega_from_tb, twu, tb_from_mw
 * and boiling_points stand on them and throw, naming the argument at fault. A boiling point takes
 * two steps: the reference's saturation temperature at the VP point's pressure, then its scaling
 * to the pressure wanted. The second step must not run when the first has failed.
 */
#include "api/estimates.hpp"

#include <cmath>

#include "api/error.hpp"
#include "core/saturation.hpp"

namespace zelta::api {
namespace {

// Call it only with a real fault: anything but the pressure limit, `none` included, gets the text
// on convergence.
std::string tsat_failure(SaturationFault f) {
  return f == SaturationFault::above_critical_pressure_limit
             ? "above 0.999 Pc of the reference, where no saturation temperature is sought"
             : "the reference's saturation temperature did not converge in 1001 steps";
}

// The boiling point at P [torr] from a reference whose saturation temperature at the VP
// point's pressure is Tref [K]; nothing, with why, where the screen would refuse it.
std::optional<BoilingPoint> scaled(const CriticalParameters& ref, double Tx, double Tref, double P,
                                   std::string& why) {
  const ScaledBoilingPoint r = scaled_boiling_point_at(ref, Tx, Tref, P);
  // The reference is also solved at the pressure P, and its fault is the more exact reason, so it
  // is tested before the missing result. On success `why` is left untouched.
  if (r.tbref != SaturationFault::none)
    why = tsat_failure(r.tbref);
  else if (!r.b)
    why = "no boiling point can be estimated with this reference and VP point";
  return r.b;
}

// Fails in two ways. A pair the file lacks or lists out of order, or a solver fault, returns
// nothing and sets `why`; a record that is malformed or unusable throws, since the file itself is
// then at fault. Each return without a value has set `why`, and callers rely on that.
std::optional<BoilingPoint> mw_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx, double Px,
                                        std::string& why) {
  const AlkaneEstimate e = alkane_estimate(dat, pair, Tx, Px);
  switch (e.mix.status) {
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
      throw Error(ErrorKind::malformed,
                  malformed_record_message(e.mix.line, dat.path(), e.mix.fault));
    case AlkaneMix::Status::unusable:
      throw Error(ErrorKind::malformed,
                  unusable_record_message(e.mix.line, dat.path(), e.mix.fault));
  }
  if (e.tref.fault != SaturationFault::none) {
    // The prefix tells a failure at the VP point's own pressure from one at one atmosphere, which
    // is reported below without it.
    why = "P: " + tsat_failure(e.tref.fault);
    return std::nullopt;
  }
  if (e.at_one_atm.tbref != SaturationFault::none)
    why = tsat_failure(e.at_one_atm.tbref);
  else if (!e.b())
    why = "no boiling point can be estimated with this reference and VP point";
  return e.b();
}

}  // namespace

AlkanePair iso_mw_pair(double Mw) { return bracket_carbon_number(iso_mw_carbon_number(Mw)); }

std::optional<AlkanePair> iso_boiler_pair(double tb_C) {
  const std::optional<double> cn = CNBOIL(tb_C);
  // Without a carbon number for this boiling point there is nothing to bracket, and tb_from_mw
  // then reports that no iso-boiler exists.
  if (!cn) return std::nullopt;
  return bracket_carbon_number(*cn);
}

AlkaneEstimate alkane_estimate(ZeltaDat& dat, const AlkanePair& pair, double Tx_K, double Px_torr) {
  // Each stage needs the one before it, and the first failure returns with the later members still
  // at their defaults. Read the result in the same order: mix.status, then tref.fault, then
  // at_one_atm.
  AlkaneEstimate e{pair, mix_alkane_records(dat, pair), {}, {}};
  if (e.mix.status != AlkaneMix::Status::mixed) return e;
  e.tref = saturation_at(e.mix.ref, Px_torr);
  if (e.tref.fault != SaturationFault::none) return e;
  e.at_one_atm = scaled_boiling_point_at(e.mix.ref, Tx_K, e.tref.T_K, ONE_ATM_TORR);
  return e;
}

OmegaEstimate omega_at_reduced_point(double Tr, double Pr) {
  const OmegaResult r = omega_solve(Tr, Pr);
  OmegaEstimate e;
  e.Tr = Tr;
  e.om = r.om;
  e.ran_out = r.poor_convergence;
  e.step_failed = r.step_failed;
  // The two causes stay apart in ran_out and step_failed; this flag is set by either one.
  e.poor_convergence = e.ran_out || e.step_failed;
  return e;
}

ScaledBoilingPoint scaled_boiling_point_at(const CriticalParameters& ref, double Tx_K,
                                           double Tref_K, double P_torr) {
  const ReferenceBoilingPoint r = boiling_point_from_reference(ref, Tx_K, Tref_K, P_torr);
  return {saturation_fault(r.Tbref), r.b};
}

OmegaPointFault omega_temperature_fault(double T_K, double Tc_K) {
  // The negated test refuses a NaN temperature too, which a plain `T_K <= 0` would let through.
  if (!(T_K > 0)) return OmegaPointFault::not_above_zero;
  if (T_K > Tc_K) return OmegaPointFault::above_critical;
  // Equality has a fault of its own because Tr is then exactly 1. A pressure equal to Pc is no
  // fault in omega_pressure_fault and goes to the solver as Pr = 1.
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
  // The temperature is judged first, so when both arguments are wrong the message names the
  // temperature.
  switch (omega_temperature_fault(T_K, Tc_K)) {
    case OmegaPointFault::none: break;
    case OmegaPointFault::not_above_zero: refuse(t, "at or below 0 K");
    case OmegaPointFault::above_critical: refuse(t, "exceeds Tc");
    case OmegaPointFault::at_critical: refuse(t, "equals Tc, where om has nothing to solve");
  }
  if (omega_pressure_fault(P_torr, Pc_torr) != OmegaPointFault::none)
    refuse(p, P_torr > 0 ? "exceeds Pc" : "a pressure must be above 0");
  return omega_at_reduced_point(T_K / Tc_K, P_torr / Pc_torr);
}

OmegaEstimate omega_from_tb(double Tb_K, double Tc_K, double Pc_torr, const Given& tb,
                            TbAtOrAboveTc rule) {
  if (!(Tb_K > 0)) refuse(tb, "at or below 0 K");
  // Under the other rule a Tb at or above Tc goes on to the solver with Tr of 1 or more, and the
  // caller has to look at the convergence flags.
  if (Tb_K >= Tc_K && rule == TbAtOrAboveTc::refuse) refuse(tb, "at or above Tc");
  // A normal boiling point is a vapour pressure point at one atmosphere: with Pc = 20551.7 torr,
  // Pr is 760 / 20551.7, about 0.037.
  return omega_at_reduced_point(Tb_K / Tc_K, ONE_ATM_TORR / Pc_torr);
}

TwuFault twu_tb_fault(double Tb_K) {
  return twu_reference(Tb_K) ? TwuFault::none : TwuFault::tb_undefined;
}

TwuOutcome twu_outcome(double Tb_K, double Sg, SgNotPositive rule) {
  // Sg is judged before Tb, so with both wrong the fault is sg_not_positive. Under the other rule
  // such an Sg goes on to twu_estimate, and `undefined` is returned if that gives nothing.
  if ((!(Sg > 0) || !std::isfinite(Sg)) && rule == SgNotPositive::refuse)
    return {TwuFault::sg_not_positive, std::nullopt};
  if (twu_tb_fault(Tb_K) != TwuFault::none) return {TwuFault::tb_undefined, std::nullopt};
  const std::optional<TwuEstimate> e = twu_estimate(Tb_K, Sg);
  if (!e) return {TwuFault::undefined, std::nullopt};
  return {TwuFault::none, e};
}

TwuEstimate twu(double Tb_K, double Sg, const Given& tb, const Given& sg) {
  const TwuOutcome r = twu_outcome(Tb_K, Sg);
  switch (r.fault) {
    case TwuFault::none: return *r.estimate;
    case TwuFault::sg_not_positive:
      refuse(sg, "a specific gravity must be a finite number above 0");
    // Neither fault can be laid on one argument in the message, so both leave the switch for the
    // error below, which names Tb and Sg together.
    case TwuFault::tb_undefined:
    case TwuFault::undefined: break;
  }
  throw Error(ErrorKind::bad_value, std::string(tb.name) + " = " + given_text(tb) + ", " +
                                        std::string(sg.name) + " = " + given_text(sg) +
                                        ": the Twu estimates are undefined there");
}

// Runs two estimates in a row: the boiling point from the n-alkanes bracketing Mw chooses the
// n-alkanes for the second. The first must succeed or an Error is thrown; if the second has no
// result, the first is still returned, with the reason in why_no_iso_boiler. A malformed or
// unusable record throws in either.
MwBoilingPoints tb_from_mw(ZeltaDat& dat, double Mw, double T_K, double P_torr,
                           std::string (*format)(double)) {
  MwBoilingPoints r;
  const AlkanePair iso_mw = iso_mw_pair(Mw);
  std::string why;
  const std::optional<BoilingPoint> b1 = mw_estimate(dat, iso_mw, T_K, P_torr, why);
  if (!b1) throw Error(ErrorKind::bad_value, "the iso-Mw estimate: " + why);
  r.iso_mw_cn = iso_mw.CN;
  r.iso_mw = *b1;
  const std::optional<AlkanePair> iso_boiler = iso_boiler_pair(b1->C);
  if (!iso_boiler) {
    // The nameless Given serves only to have the number printed with the caller's `format`.
    r.why_no_iso_boiler =
        "no iso-boiler n-alkane boils at tb = " + given_text(Given{"", b1->C, "", format}) + " C";
    return r;
  }
  r.iso_boiler_cn = iso_boiler->CN;
  r.iso_boiler = mw_estimate(dat, *iso_boiler, T_K, P_torr, why);
  if (!r.iso_boiler) r.why_no_iso_boiler = why;
  return r;
}

std::vector<BoilingPoint> boiling_points(const CriticalParameters& ref, double T_K, double P_torr,
                                         std::span<const double> pressures_torr, const Given& p,
                                         std::span<const Given> pressures_given) {
  // The reference's temperature at the VP point does not depend on the pressures asked for, so it
  // is solved once, and a fault in it is laid on `p`.
  const Saturation tref = saturation_at(ref, P_torr);
  if (tref.fault != SaturationFault::none) refuse(p, tsat_failure(tref.fault));
  std::vector<BoilingPoint> out;
  out.reserve(pressures_torr.size());
  for (std::size_t i = 0; i < pressures_torr.size(); ++i) {
    const Given& q = i < pressures_given.size() ? pressures_given[i]
                                                : Given{"pressures", pressures_torr[i], "torr"};
    if (!(pressures_torr[i] > 0) || !std::isfinite(pressures_torr[i]))
      refuse(q, "a pressure must be a finite number above 0");
    std::string why;
    const std::optional<BoilingPoint> b = scaled(ref, T_K, tref.T_K, pressures_torr[i], why);
    // One refused pressure ends the call with no list at all, so the result matches pressures_torr
    // entry for entry. The dereference below relies on refuse not returning.
    if (!b) refuse(q, why);
    out.push_back(*b);
  }
  return out;
}

}  // namespace zelta::api
