/*
 * Cuts a payload at its semicolons and parses each piece by itself, so one malformed command does
 * not affect its neighbours.
 */
#include "sim/devices/FirmwareCommand.h"

namespace tx::sim {
namespace {

FirmwareCommand ParseOne(std::string_view piece) {
  FirmwareCommand command;
  if (piece.size() < 4 || piece[1] != '(' || piece.back() != ')') return command;
  // Drops the verb letter and both parentheses: "S(x[5])" leaves "x[5]", from which the argument 5
  // and then the name x are taken.
  std::string_view inner = piece.substr(2, piece.size() - 3);
  if (const auto open = inner.find('['); open != std::string_view::npos) {
    if (inner.back() != ']' || piece[0] != 'S') return command;
    command.argument = std::string(inner.substr(open + 1, inner.size() - open - 2));
    command.hasArgument = true;
    inner = inner.substr(0, open);
  }
  // The name is set after this check, so a refused piece keeps an empty one.
  if (inner.empty() || inner.find_first_of("()[];") != std::string_view::npos) return command;
  if (piece[0] == 'G' && !command.hasArgument) command.verb = FirmwareCommand::Verb::Get;
  else if (piece[0] == 'S') command.verb = FirmwareCommand::Verb::Set;
  else return command;
  command.name = std::string(inner);
  return command;
}

}  // namespace

std::vector<FirmwareCommand> ParseFirmwareCommands(std::string_view payload) {
  std::vector<FirmwareCommand> commands;
  std::size_t start = 0;
  // Empty pieces count too: an empty payload or a trailing ";" yields an Unknown command.
  while (true) {
    const std::size_t end = payload.find(';', start);
    commands.push_back(ParseOne(payload.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return commands;
}

}  // namespace tx::sim
