// vapour_pressure, heat_of_vaporisation, zv_minus_zl and saturation_temperature over
// numpy arrays: the api's properties element by element, each refusal and NaN as the api
// decides, with the conversions of the unit tables at either end.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/fluid.hpp"
#include "api/point.hpp"
#include "api/property_arrays.hpp"
#include "api/units.hpp"
#include "core/component.hpp"
#include "core/properties.hpp"
#include "core/saturation.hpp"
#include "core/units.hpp"
#include "python/arguments.hpp"
#include "python/broadcast.hpp"
#include "python/errors.hpp"
#include "python/module.hpp"

namespace zelta::python {
namespace {

std::string unit_word(TemperatureUnit u) { return std::string(unit_row(u).word); }
std::string unit_word(PressureUnit u) { return std::string(unit_row(u).word); }

// An argument as the api names it in its refusals, with Python's form of numbers.
api::Given given(const ArgName& n, double v) { return {n.name, v, n.unit, &shown}; }

// The melting point [K] given as Tm= [tc_unit], none for none.
std::optional<double> melting_point_K(const py::object& Tm, TemperatureUnit tc_unit) {
  // An empty result ends up as an empty Tm in each Fluid built for the call, and None skips
  // number_arg, so the unit of Tc plays no part here.
  if (Tm.is_none()) return std::nullopt;
  const double tm = number_arg(Tm, "Tm");
  const std::string unit = unit_word(tc_unit);
  return translated([&] {
    return api::melting_point_K(api::Given{"Tm", tm, unit, &shown}, tc_unit);
  });
}

// The critical constants of one element through the api's readers, into `c`: Tc, Pc
// and om (v[0..2], named by g), or Tc and om where there is no Pc.
void read_critical(const double* v, const ArgName* g, TemperatureUnit tc_unit,
                   const std::optional<PressureUnit>& pc_unit, CriticalParameters& c) {
  // The layout of v depends on pc_unit: with one it is Tc, Pc, om and om sits at v[2]; without one
  // it is Tc, om and om sits at v[1]. The names in g follow the same layout, so both must change
  // together.
  const double om = v[pc_unit ? 2 : 1];
  // This first try passes bare numbers and builds no names or units for a message, which keeps the
  // usual element cheap. Without a pc_unit the pressure passed is nullopt, so torr is only there
  // to fill the parameter.
  if (const auto checked =
          api::typed_critical(v[0], tc_unit, pc_unit ? std::optional<double>(v[1]) : std::nullopt,
                              pc_unit.value_or(PressureUnit::torr), om)) {
    c.TC = checked->TC;
    c.PC = checked->PC;
    c.OM = checked->OM;
  } else if (pc_unit) {  // refused: the readers say why
    // The same values go through the slower readers, now with their names and units, so that the
    // refusal can quote the argument as the caller wrote it. Should the readers accept them after
    // all, c still gets their constants.
    c = api::typed_fluid(given(g[0], v[0]), tc_unit, given(g[1], v[1]), *pc_unit, given(g[2], v[2]))
            .critical;
  } else {
    // Only TC and OM are set on this path. PC keeps what it held, so a caller without a pc_unit
    // must not use it; heat_of_vaporisation_py therefore calls notes_of with with_pc false.
    c.TC = api::critical_temperature_K(given(g[0], v[0]), tc_unit);
    c.OM = api::acentric_factor(given(g[1], v[1]));
  }
}

// The fluid of one element: its critical constants and the call's melting point.
api::Fluid read_fluid(const double* v, const ArgName* g, TemperatureUnit tc_unit,
                      const std::optional<PressureUnit>& pc_unit,
                      const std::optional<double>& Tm_K) {
  api::Fluid f;
  read_critical(v, g, tc_unit, pc_unit, f.critical);
  f.Tm = Tm_K;
  return f;
}

bool plain_number(const py::object& o) { return is_number(o.ptr()); }

// The fluid of each element of a call: checked once when its arguments are plain
// numbers and T is not (the common case: one fluid, many temperatures), as the first
// element would check it; else read element by element, each stretch keeping the last it
// read while the values stay the same (a column of fluids broadcast against a row of
// temperatures repeats each one along its row).
template <std::size_t K>
class Fluids {
 public:
  // Decides once how at() will find its fluid. If a critical argument is not a plain number, the
  // fluids vary and each stretch gets a slot in last_. If they are all plain numbers and the first
  // argument is not, the fluid is read here, so a bad constant is refused before an element is
  // computed, even when the first argument is an empty array.
  Fluids(const py::handle& first, const std::array<py::handle, K>& critical, const ArgName* g,
         TemperatureUnit tc_unit, const std::optional<PressureUnit>& pc_unit,
         const std::optional<double>& Tm_K)
      : g_(g), tc_unit_(tc_unit), pc_unit_(pc_unit), Tm_K_(Tm_K) {
    bool numbers = true;
    for (const py::handle& c : critical) numbers = numbers && is_number(c.ptr());
    if (!numbers) {
      // One slot for each possible stretch, sized up front so that stretches running at the same
      // time never resize the vector. The k given to at() must be below kMostStretches.
      last_.resize(kMostStretches);
      return;
    }
    if (is_number(first.ptr())) {
      one_element_ = true;  // read by its one element, on the calling thread
      return;
    }
    std::array<double, K> v{};
    for (std::size_t i = 0; i < K; ++i) v[i] = number_arg(critical[i], g[i].name);
    // The constants are taken in the order of g, which is also the order read_critical expects in
    // v.
    once_ = translated([&] { return read_fluid(v.data(), g, tc_unit, pc_unit, Tm_K); });
  }

