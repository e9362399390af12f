#include "commands/data_reading.hpp"

#include "commands/command_args.hpp"

namespace zelta::commands {

OptionTaken take_reading_option(std::span<const std::string_view> args, std::size_t& i,
                                DataReading& reading, bool with_mw, std::string& why) {
  const std::string_view a = args[i];
  if (a == "--hv") {
    reading.hv = true;
    return OptionTaken::yes;
  }
  if (a != "--t-unit" && a != "--p-unit" && a != "--data-t-unit" && a != "--data-p-unit" &&
      a != "--hv-unit" && !(with_mw && a == "--mw"))
    return OptionTaken::no;
  // The value, and what is wrong with it, said as every command says it.
  ArgWalk walk(args.subspan(i + 1));
  if (const auto v = walk.value_of(a)) {
    ++i;
    if (a == "--t-unit") {
      if (const auto u = walk.t_unit(a, *v)) reading.shown_t = *u;
    } else if (a == "--p-unit") {
      if (const auto u = walk.p_unit(a, *v)) reading.shown_p = *u;
    } else if (a == "--data-t-unit") {
      if (const auto u = walk.t_unit(a, *v)) reading.t_unit = *u, reading.t_unit_given = true;
    } else if (a == "--data-p-unit") {
      if (const auto u = walk.p_unit(a, *v)) reading.p_unit = *u, reading.p_unit_given = true;
    } else if (a == "--hv-unit") {
      if (const auto u = walk.hv_unit(a, *v)) reading.hv_unit = *u, reading.hv_unit_given = true;
    } else if (const auto mw = walk.number(a, *v); mw && !(*mw > 0)) {
      walk.fail("--mw " + quoted(*v) + ": must be above 0");
    } else if (mw) {
      reading.mw = *mw;
    }
  }
  if (walk.why().empty()) return OptionTaken::yes;
  why = walk.why();
  return OptionTaken::refused;
}

}  // namespace zelta::commands
