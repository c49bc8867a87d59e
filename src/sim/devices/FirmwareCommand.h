#pragma once
// Splits a frame payload into the commands a unit's firmware executes: "G(" name ")",
// "S(" name ")" and "S(" name "[" value "]" ")", joined by ";". A piece that follows none
// of these forms becomes a command of verb Unknown, which the firmware refuses.
#include <string>
#include <string_view>
#include <vector>

namespace tx::sim {

struct FirmwareCommand {
  enum class Verb { Get, Set, Unknown };
  Verb verb = Verb::Unknown;
  std::string name;
  std::string argument;  // the text between "[" and "]"; empty without one
  bool hasArgument = false;

  bool Is(Verb v, std::string_view n) const { return verb == v && name == n; }
};

[[nodiscard]] std::vector<FirmwareCommand> ParseFirmwareCommands(std::string_view payload);

}  // namespace tx::sim