  // The fluid of the element whose Tc, (Pc,) om are v[0..K), in stretch k.
  const api::Fluid& at(const double* v, std::size_t k) const {
    // Nothing writes once_ after the constructor, so stretches can share this one fluid without a
    // lock.
    if (once_) return *once_;
    if (one_element_) return scratch_ = read_fluid(v, g_, tc_unit_, pc_unit_, Tm_K_);
    // A stretch touches only its own slot, which is why the cache needs no lock although at() is
    // const and writes to it.
    Last& last = last_[k];
    bool same = last.read;
    // Bits are compared, not values: a NaN then matches itself, which == would deny, and 0.0 and
    // -0.0 count as different, so a fluid is reused only for exactly the numbers it was read from.
    for (std::size_t i = 0; i < K && same; ++i)
      same = std::bit_cast<std::uint64_t>(v[i]) == std::bit_cast<std::uint64_t>(last.key[i]);
    if (!same) {
      // Cleared before the read because read_critical can throw with the constants partly
      // replaced. The slot becomes valid again only once the fluid and its key are both complete;
      // otherwise an old key could be matched to a new fluid.
      last.read = false;
      read_critical(v, g_, tc_unit_, pc_unit_, last.fluid.critical);
      last.fluid.Tm = Tm_K_;
      for (std::size_t i = 0; i < K; ++i) last.key[i] = v[i];
      last.read = true;
    }
    return last.fluid;
  }

