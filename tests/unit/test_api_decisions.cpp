// The decisions the screens take from the api, each at its edges: a typed value's fault
// (with the screens' own rules as options), the saturation temperature's 0.999 Pc,
// Twu's domain with the menu's Sg option, om through a Tb at or above Tc, and the
// n-alkane reference estimate step by step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "api/error.hpp"
#include "api/estimates.hpp"
#include "api/fluid.hpp"
#include "api/point.hpp"
#include "session_harness.hpp"

namespace zelta::api {
namespace {

// Pins down the fault functions at the values where their answer changes, mostly through tables
// that give one input its expected verdict under the strict rule and under each option.
// Temperature, pressure and molecular weight come first, then the saturation temperature, Twu's
// estimates, om from a boiling point and the n-alkane estimate. The functions that report a fault
// as a value are also set against those that throw an Error for it. Only the last test needs
// component records.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The smallest double above 0, about 4.94e-324: still a valid value as given, but a conversion
// that makes it smaller rounds it to 0.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

TEST(ApiValueFaults, TemperaturesAtTheirEdges) {
  struct Case {
    double given, T_K;
    ValueFault fault;
  };
  // Each row gives the typed value and its kelvin. The sign is judged on the kelvin: -273.15 is
  // refused because it converts to 0. A finite value whose conversion overflows is too_large,
  // while one that was infinite from the start is not_finite.
  const Case cases[] = {
      {300, 300, ValueFault::none},
      {kTiny, kTiny, ValueFault::none},
      {-273.15, 0, ValueFault::not_above_zero},
      {-0.0, -0.0, ValueFault::not_above_zero},
      {-5, -5, ValueFault::not_above_zero},
      {kNaN, kNaN, ValueFault::not_finite},
      {kInf, kInf, ValueFault::not_finite},
      {1e308, kInf, ValueFault::too_large},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(temperature_fault(c.given, c.T_K), c.fault);
    // The loops' quick check takes the same values.
    EXPECT_EQ(is_finite_and_positive(c.given, c.T_K), c.fault == ValueFault::none);
  }
}

TEST(ApiValueFaults, PressuresAndTheScreensRules) {
  // Each option lifts a single fault: with take_overflow 1e308 passes but a pressure that
  // underflows is still refused, and with take_underflow it is the other way round.
  const PressureRule take_overflow{.take_overflow = true, .take_underflow = false};
  const PressureRule take_underflow{.take_overflow = false, .take_underflow = true};
  struct Case {
    double given, P_torr;
    ValueFault strict, overflow_taken, underflow_taken;
  };
  using F = ValueFault;
  // The columns are the verdict without options, with take_overflow and with take_underflow. Here
  // the sign is judged on the value as given, which is how a positive pressure that converts to 0
  // can be told apart as underflows.
  const Case cases[] = {
      {760, 760, F::none, F::none, F::none},
      {kTiny, kTiny, F::none, F::none, F::none},
      {0, 0, F::not_above_zero, F::not_above_zero, F::not_above_zero},
      {-1, -1, F::not_above_zero, F::not_above_zero, F::not_above_zero},
      // Not above 0 as given is refused before the conversion is looked at.
      {-1e308, -kInf, F::not_above_zero, F::not_above_zero, F::not_above_zero},
      {kNaN, kNaN, F::not_finite, F::not_finite, F::not_finite},
      {1e308, kInf, F::too_large, F::none, F::too_large},
      {kTiny, 0, F::underflows, F::underflows, F::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(pressure_fault(c.given, c.P_torr), c.strict);
    // The quick check has no options, so it must agree with the strict column only.
    EXPECT_EQ(is_finite_and_positive(c.given, c.P_torr), c.strict == F::none);
    EXPECT_EQ(pressure_fault(c.given, c.P_torr, take_overflow), c.overflow_taken);
    EXPECT_EQ(pressure_fault(c.given, c.P_torr, take_underflow), c.underflow_taken);
  }
  EXPECT_EQ(molecular_weight_fault(100.2), F::none);
  EXPECT_EQ(molecular_weight_fault(0), F::not_above_zero);
  EXPECT_EQ(molecular_weight_fault(-5), F::not_above_zero);
  EXPECT_EQ(molecular_weight_fault(kInf), F::not_finite);
}

// The refusals built on the faults keep their texts.
TEST(ApiValueFaults, RefusalsSayTheFault) {
  const auto message = [](const auto& f) {
    try {
      f();
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), ErrorKind::bad_value);
      return std::string(e.what());
    }
    // Returned when nothing was thrown; it equals none of the expected texts, so a value wrongly
    // accepted fails the comparison.
    return std::string("accepted");
  };
  // One bar is about 750 torr, so 1e308 bar passes the largest double, about 1.8e308.
  EXPECT_EQ(message([] {
              pressure_torr({"-p", 1e308, "bar"}, PressureUnit::bar);
            }),
            "-p = 1e+308 bar: too large in torr");
  // The value is above 0 as given but 0 in torr, and this refusal words an underflow like a
  // pressure that is not above 0.
  EXPECT_EQ(message([] {
              pressure_torr({"-p", kTiny, "Pa"}, PressureUnit::pa);
            }),
            "-p = 4.94066e-324 Pa: a pressure must be above 0");
  EXPECT_EQ(message([] {
              critical_pressure_torr({"--pc", 0, "torr"}, PressureUnit::torr);
            }),
            "--pc = 0 torr: Pc must be above 0");
  EXPECT_EQ(message([] {
              critical_temperature_K({"--tc", -300, "C"}, TemperatureUnit::celsius);
            }),
            "--tc = -300 C: Tc must be above 0 K");
  EXPECT_EQ(message([] {
              molecular_weight({"Mw", kNaN, "g/mol"});
            }),
            "Mw = nan g/mol: not a finite number");
}

TEST(ApiSaturation, StrictlyAbove0999PcIsNotSought) {
  CriticalParameters c;
  c.TC = 540.2;
  c.PC = 20522.46;
  c.OM = 0.34891;
  // Built from the same constant as the code under test, so limit and the next double after it
  // fall on either side of the comparison.
  const double limit = kCriticalPressureLimit * c.PC;
  const Saturation at_limit = saturation_at(c, limit);
  EXPECT_EQ(at_limit.fault, SaturationFault::none);
  EXPECT_GT(at_limit.T_K, 0);
  EXPECT_LT(at_limit.T_K, c.TC);
  EXPECT_EQ(saturation_at(c, std::nextafter(limit, kInf)).fault,
            SaturationFault::above_critical_pressure_limit);
  EXPECT_EQ(saturation_at(c, kInf).fault, SaturationFault::above_critical_pressure_limit);
  const Saturation boiling = saturation_at(c, 760);
  EXPECT_EQ(boiling.fault, SaturationFault::none);
  // 371.6 K is the normal boiling point of n-heptane, whose constants these are.
  EXPECT_NEAR(boiling.T_K, 371.6, 0.5);
  // So far below Pc that the iteration leaves 0 < tau < 1.
  EXPECT_EQ(saturation_at(c, 1e-300).fault, SaturationFault::no_convergence);
  // The core's own verdicts map one to one.
  EXPECT_EQ(saturation_fault({TsatResult::Status::ok, 300, 3}), SaturationFault::none);
  EXPECT_EQ(saturation_fault({TsatResult::Status::above_999_pc, 0, 0}),
            SaturationFault::above_critical_pressure_limit);
  EXPECT_EQ(saturation_fault({TsatResult::Status::no_convergence, 0, 1001}),
            SaturationFault::no_convergence);
}

TEST(ApiTwu, TheMenusSgOptionAndTheDomainOfTb) {
  EXPECT_EQ(twu_tb_fault(371.58), TwuFault::none);
  EXPECT_EQ(twu_tb_fault(0), TwuFault::tb_undefined);
  EXPECT_EQ(twu_tb_fault(-1), TwuFault::tb_undefined);
  struct Case {
    double Tb, Sg;
    TwuFault refused, estimated;
  };
  using F = TwuFault;
  // By default Sg is checked before Tb, so {0, -1} reports Sg; with the estimate option the same
  // row reports Tb. A NaN Sg counts as not positive by default, but under the option it ends as
  // undefined, as does -100, whose numbers give no usable estimate.
  const Case cases[] = {
      {373.15, 0.7, F::none, F::none},
      // A negative Sg gives estimates that the menu has always shown.
      {373.15, -0.1, F::sg_not_positive, F::none},
      {373.15, -1, F::sg_not_positive, F::none},
      {373.15, 0, F::sg_not_positive, F::none},  // the menu leaves at 0 before
      {373.15, kNaN, F::sg_not_positive, F::undefined},
      {573.15, -100, F::sg_not_positive, F::undefined},
      {0, 0.7, F::tb_undefined, F::tb_undefined},
      {0, -1, F::sg_not_positive, F::tb_undefined},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Tb << " " << c.Sg);
    const TwuOutcome refused = twu_outcome(c.Tb, c.Sg);
    const TwuOutcome estimated = twu_outcome(c.Tb, c.Sg, SgNotPositive::estimate);
    EXPECT_EQ(refused.fault, c.refused);
    EXPECT_EQ(estimated.fault, c.estimated);
    // An estimate is present exactly when there is no fault, so callers may test either one.
    EXPECT_EQ(refused.estimate.has_value(), c.refused == F::none);
    EXPECT_EQ(estimated.estimate.has_value(), c.estimated == F::none);
  }
  EXPECT_NEAR(twu_outcome(373.15, -0.1, SgNotPositive::estimate).estimate->Tc_K, 703.469, 5e-4);
  // twu throws for the Tb that twu_outcome reports as a fault.
  EXPECT_THROW(twu(0, 0.7, {"Tb", 0, "K"}, {"Sg", 0.7}), Error);
}

