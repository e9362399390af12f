/*
 * Parses the words of the command into an Options, checks them against each other, settles the
 * format and the destination, and passes a PlotRequest to plots::draw. The order matters:
 * conflicts between options are refused before an output file is created, the input files and
 * ZELTA.DAT are held before that creation, and the component is looked up after it. Typed
 * parameters and a component of ZELTA.DAT both end as a CurveSource in the request, so the drawing
 * code takes one form of either. A refusal returns at once with its exit status.
 */
#include "commands/plot_command.hpp"

#include <filesystem>

#include "api/components.hpp"
#include "api/error.hpp"
#include "api/units.hpp"
#include "commands/command_args.hpp"
#include "commands/command_output.hpp"
#include "commands/component_lookup.hpp"
#include "commands/data_reading.hpp"
#include "commands/list.hpp"
#include "core/status.hpp"
#include "files/zelta_dat.hpp"
#include "files/zelta_dat_location.hpp"
#include "plots/drawing.hpp"
#include "text/fields.hpp"
#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

using plots::CurveSource;
using plots::Format;
using plots::format_named;
using plots::kLongestTimeout;
using plots::PlotRequest;

// What --format takes, in the words of its refusal.
constexpr std::string_view kFormatWords = "svg, png, pdf and txt";

// The unit names come from the unit table.
const std::string kPlotUsage =
    "Usage: zelta plot [-o OUT | --format svg|png|pdf|txt] [--force] [--script]\n"
    "                  [--component C | --tc T --pc P --om W\n"
    "                   [--tc-unit U] [--pc-unit U]]\n"
    "                  [--t-unit " +
    unit_words(TEMPERATURE_UNITS, "|") +
    "] [--p-unit UNIT]\n"
    "                  [--data-t-unit U] [--data-p-unit U]\n"
    "                  [--hv [--hv-unit UNIT] [--mw MW]] [--timeout SECONDS]\n"
    "                  [FILE...]\n";

// The timeout figures come from the constants, but "a day" is plain text here and in
// kTimeoutRange: changing kLongestTimeout means changing both texts.
const std::string kPlotHelp =
    "Draws FILE, any file that zelta writes or reads (several tables, or deviation\n"
    "files, of one kind overlay), or with no FILE the VP curve of a component from\n"
    "its melting point (else 0.4 Tc) to Tc, through gnuplot. zelta computes every\n"
    "point drawn.\n"
    "\n"
    "  -o OUT             the drawing; .svg .png .pdf or .txt gives the format.\n"
    "                     Default: FILE.svg beside the first FILE\n"
    "  --format F         svg, png, pdf, or txt (80x24 text on standard output)\n"
    "  --force            replace an existing OUT (never replaced otherwise)\n"
    "  --script           write the gnuplot script instead, to standard output or OUT\n"
    "  --component C      the correlation of component C of ZELTA.DAT, its index or\n"
    "                     its name (isooctane, n-C7): with a data file, its curve\n"
    "                     and the deviations of the points\n"
    "  --tc T --pc P --om W  the same for these parameters [K] [torr] [-]\n"
    "  --tc-unit, --pc-unit  the units of --tc and --pc instead (K and torr)\n"
    "  --t-unit, --p-unit the units drawn: a data file's values are converted into\n"
    "                     them (by default its own units; curves C and torr); a\n"
    "                     file that names its units is drawn in those\n"
    "  --data-t-unit, --data-p-unit  the units a data file is in (C and torr)\n"
    "  --hv               a data file of Hv against T, not of vapour pressures\n"
    "  --hv-unit UNIT     the unit of its Hv (kJ/mol)\n"
    "  --mw MW            the molecular weight [g/mol] for an Hv unit per mass,\n"
    "                     where the component has none\n"
    "  --timeout S        stop gnuplot after S seconds (" +
    fields::general(plots::kDefaultTimeout) + "; at most " + fields::general(kLongestTimeout) +
    ", a day)\n";

constexpr int kPlotStatuses[] = {kStatusOk,        kStatusZeltaDat, kStatusFile,
                                 kStatusStream,    kStatusGnuplot,  kStatusUsage,
                                 kStatusNoGnuplot, kStatusInternal};
constexpr StatusDetail kPlotDetails[] = {{kStatusZeltaDat, "with --component"}};
// Must stay below kPlotUsage and kPlotHelp: they are built at run time, in order of definition,
// and a table placed above them would be made from strings not yet constructed.
const CommandTexts kPlot{"plot",
                         kPlotUsage,
                         kPlotHelp,
                         kPlotStatuses,
                         "See zelta(1), PLOTS AND CSV.\n",
                         " (OUT not left)",
                         kPlotDetails};

// What --timeout takes.
const std::string kTimeoutRange =
    "a number of seconds above 0, at most " + fields::general(kLongestTimeout) + " (a day)";