 private:
  // Slots start on 64-byte boundaries, so on processors with 64-byte cache lines two stretches
  // writing their own slots do not contend for one line.
  struct alignas(64) Last {
    bool read = false;
    std::array<double, K> key{};
    api::Fluid fluid;
  };
  // Not owned: the array of names must outlive this object. The callers declare names before
  // fluids in the same function, which gives that order.
  const ArgName* g_;
  TemperatureUnit tc_unit_;
  std::optional<PressureUnit> pc_unit_;
  std::optional<double> Tm_K_;
  std::optional<api::Fluid> once_;
  bool one_element_ = false;
  mutable api::Fluid scratch_;
  // Filled only when a critical argument is not a plain number. It is mutable because at() is
  // const for its callers yet updates the slot.
  mutable std::vector<Last> last_;
};

// The notes of a computed element of fluid f at T_K, its Pc's too where it has one.
unsigned notes_of(const api::Fluid& f, double T_K, bool with_pc) {
  // Each condition gives its own bit and they are joined with |, so one element can carry several
  // notes. T_K must be in kelvin, like the melting point inside f. For instance om = 3 lies
  // outside -0.5 to 2.5 and sets kOmOutside whatever the temperature is.
  return (api::om_is_plausible(f.critical.OM) ? 0u : unsigned{kOmOutside}) |
         (api::below_melting_point(f, T_K) ? unsigned{kBelowMelting} : 0u) |
         (with_pc && !api::pc_is_plausible(f.critical.PC) ? unsigned{kPcLow} : 0u);
}

// Whether an element of an array at T_K is computed: NaN where the api says so, its
// refusal (api::Error) where it refuses the temperature.
bool computed(const CriticalParameters& p, double T_K, const ArgName* g, const double* v) {
  // The verdict comes before the correlation is called, so the core functions get only
  // temperatures the api accepts. With Tc = 500 K, an array element at 500 K returns false and
  // becomes NaN, while one at -5 K raises.
  const api::TemperatureFault fault = api::property_temperature_fault(p, T_K);
  if (fault == api::TemperatureFault::none) return true;
  if (!api::yields_nan(fault))
    api::refuse_temperature(fault, T_K, given(g[0], v[0]), given(g[1], v[1]));
  return false;
}

// A property at (T, Tc, Pc, om): scalars through `at` (the api's *_at function, which
// refuses what an array gives NaN for), array elements through `core` where the api's
// verdict lets them be computed; each gives std::optional<double>, none for
// no-convergence.
template <typename At, typename Core>
py::object at_temperature(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const CallUnits& u,
                          const std::optional<double>& Tm_K, const At& at, const Core& core,
                          const char* not_converged) {
  // The order here is the order of v in the kernel below: v[0] is T and v[1] to v[3] are Tc, Pc
  // and om. Fluids gets &names[1] and v + 1, both one past T, so that names and values stay in
  // step.
  const std::array<ArgName, 4> names = {
      {{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
  const auto& g = names;
  const Fluids<3> fluids(T, {Tc, Pc, om}, &names[1], u.tc, u.pc, Tm_K);
  // NoteArgs{3, 2} gives the positions of om and Pc in names, for the warnings. Reordering the
  // arguments means changing these indices, the array of names and the offsets in the kernel
  // together.
  return vectorise<4>(
      {T, Tc, Pc, om}, names,
      [&](const double* v, double* out, bool scalar, std::size_t k) {
        // The fluid is read before the temperature is judged, since the verdict on T depends on
        // Tc. An element with both a bad Tc and a bad T is therefore refused for its Tc.
        const api::Fluid& f = fluids.at(v + 1, k);
        const double T_K = TUTOK(u.t, v[0]);
        std::optional<double> r;
        if (scalar) {
          // T_K is what gets computed, while the two Given values carry T and Tc in the caller's
          // own units, so a refusal shows the numbers that were typed.
          r = at(f.critical, T_K, given(g[0], v[0]), given(g[1], v[1]));
        } else {
          if (!computed(f.critical, T_K, g.data(), v)) return nan_element();
          r = core(f.critical, T_K);
        }
        // An empty optional passes as a computed element without a value; vectorise then has
        // not_converged as the text for it. No notes are taken for such an element.
        if (!r) return unconverged();
        out[0] = *r;
        return fine(out[0], notes_of(f, T_K, true));
      },
      not_converged, NoteArgs{3, 2});
}

// Vapour pressures of one fluid over an array of temperatures, the common case, through
// the api's array evaluation: the values of the element-by-element path, bit for bit.
// Nothing when T is a scalar after all.
std::optional<py::object> vapour_pressures_of_one_fluid(const py::object& T, const api::Fluid& f,
                                                        const CallUnits& u,
                                                        const std::array<double, 3>& given_fluid) {
  // Broadcast is told of one argument and so uses only the first name. The others serve the
  // refusal, which names Tc, and the warning, which names Pc through names[2].
  const std::array<ArgName, 4> names = {
      {{"T", unit_word(u.t)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
  const auto& g = names;
  const py::handle arg = T;
  Broadcast b(&arg, names.data(), 1, 1);
  // T can be something other than a plain number and still hold a single scalar. The caller then
  // goes on to at_temperature, whose scalar path raises where an array would give NaN.
  if (b.all_scalar()) return std::nullopt;
  struct Stretch {
    // Stretches record a refusal here and do not raise it, so the Python exception is made after
    // run() has returned. The value is kept in the caller's t_unit, ready for the message.
    bool refused = false;
    double value = 0;
    std::size_t below_melting = 0;
  };
  // The size of this vector is also the number of stretches passed to run(), so k always has a
  // slot. A stretch writes to no slot but its own.
  std::vector<Stretch> stretches(worker_count(b.size()));
  const bool masked = b.masked();
  b.run(stretches.size(), [&](std::size_t k, const Chunk& c) {
    Stretch& st = stretches[k];
    // The data and stride arrays hold T first, then the mask if there is one, then the output. The
    // output is thus at index 2 with a mask and at index 1 without.
    const std::size_t out = masked ? 2 : 1;
    // The api over a stretch of contiguous values, T in t_unit, P in p_unit: false, with
    // the refused value, at a temperature the api refuses.
    auto kernel = [&](std::size_t n, const double* t, double* P) {
      const api::PropertyRun run = api::vapour_pressures_in_units(f, u.t, u.p, n, t, P);
      // Added up, not assigned, because the kernel runs once per block on the path through the
      // buffers.
      st.below_melting += run.below_melting;
      // A refused index equal to n means that no value was refused. With n = 256 and refused = 10,
      // the culprit is t[10] and the stretch stops.
      if (run.refused == n) return true;
      st.refused = true;
      st.value = t[run.refused];
      return false;
    };
    constexpr auto kDouble = static_cast<py::ssize_t>(sizeof(double));
    // Strides are in bytes, so only a stride of 8 on both sides lets the api read and write the
    // arrays in place. A view such as a[::2] has a stride of 16 and takes the path through the
    // buffers.
    if (!masked && c.stride[0] == kDouble && c.stride[out] == kDouble)
      return kernel(c.count, reinterpret_cast<const double*>(c.data[0]),
                    reinterpret_cast<double*>(c.data[out]));
    // Strided or masked: through a block of contiguous values, a masked one as NaN (whose
    // pressure is NaN, never read).
    constexpr std::size_t kBlock = 256;
    // The two buffers take 2 * 256 * 8 = 4096 bytes of stack, whatever the length of the stretch.
    double t[kBlock], P[kBlock];
    for (std::size_t start = 0; start < c.count; start += kBlock) {
      // The last block may be short: a count of 600 gives blocks of 256, 256 and 88.
      const std::size_t n = std::min(kBlock, c.count - start);
      for (std::size_t i = 0; i < n; ++i) {
        const auto j = static_cast<py::ssize_t>(start + i);
        const bool hidden = masked && *reinterpret_cast<const bool*>(c.data[1] + j * c.stride[1]);
        // Replacing the hidden value also keeps it from being refused: a 0 K under the mask must
        // not raise an error for an element the caller has masked out.
        t[i] = hidden ? NAN : *reinterpret_cast<const double*>(c.data[0] + j * c.stride[0]);
      }
      const bool fine = kernel(n, t, P);
      for (std::size_t i = 0; i < n; ++i)
        *reinterpret_cast<double*>(c.data[out] +
                                   static_cast<py::ssize_t>(start + i) * c.stride[out]) = P[i];
      if (!fine) return false;
    }
    return true;
  });
  Notes notes;
  // The slots are looked at in index order, so when several stretches refused a value, the one
  // raised is that of the lowest stretch, not of whichever thread failed first.
  for (const Stretch& st : stretches) {
    if (st.refused)
      translated([&] {
        // The refused value is sent through the scalar function so that the api itself words the
        // error; its result is of no use here. The throw after it is reached only if the scalar
        // function accepts a temperature that the array function refused.
        api::vapour_pressure_at(f.critical, TUTOK(u.t, st.value), given(g[0], st.value),
                                given(g[1], given_fluid[0]));
        throw api::Error(api::ErrorKind::internal, "a refused temperature was computed");
      });
    notes.counts[1] += st.below_melting;
  }
  // The one fluid's om and Pc, said once.
  notes.add((api::om_is_plausible(f.critical.OM) ? 0u : unsigned{kOmOutside}) |
                (api::pc_is_plausible(f.critical.PC) ? 0u : unsigned{kPcLow}),
            given_fluid[2], given_fluid[1]);
  // The below-melting counts come from the stretches, while om and Pc belong to the single fluid
  // and are noted once, not once per temperature.
  warn_notes(notes, NoteWords{names[2]});
  return b.result(0);
}

py::object vapour_pressure_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                              const py::object& om, const std::string& t_unit,
                              const std::string& p_unit, const std::optional<std::string>& tc_unit,
                              const std::optional<std::string>& pc_unit, const py::object& Tm) {
  const CallUnits u = call_units(t_unit, p_unit, tc_unit, pc_unit);
  // The melting point is read in the unit of Tc, not in t_unit: with t_unit "C" and no tc_unit, Tm
  // is still in kelvin.
  const std::optional<double> Tm_K = melting_point_K(Tm, u.tc);
  // The fast path needs one fluid and a T that is not a plain number. Any array among Tc, Pc and
  // om goes to at_temperature, which can pair each temperature with its own fluid.
  if (!plain_number(T) && plain_number(Tc) && plain_number(Pc) && plain_number(om)) {
    const std::array<ArgName, 3> names = {
        {{"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
    const std::array<double, 3> v = {number_arg(Tc, "Tc"), number_arg(Pc, "Pc"),
                                     number_arg(om, "om")};
    const auto& g = names;
    // The fluid is checked before T is looked at, as the constructor of Fluids does on the general
    // path, so both paths refuse a bad constant ahead of a bad temperature.
    const api::Fluid f =
        translated([&] { return read_fluid(v.data(), g.data(), u.tc, u.pc, Tm_K); });
    if (auto out = vapour_pressures_of_one_fluid(T, f, u, v)) return *out;
  }
  // Both lambdas turn torr into p_unit as their last step, so scalars and array elements are
  // converted alike. They return a value whenever they return at all, hence the empty text for no
  // convergence.
  return at_temperature(
      T, Tc, Pc, om, u, Tm_K,
      [&](const CriticalParameters& p, double T_K, const api::Given& t, const api::Given& tc) {
        return std::optional<double>(PTRTOU(u.p, api::vapour_pressure_at(p, T_K, t, tc)));
      },
      [&](const CriticalParameters& p, double T_K) {
        return std::optional<double>(PTRTOU(u.p, vapour_pressure(p, T_K)));
      },
      "");
}

py::object heat_of_vaporisation_py(const py::object& T, const py::object& Tc, const py::object& om,
                                   const py::args& more, const py::object& Mw,
                                   const std::string& t_unit, const std::string& hv_unit,
                                   const std::optional<std::string>& tc_unit,
                                   const py::object& Tm) {
  // Catches a Pc passed by habit in fourth place. For T, Tc, Pc, om the extra tuple has one entry
  // and the message says 4 were given; without this parameter the reader would get only a general
  // signature error.
  if (!more.empty())
    throw py::type_error(
        "heat_of_vaporisation() takes T, Tc and om by position, " +
        std::to_string(3 + more.size()) +
        " were given: the molecular weight is keyword-only, Mw= [g/mol], and there is no Pc "
        "(a call like vapour_pressure(T, Tc, Pc, om) would read Pc as om)");
  const TemperatureUnit tu = temperature_unit_arg(t_unit, "t_unit");
  const TemperatureUnit tcu =
      tc_unit ? temperature_unit_arg(*tc_unit, "tc_unit") : api::kCriticalTemperatureUnit;
  const HvUnit hu = hv_unit_arg(hv_unit, "hv_unit");
  const std::optional<double> Tm_K = melting_point_K(Tm, tcu);
  const bool molar = hv_is_molar(hu);
  const bool no_mw = Mw.is_none();
  // Settled once for the whole call, before an element is read, because it depends on the unit and
  // on the absence of Mw, not on values.
  if (no_mw && !molar)
    throw py::value_error("hv_unit = '" + hv_unit +
                          "': a unit per mass; give the molecular weight as Mw= [g/mol], or "
                          "take a molar unit");
  const py::object mw = no_mw ? py::object(py::float_(1.0)) : Mw;
  const std::array<ArgName, 4> names = {
      {{"T", unit_word(tu)}, {"Tc", unit_word(tcu)}, {"om", ""}, {"Mw", "g/mol"}}};
  const auto& g = names;
  // Two critical arguments and no pc_unit: v + 1 then points at Tc and om, the short layout that
  // read_critical expects.
  const Fluids<2> fluids(T, {Tc, om}, &names[1], tcu, std::nullopt, Tm_K);
  // A molecular weight given as a number is checked once, after the fluid, as the first
  // element would check it.
  if (!plain_number(T) && plain_number(Tc) && plain_number(om) && !no_mw && plain_number(Mw))
    translated([&] { return api::molecular_weight(given(g[3], number_arg(Mw, "Mw"))); });
  return vectorise<4>(
      {T, Tc, om, mw}, names,
      [&](const double* v, double* out, bool scalar, std::size_t k) {
        const api::Fluid& f = fluids.at(v + 1, k);
        // Tested after the fluid and before the temperature, so a bad Mw raises even for an array
        // element whose T is above Tc and would otherwise be NaN.
        if (!no_mw && !api::is_finite_and_positive(v[3], v[3]))
          api::molecular_weight(given(g[3], v[3]));  // the refusal
        const double T_K = TUTOK(tu, v[0]);
        double hv;
        if (scalar) {
          hv = api::heat_of_vaporisation_at(f.critical, T_K, given(g[0], v[0]), given(g[1], v[1]));
        } else {
          if (!computed(f.critical, T_K, g.data(), v)) return nan_element();
          hv = heat_of_vaporisation(f.critical, T_K);
        }
        // The correlation's result is converted last, with the weight of the same element, so an
        // array of Mw gives one fluid several values per mass.
        out[0] = hv_to_unit(hu, v[3], hv);
        return fine(out[0], notes_of(f, T_K, false));
      },
      "", NoteArgs{2, kNoArg});
}

py::object zv_minus_zl_py(const py::object& T, const py::object& Tc, const py::object& Pc,
                          const py::object& om, const std::string& t_unit,
                          const std::string& p_unit, const std::optional<std::string>& tc_unit,
                          const std::optional<std::string>& pc_unit, const py::object& Tm) {
  // The p_unit is read along with the other units but does not scale the result: neither
  // at_temperature nor the lambdas below use u.p, as Zv-Zl has no unit.
  const CallUnits u = call_units(t_unit, p_unit, tc_unit, pc_unit);
  // Unlike the vapour pressure, this property can come back empty at an accepted temperature, when
  // the slope is zero. That is the case the last argument words.
  return at_temperature(
      T, Tc, Pc, om, u, melting_point_K(Tm, u.tc),
      [](const CriticalParameters& p, double T_K, const api::Given& t, const api::Given& tc) {
        return api::zv_minus_zl_at(p, T_K, t, tc);
      },
      [](const CriticalParameters& p, double T_K) { return zv_minus_zl(p, T_K); },
      "the slope of ln P is zero (dydz=0), so Zv-Zl is undefined");
}

py::object saturation_temperature_py(const py::object& P, const py::object& Tc,
                                     const py::object& Pc, const py::object& om,
                                     const std::string& t_unit, const std::string& p_unit,
                                     const std::optional<std::string>& tc_unit,
                                     const std::optional<std::string>& pc_unit,
                                     const py::object& Tm) {
  const CallUnits u = call_units(t_unit, p_unit, tc_unit, pc_unit);
  const std::optional<double> Tm_K = melting_point_K(Tm, u.tc);
  const std::array<ArgName, 4> names = {
      {{"P", unit_word(u.p)}, {"Tc", unit_word(u.tc)}, {"Pc", unit_word(u.pc)}, {"om", ""}}};
  const auto& g = names;
  // The first argument here is a pressure, but Fluids asks only whether it is a plain number, so
  // the same modes apply as for a temperature.
  const Fluids<3> fluids(P, {Tc, Pc, om}, &names[1], u.tc, u.pc, Tm_K);
  return vectorise<4>(
      {P, Tc, Pc, om}, names,
      [&](const double* v, double* out, bool scalar, std::size_t k) {
        const api::Fluid& f = fluids.at(v + 1, k);
        const double P_torr = PUTOTR(u.p, v[0]);
        // The api's verdict on P; an iteration that does not converge is NaN with a
        // warning here, for scalars too.
        const api::PressureFault fault = api::saturation_pressure_fault(f.critical, P_torr);
        // The pressure is judged before the iteration starts. With Pc = 30000 torr the limit is
        // 0.999 * 30000 = 29970, so 29980 torr is NaN in an array and an error as a scalar, while
        // 0 torr is an error in both.
        if (fault != api::PressureFault::none) {
          if (!scalar && api::yields_nan(fault)) return nan_element();
          api::refuse_pressure(fault, given(g[0], v[0]));
        }
        // Works in torr and kelvin throughout; the caller's units come in only at the conversions
        // before and after it.
        const TsatResult r = saturation_temperature(f.critical, P_torr);
        if (r.status != TsatResult::Status::ok) return unconverged();
        out[0] = TKTOU(u.t, r.T);
        // The note on the melting point uses the temperature just found, in kelvin as r.T, not the
        // converted out[0], because f.Tm is in kelvin.
        return fine(out[0], notes_of(f, r.T, true));
      },
      "the saturation temperature did not converge in 1001 steps", NoteArgs{3, 2});
}

py::object convert_temperature_py(const py::object& t, const std::string& from,
                                  const std::string& to) {
  // The second argument is the Python keyword under which the unit was given, so it must match the
  // names used in define_properties.
  const TemperatureUnit a = temperature_unit_arg(from, "from_unit");
  const TemperatureUnit b = temperature_unit_arg(to, "to_unit");
  return vectorise<1>(
      {t}, {{{"t", unit_word(a)}}},
      [&](const double* v, double* out, bool) {
        // Each value passes through kelvin, even from a unit to itself: 25 C becomes about 298.15
        // K and then about 77 F. This step makes no check against 0 K, unlike the property
        // functions.
        out[0] = TKTOU(b, TUTOK(a, v[0]));
        return fine(out[0]);
      },
      "");
}

py::object convert_pressure_py(const py::object& p, const std::string& from,
                               const std::string& to) {
  const PressureUnit a = pressure_unit_arg(from, "from_unit");
  const PressureUnit b = pressure_unit_arg(to, "to_unit");
  return vectorise<1>(
      {p}, {{{"p", unit_word(a)}}},
      [&](const double* v, double* out, bool) {
        // The same two steps with torr in the middle: 1 atm becomes 760 torr and then about
        // 1.01325 bar.
        out[0] = PTRTOU(b, PUTOTR(a, v[0]));
        return fine(out[0]);
      },
      "");
}

// A template because the unit tables have different row types; a row needs only a member named
// word. The tuple keeps the order of the table, and Python callers cannot alter it.
template <typename Row, std::size_t N>
py::tuple words_of(const std::array<Row, N>& table) {
  py::list out;
  for (const Row& r : table) out.append(std::string(r.word));
  return py::tuple(out);
}

// Appended to the docstrings of vapour_pressure and zv_minus_zl, while the other properties refer
// to vapour_pressure in words. The defaults it states are set separately in each m.def, so a
// changed default must be changed here as well.
constexpr const char* kUnitsDoc = R"(
Units by keyword, the program's short names, letter case aside: t_unit "K" (default),
"C", "F", "R" for T; p_unit "Pa" (default), "torr", "bar", "atm", "kPa", "psia" for P.
The critical constants do not follow them: Tc is in K and Pc in Pa whatever t_unit and
p_unit say, unless tc_unit= and pc_unit= name their own units. With t_unit="K",
p_unit="torr" and pc_unit="torr" the values are the program's own to the last bit.

Anything numpy reads is taken (numbers, numpy scalars, lists, arrays, pandas Series);
arguments broadcast against each other as numpy's functions do. Scalars give a float,
anything else a float64 array of the broadcast shape (a Series on the index of a Series
given; masked where a masked array is masked). Raises ValueError (naming the argument and
its value) for a temperature, Tc or Tm at or below 0 K, a temperature so small beside Tc
(or a Tc so large) that 1 - T/Tc rounds to 1, a Pc at or below 0, a parameter that is not
finite, or an unknown unit; TypeError for an argument that is not a number or an
array of numbers. Where a temperature lies at or above Tc an array gives NaN there, and a
scalar call raises ValueError. RuntimeWarning for om outside -0.5 to 2.5, for a Pc below
one atmosphere (no fluid's is: most likely Pc in another unit than pc_unit), and for T
below the melting point Tm= [tc_unit, default K] when one is given.)";

}  // namespace

void define_properties(py::module_& m) {
  using namespace pybind11::literals;
  // Built from the same tables that unit_word reads, so a unit added to a table appears in Python
  // without an edit here.
  py::dict units;
  units["temperature"] = words_of(TEMPERATURE_UNITS);
  units["pressure"] = words_of(PRESSURE_UNITS);
  units["hv"] = words_of(HV_UNITS);
  // The molar units are picked by their basis, not listed by hand; these are the ones that
  // heat_of_vaporisation takes without Mw.
  py::list molar;
  for (const auto& r : HV_UNITS)
    if (r.basis == HvBasis::molar) molar.append(std::string(r.word));
  units["hv_molar"] = py::tuple(molar);
  m.attr("UNITS") = units;
  m.def("convert_temperature", &convert_temperature_py, "t"_a, "from_unit"_a, "to_unit"_a,
        R"(A temperature (a number or an array) from one unit to another, "C", "K", "F" or "R", by
way of kelvin as the program converts.)");
  m.def("convert_pressure", &convert_pressure_py, "p"_a, "from_unit"_a, "to_unit"_a,
        R"(A pressure (a number or an array) from one unit to another, "torr", "bar", "atm", "kPa",
"Pa" or "psia", by way of torr as the program converts.)");
  // The order of the names must follow the parameters of the C++ function, as pybind11 pairs them
  // by position. The joined docstring is a temporary that lives until m.def returns, and pybind11
  // keeps its own copy.
  m.def(
      "vapour_pressure", &vapour_pressure_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
      "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
      "Tm"_a = py::none(),
      (std::string(
           R"(The saturated vapour pressure [p_unit, default Pa] at the temperature T [t_unit, default K]
of the fluid with critical temperature Tc [K], critical pressure Pc [Pa] and acentric
factor om.
)") + kUnitsDoc)
          .c_str());
  // No py::kw_only here: the py::args parameter after om collects further positional arguments,
  // and pybind11 makes the parameters after it keyword-only. It has no name in this list, so eight
  // names stand for nine parameters.
  m.def(
      "heat_of_vaporisation", &heat_of_vaporisation_py, "T"_a, "Tc"_a, "om"_a, "Mw"_a = py::none(),
      "t_unit"_a = "K", "hv_unit"_a = "J/mol", "tc_unit"_a = py::none(), "Tm"_a = py::none(),
      R"(The heat of vaporisation [hv_unit, default J/mol] at the temperature T [t_unit, default K]
of the fluid with critical temperature Tc [K, or tc_unit] and acentric factor om. It takes
no Pc: T, Tc and om are its only positional arguments, and Mw is keyword-only.

hv_unit: "J/mol" (default), "kJ/mol", "kcal/mol", "cal/mol", "BTU/mol", or one per mass,
"kJ/g", "J/g", "cal/g", "kcal/lbm", "BTU/lbm", "BTU/kg", "BTU/g", which needs the molecular
weight Mw= [g/mol] (a number or an array that broadcasts). t_unit, tc_unit and Tm as for
vapour_pressure. With t_unit="K" and hv_unit="kJ/mol" the values are the program's own to
the last bit. Raises TypeError for a fourth positional argument, ValueError for a mass
unit without Mw, an Mw at or below 0, and as vapour_pressure does; NaN in an array where T
is at or above Tc.)");
  m.def(
      "zv_minus_zl", &zv_minus_zl_py, "T"_a, "Tc"_a, "Pc"_a, "om"_a, py::kw_only(),
      "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(), "pc_unit"_a = py::none(),
      "Tm"_a = py::none(),
      (std::string(
           R"(Zv-Zl [-], the difference of the compressibility factors of saturated vapour and liquid at
the temperature T [t_unit, default K], from the Clapeyron equation with the slope of the
vapour-pressure correlation and its heat of vaporisation. Tc [K], Pc [Pa], om as for
vapour_pressure.
)") + kUnitsDoc)
          .c_str());
  // The roles of the units are swapped against vapour_pressure: p_unit describes the argument P,
  // and t_unit the temperature returned.
  m.def("saturation_temperature", &saturation_temperature_py, "P"_a, "Tc"_a, "Pc"_a, "om"_a,
        py::kw_only(), "t_unit"_a = "K", "p_unit"_a = "Pa", "tc_unit"_a = py::none(),
        "pc_unit"_a = py::none(), "Tm"_a = py::none(),
        R"(The temperature [t_unit, default K] at which the fluid's vapour pressure is P [p_unit,
default Pa], by the program's Newton iteration. Tc [K], Pc [Pa], om, Tm and the unit
keywords as for vapour_pressure.

A pressure above 0.999 Pc has no saturation temperature here: NaN in an array, ValueError
for a scalar. A pressure at or below 0 is a ValueError. An iteration that does not
converge gives NaN with a RuntimeWarning.)");
}

}  // namespace zelta::python