TEST(ApiOmega, ATbAtOrAboveTcIsRefusedOrSolved) {
  const Given tb{"Tb", 540.2, "K"};
  const double Tc = 540.2, Pc = 20522.46;
  // Tc itself, the next double above it and a value well above: Tr is 1, just over 1 and about
  // 1.11. By default all three throw; with solve they give an estimate marked as poorly converged.
  for (const double Tb : {Tc, std::nextafter(Tc, kInf), 600.0}) {
    SCOPED_TRACE(Tb);
    EXPECT_THROW(omega_from_tb(Tb, Tc, Pc, tb), Error);
    const OmegaEstimate e = omega_from_tb(Tb, Tc, Pc, tb, TbAtOrAboveTc::solve);
    EXPECT_EQ(e.Tr, Tb / Tc);
    EXPECT_TRUE(e.poor_convergence);
  }
  // The solve option lifts only the rule about Tc; a Tb of 0 is refused all the same.
  EXPECT_THROW(omega_from_tb(0, Tc, Pc, tb, TbAtOrAboveTc::solve), Error);
  // Just below Tc both take it, through the same reduced point.
  const double below = std::nextafter(371.58, 0.0);
  const OmegaEstimate e = omega_from_tb(below, Tc, Pc, tb);
  // Tr is about 0.688 and Pr = 760 / 20522.46, about 0.037. The exact comparison below holds only
  // if omega_from_tb forms both ratios by these same divisions.
  const OmegaEstimate same = omega_at_reduced_point(below / Tc, 760.0 / Pc);
  EXPECT_EQ(e.om, same.om);
  EXPECT_EQ(omega_from_tb(below, Tc, Pc, tb, TbAtOrAboveTc::solve).om, e.om);
}

