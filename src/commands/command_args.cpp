#include "commands/command_args.hpp"

#include "text/freeform.hpp"

namespace zelta::commands {
namespace {

template <typename Unit, typename Row, std::size_t N>
std::optional<Unit> unit(ArgWalk& walk, const std::array<Row, N>& table, std::string_view name,
                         std::string_view word, std::optional<Unit> found) {
  if (!found)
    walk.fail(std::string(name) + " " + quoted(word) + ": unknown unit; known: " +
              unit_words(table, " "));
  return found;
}

}  // namespace

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

bool ArgWalk::is_option(std::string_view a) {
  // A value may begin with a minus sign (-40, -.5); options are words.
  return a.size() >= 2 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9') && a[1] != '.';
}

std::optional<std::string_view> ArgWalk::value_of(std::string_view name) {
  if (done()) {
    fail(std::string(name) + " needs a value");
    return std::nullopt;
  }
  return next();
}

std::optional<double> ArgWalk::number(std::string_view name, std::string_view text) {
  const auto value = freeform::parse_real(text);
  if (!value) fail(std::string(name) + " " + quoted(text) + ": not a finite number");
  return value;
}

std::optional<TemperatureUnit> ArgWalk::t_unit(std::string_view name, std::string_view word) {
  return unit(*this, TEMPERATURE_UNITS, name, word, temperature_unit_named(word));
}
std::optional<PressureUnit> ArgWalk::p_unit(std::string_view name, std::string_view word) {
  return unit(*this, PRESSURE_UNITS, name, word, pressure_unit_named(word));
}
std::optional<HvUnit> ArgWalk::hv_unit(std::string_view name, std::string_view word) {
  return unit(*this, HV_UNITS, name, word, hv_unit_named(word));
}

}  // namespace zelta::commands
