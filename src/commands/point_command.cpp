/*
 * Runs zelta point from its raw arguments to an exit status. The fluid comes either from a
 * component lookup or from typed constants, and each value then goes through compute_point_row
 * into a PointWriter. Refusals come before output: help, usage faults, fluid faults and value
 * faults are settled before the header is written, so a refused run prints no rows. Notes on an
 * implausible fluid go to the error stream and do not stop the run.
 */
#include "commands/point_command.hpp"

#include <string>

#include "api/components.hpp"
#include "commands/command_args.hpp"
#include "commands/component_lookup.hpp"
#include "commands/point_args.hpp"
#include "commands/point_rows.hpp"
#include "core/status.hpp"
#include "text/fields.hpp"

namespace zelta::commands {
namespace {

constexpr std::string_view kPointUsage =
    "Usage: zelta point [--component C | --tc TC --pc PC --om OM] [--mw MW]\n"
    "                   [--tc-unit U] [--pc-unit U]\n"
    "                   [--t-unit U] [--p-unit U] [--hv-unit U]\n"
    "                   (-t T... | -p P...) [--csv | --json]\n";

constexpr std::string_view kPointHelp =
    "The point calculations of the menus: with -t the vapour pressure, Hv and Zv-Zl\n"
    "at each temperature; with -p the saturation temperature, Hv and Zv-Zl at each\n"
    "pressure. One row per value, in the order given, on standard output.\n"
    "\n"
    "  --component C      component C of ZELTA.DAT: its index (the n-alkanes are 1\n"
    "                     to 100) or its name (isooctane, n-C7, heptane)\n"
    "  --tc TC --pc PC --om OM\n"
    "                     parameters typed in: TC [K] and PC [torr], the units of\n"
    "                     ZELTA.DAT, whatever --t-unit and --p-unit say; OM\n"
    "  --tc-unit U        the unit of TC instead: @T\n"
    "  --pc-unit U        the unit of PC instead: @P\n"
    "  --mw MW            molecular weight [g/mol], for the Hv units per mass\n"
    "  --t-unit U         of the temperatures given and shown (C): @T\n"
    "  --p-unit U         of the pressures given and shown (torr): @P\n"
    "  --hv-unit U        of Hv (kJ/mol): @H\n"
    "                     Unit names in any letter case (kpa, KJ/MOL).\n"
    "  -t T...  -p P...   values: separate arguments, comma lists, or ranges\n"
    "                     FROM:TO:STEP, TO included, at most @V values each\n"
    "  --csv              RFC 4180 CSV, units in the header, 17 significant digits\n"
    "  --json             one object: the component and an array of rows\n"
    "\n"
    "The note column says what the screen says: a temperature above Tc is taken at\n"
    "Tc, a pressure above .999 Pc at Pc; below the melting point of a ZELTA.DAT\n"
    "component; a saturation temperature that does not converge (empty fields).\n"
    "An om outside @O, or a Pc below 1 atm, is computed with a note on\n"
    "standard error.\n";

constexpr int kPointStatuses[] = {kStatusOk,     kStatusZeltaDat, kStatusFile,
                                  kStatusStream, kStatusUsage,    kStatusInternal};
constexpr StatusDetail kPointDetails[] = {{kStatusZeltaDat, "with --component"}};
constexpr CommandTexts kPoint{
    "point", kPointUsage,  kPointHelp, kPointStatuses, "See zelta(1), POINTS AND FITS.\n",
    {},      kPointDetails};

}  // namespace

int point_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (const auto status = answer_help(kPoint, args, out)) return *status;
  auto usage = [&](const std::string& why) { return refuse_usage(kPoint, why, err); };
  PointOptions o;
  std::string why;
  if (!parse_point_args(args, o, why)) return usage(why);

  PointFluid f;
  if (o.component) {
    DatRecord r;
    // Zero means the record was found; any other value becomes the exit status. The usage text
    // follows only for kStatusUsage, since other failures do not come from how the command was
    // typed.
    if (const int status = look_up_component("point", *o.component, r, err)) {
      if (status == kStatusUsage) err << kPoint.usage;
      return status;
    }
    f.fluid.critical = r;
    f.fluid.Tm = r.TM;
    f.fluid.Mw = api::molecular_weight_of(r);
    f.index = r.index;
    f.name = fields::rtrim(r.NAME);
  } else {
    try {
      f = typed_fluid(o);
    } catch (const api::Error& e) { return refuse(kPoint, e, err); }
  }
  // Replaces the weight taken from the component, if any. It has to stand before the check below,
  // so that a per-mass Hv unit is accepted for a fluid whose only weight is the one from --mw.
  if (o.mw) f.fluid.Mw = o.mw;
  if (!hv_is_molar(o.units.HUNIT) && !f.fluid.Mw)
    return usage("--hv-unit " + std::string(unit_row(o.units.HUNIT).word) +
                 " is per mass and needs a molecular weight: give --mw");
  try {
    // Must come before the writer gets its header: a fault in the last value of a list then ends
    // the run before the rows of the good ones appear.
    check_values(o, f);
  } catch (const api::Error& e) { return refuse(kPoint, e, err); }

  note_implausible_fluid(
      kPoint, f.fluid,
      f.typed ? std::optional<api::Given>(api::Given{"--pc", *o.pc, unit_row(o.critical.pc).word})
              : std::nullopt,
      o.critical.pc, err);

  PointWriter w(out, o);
  w.header(f);
  for (const ValueRange& r : o.values)
    for (std::int64_t i = 0; i < r.count; ++i) {
      w.row(compute_point_row(o, f, r.at(i)));
      // Rows are buffered, so a broken stream shows here only after a block has been flushed. The
      // break leaves the current range only; a later range computes one row before it stops too.
      if (!out) break;
    }
  // Rows still in the buffer reach the stream in end(), so it is needed even after a single row.
  // Its result covers earlier flushes as well, because a failed stream stays failed until it is
  // cleared.
  if (!w.end()) {
    err << "zelta point: standard output could not be written\n";
    return kStatusStream;
  }
  return kStatusOk;
}

}  // namespace zelta::commands