// What the words said, before defaults are settled. The optionals keep "not given" apart from a
// value, so a typed --om 0 still counts as given.
struct Options {
  PlotRequest request;
  // Empty means that no -o was given; if it is still empty once the default name has been worked
  // out, the result goes to standard output.
  std::string output;
  std::optional<Format> format;
  bool force = false, script = false;
  std::optional<std::string> component;  // an index or a name of ZELTA.DAT
  std::optional<double> tc, pc, om;
  CriticalUnits critical;  // Tc and Pc in ZELTA.DAT's units unless named otherwise
  // Kept apart from the units themselves: --tc-unit K names the default, so the value alone could
  // not show that the option was given.
  bool critical_units_given = false;
  double timeout_s = plots::kDefaultTimeout;
};

// --pc as typed, for the messages.
api::Given typed_pc(const Options& o) { return {"--pc", *o.pc, unit_row(o.critical.pc).word}; }

// The key of --component as part of a file name: letters, digits, '-' and '.' kept, any
// other byte '_' (so a name never makes a path).
std::string name_for_file(std::string_view key) {
  std::string out;
  for (const char c : key) {
    // A dot is kept only after a first character, so the result never begins with one: "../x"
    // becomes "_._x", while "n-C7" stays as it is. The test is per byte, so a UTF-8 letter of two
    // bytes gives two underscores.
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || (c == '.' && !out.empty());
    out += kept ? c : '_';
  }
  return out;
}

// Looks the component up in the ZELTA.DAT a run would read, by its index or name.
int look_up(const std::string& key, CurveSource& c, std::ostream& err) {
  DatRecord r;
  // On failure c is left untouched and the status goes up to the caller as it is.
  if (const int status = look_up_component("plot", key, r, err)) return status;
  c.params = r;
  c.name = fields::rtrim(r.NAME);
  c.TM = r.TM;
  c.MW = api::molecular_weight_of(r);
  return kStatusOk;
}

}  // namespace