TEST(ApiOmega, TheTwoWaysTheIterationStopsAreTold) {
  struct Case {
    double Tr, Pr;
    bool ran_out, step_failed;
  };
  // One row converges, one uses up its iterations and one fails in a step at Tr = 1. Either
  // failure sets poor_convergence, yet om must stay finite.
  const Case cases[] = {
      {0.7, 0.1, false, false},
      {0.8, 1e-15, true, false},
      {1.0, 0.5, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tr);
    const OmegaEstimate e = omega_at_reduced_point(c.Tr, c.Pr);
    EXPECT_EQ(e.ran_out, c.ran_out);
    EXPECT_EQ(e.step_failed, c.step_failed);
    EXPECT_EQ(e.poor_convergence, c.ran_out || c.step_failed);
    EXPECT_TRUE(std::isfinite(e.om));
  }
}

// These two are the only records the estimate can draw on, so a pair of other carbon numbers runs
// into the end of the file.
const std::string kHexane = "   6   507.600   22689.37  0.3010  177.880   86.178  'n-Hexane'\n";
const std::string kHeptane = "   7   540.200   20551.69  0.3500  182.601  100.205  'n-Heptane'\n";

TEST(ApiAlkaneEstimate, EachStepSaysWhereItStopped) {
  testing::WorkDir work(false);
  testing::SessionOverRecords f(kHexane + kHeptane);
  ZeltaDat& dat = *f.dat;
  // 6.5 lies halfway between the carbon numbers 6 and 7, both of which have a record.
  const AlkanePair pair{6.5, 6, 7};
  const AlkaneEstimate ok = alkane_estimate(dat, pair, 371.58, 760);
  EXPECT_EQ(ok.mix.status, AlkaneMix::Status::mixed);
  EXPECT_EQ(ok.tref.fault, SaturationFault::none);
  EXPECT_EQ(ok.at_one_atm.tbref, SaturationFault::none);
  // Fatal, because the next line dereferences the optional.
  ASSERT_TRUE(ok.b().has_value());
  EXPECT_DOUBLE_EQ(ok.b()->K, 371.58);  // the point is at one atmosphere itself

  // 1e6 torr is far above the Pc of either record, so the first saturation temperature already
  // fails and no b follows.
  const AlkaneEstimate above = alkane_estimate(dat, pair, 371.58, 1e6);
  EXPECT_EQ(above.tref.fault, SaturationFault::above_critical_pressure_limit);
  EXPECT_FALSE(above.b().has_value());

  const AlkaneEstimate missing = alkane_estimate(dat, {8.5, 8, 9}, 371.58, 760);
  EXPECT_EQ(missing.mix.status, AlkaneMix::Status::end_of_file);
  EXPECT_FALSE(missing.b().has_value());

  // n-Heptane weighs 100.2 and n-octane 114.2, so 107 falls between them and N1 is the lower
  // carbon number.
  EXPECT_EQ(iso_mw_pair(107).N1, 7);
  EXPECT_EQ(iso_mw_pair(1e300).N1, 99);  // kept inside the n-alkanes of ZELTA.DAT
  // Unlike the molecular weight above, a boiling point out of range gives no pair instead of the
  // nearest one.
  EXPECT_FALSE(iso_boiler_pair(1e6).has_value());
  ASSERT_TRUE(iso_boiler_pair(98.4).has_value());
  // 371.58 K is 98.43 C, so 98.4 falls just short of n-heptane and the pair starts at 6.
  EXPECT_EQ(iso_boiler_pair(98.4)->N1, 6);
}

}  // namespace
}  // namespace zelta::api
