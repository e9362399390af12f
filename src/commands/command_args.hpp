// What the point and fit commands share in reading their arguments: units by their
// short names, numbers, and one way to say what is wrong with an argument.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/units.hpp"

namespace zelta::commands {

// Walks the arguments of one command. Every refusal names the argument.
class ArgWalk {
 public:
  explicit ArgWalk(std::span<const std::string_view> args) : args_(args) {}

  bool done() const { return i_ >= args_.size(); }
  std::string_view next() { return args_[i_++]; }
  // The next argument when there is one that is not an option ("-40" is a value).
  bool value_follows() const { return !done() && !is_option(args_[i_]); }
  // The value of option `name`; nullopt with why() set when it has none.
  std::optional<std::string_view> value_of(std::string_view name);

  // A finite number, or nullopt with why() set ("--tc 'abc': not a number").
  std::optional<double> number(std::string_view name, std::string_view text);
  std::optional<TemperatureUnit> t_unit(std::string_view name, std::string_view word);
  std::optional<PressureUnit> p_unit(std::string_view name, std::string_view word);
  std::optional<HvUnit> hv_unit(std::string_view name, std::string_view word);

  // Records a refusal; returns false so that callers can `return walk.fail(...)`.
  bool fail(std::string why) {
    why_ = std::move(why);
    return false;
  }
  const std::string& why() const { return why_; }

  static bool is_option(std::string_view a);

 private:
  std::span<const std::string_view> args_;
  std::size_t i_ = 0;
  std::string why_;
};

// A help text with the unit table's short names put in: @T the temperature units, @P
// the pressure units, @H the Hv units (wrapped under the column it starts in).
std::string with_unit_words(std::string_view help);

// "'TEXT'" for messages.
std::string quoted(std::string_view text);

}  // namespace zelta::commands