int plot_command(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  Options o;
  auto usage = [&](const std::string& why) { return refuse_usage(kPlot, why, err); };
  ArgWalk w(args);
  while (!w.done()) {
    const std::string_view a = w.next();
    // Tried before the options of plot itself, because take_reading_option fetches the value from
    // the walk on its own.
    if (is_reading_option(a, true)) {
      if (!take_reading_option(w, a, o.request.reading)) return usage(w.why());
      continue;
    }
    // Acts as soon as it is met: "--tc 500 --help" prints the help although --pc is missing, but
    // an unknown option before it is refused first.
    if (a == "--help") return write_help(kPlot, out);
    if (a == "--force" || a == "--script") {
      (a == "--force" ? o.force : o.script) = true;
      continue;
    }
    // An option with a value needs an entry here and a branch in the chain below. The last branch
    // there has no test of its own, so a name listed here without a branch would be read as
    // --timeout.
    const bool takes_value = a == "-o" || a == "--format" || a == "--component" || a == "--tc" ||
                             a == "--pc" || a == "--om" || a == "--tc-unit" || a == "--pc-unit" ||
                             a == "--timeout";
    if (!takes_value) {
      // Every word of a minus sign is an option here, "-" too.
      if (!a.empty() && a[0] == '-') return usage("unknown option " + quoted(a));
      // The order is kept: the first file gives the default output name and decides the kind of
      // figure.
      o.request.files.emplace_back(a);
      continue;
    }
    const auto v = w.value_of(a);
    if (!v) return usage(w.why());
    if (a == "-o") {
      // An empty name would fall back on the default drawing's name.
      if (v->empty()) return usage("-o takes a file name; '' names none");
      // Given twice, the later one stands, as with the other single-valued options of this chain.
      o.output = *v;
    } else if (a == "--format") {
      if (!(o.format = format_named(*v)))
        return usage(api::argument_message(
            a, quoted(*v), "not a format; the formats are " + std::string(kFormatWords)));
    } else if (a == "--component") {
      if (v->empty()) return usage("--component needs an index or a name");
      o.component = std::string(*v);
    } else if (a == "--tc" || a == "--pc" || a == "--om") {
      const auto n = w.number(a, *v);
      if (!n) return usage(w.why());
      (a == "--tc" ? o.tc : a == "--pc" ? o.pc : o.om) = n;
    } else if (a == "--tc-unit" || a == "--pc-unit") {
      o.critical_units_given = true;
      if (!w.critical_unit_option(a, *v, o.critical)) return usage(w.why());
    } else {
      // Both bounds are written as negated comparisons, so a NaN, for which every comparison is
      // false, is refused along with 0 and values above the limit.
      const auto t = freeform::parse_real(*v);
      if (!t || !(*t > 0) || !(*t <= kLongestTimeout))
        return usage(api::argument_message(a, quoted(*v), kTimeoutRange));
      o.timeout_s = *t;
    }
  }

  // Tests whether the options were given, not their values. One of the three is enough to require
  // the other two, so "--tc 500" alone is refused instead of being drawn with made-up values.
  const bool typed = o.tc || o.pc || o.om;
  if (typed && !(o.tc && o.pc && o.om)) return usage("--tc, --pc and --om go together");
  if (typed && o.component) return usage("--component or --tc/--pc/--om, not both");
  if (o.critical_units_given && !typed)
    return usage("--tc-unit and --pc-unit go with --tc and --pc");
  std::optional<api::Fluid> typed_fluid;
  if (typed) {
    // Checked and converted by the api as point's are (Tc and Pc finite and above 0 in
    // K and torr; a Tc in K and a Pc in torr stay the numbers typed).
    api::Fluid f;
    try {
      f = api::typed_fluid(api::Given{"--tc", *o.tc, unit_row(o.critical.tc).word}, o.critical.tc,
                           typed_pc(o), o.critical.pc, api::Given{"--om", *o.om});
    } catch (const api::Error& e) { return refuse(kPlot, e, err); }
    // No name, so the curve is labelled just "correlation"; a melting point of 0 stands for none,
    // which makes the curve start at 0.4 Tc; and there is no molecular weight to fall back on.
    o.request.component = CurveSource{f.critical, "", 0, std::nullopt};
    typed_fluid = f;
  }
  if (const std::string why = reading_conflict(o.request.reading); !why.empty()) return usage(why);
  if (o.request.files.empty() && !typed && !o.component)
    return usage("nothing to draw: give a FILE, --component C or --tc, --pc and --om");

  // The format: named, or from the extension of OUT, else SVG.
  if (!o.output.empty() && !o.script) {
    // Skipped for --script, where OUT holds the script and its ending says nothing of the drawing.
    // The extension comes with its dot, and the size test keeps substr(1) off an empty string and
    // treats a bare "." as no format. A file named just ".svg" has no extension for
    // std::filesystem, so it needs --format.
    const std::string ext = std::filesystem::path(o.output).extension().string();
    const auto from_ext = ext.size() > 1 ? format_named(ext.substr(1)) : std::nullopt;
    if (!from_ext && !o.format)
      return usage("cannot tell the format of " + o.output + ": name it with --format");
    // Both may be given if they agree: "-o a.png --format pdf" is refused, while "-o a.out
    // --format pdf" passes because that ending names no format.
    if (from_ext && o.format && *from_ext != *o.format)
      return usage(o.output + " does not end in ." + ext.substr(1) + "'s format");
    if (!o.format) o.format = from_ext;
  }
  const Format format = o.format.value_or(Format::svg);
  // Without OUT, a script or a text drawing goes to standard output; the other formats get a
  // default file name below.
  const bool to_stdout = o.output.empty() && (o.script || format == Format::txt);
  if (o.output.empty() && !to_stdout) {
    // txt never gets here, as it went to standard output, so the last choice stands for SVG alone.
    const std::string ext = format == Format::png   ? ".png"
                            : format == Format::pdf ? ".pdf"
                                                    : ".svg";
    // The ending is added, not exchanged: "data.txt" gives "data.txt.svg", in the same directory.
    // With both a file and a component, the file gives the name.
    if (!o.request.files.empty())
      o.output = o.request.files[0] + ext;
    else if (o.component)
      o.output = "component_" + name_for_file(*o.component) + ext;
    else
      o.output = "curve" + ext;
  }
  // Every input is held first, so that the output never replaces one of them.
  FileTable files;
  for (const std::string& file : o.request.files) files.hold(file);
  if (o.component) {
    // ZELTA.DAT is an input too, though no argument names its path, so "-o" pointing at it must be
    // caught as well. An empty path leaves nothing to hold.
    const ZeltaDatSource source = find_zelta_dat(ZeltaDatPlaces::of_this_process());
    if (!source.path.empty()) files.hold(source.path);
  }
  // Stays null when the result goes to standard output; the && then skips the creation.
  std::unique_ptr<OutputFile> target;
  if (!to_stdout && !(target = create_command_output(
                          files, o.output, o.force ? Existing::replace : Existing::keep_say_force,
                          "zelta plot", err)))
    return kStatusFile;

  if (o.component) {
    CurveSource c;
    if (const int status = look_up(*o.component, c, err)) {
      // A component ZELTA.DAT does not hold is a usage error, said as every one is.
      if (status == kStatusUsage) err << kPlot.usage;
      return status;
    }
    o.request.component = c;
  }
  // Has to follow the lookup, since the component's own molecular weight is one of the two
  // sources.
  if (o.request.reading.hv && o.request.component) {
    try {
      o.request.reading.mw = hv_molecular_weight(o.request.reading, o.request.component->MW);
    } catch (const api::Error& e) { return refuse(kPlot, e, err); }
  }
  // Computed all the same, as point computes it.
  if (typed_fluid) note_implausible_fluid(kPlot, *typed_fluid, typed_pc(o), o.critical.pc, err);
  // The drawing borrows the output file through a plain pointer, null for standard output; target
  // keeps ownership and outlives the call to draw.
  const plots::Drawing drawing{format, o.script, target.get(), o.output, o.timeout_s};
  // The callback dereferences target, so draw may call it only when there is an output file. It
  // passes name_taken on to finish_command_output, which reports through it.
  const int status = plots::draw(
      o.request, drawing,
      [&](bool& name_taken) {
        return finish_command_output(*target, "zelta plot", err, &name_taken);
      },
      out, err);
  if (status == kStatusUsage) err << kPlotUsage;
  return status;
}

}  // namespace zelta::commands
