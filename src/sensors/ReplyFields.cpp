#include "sensors/ReplyFields.h"

#include <cmath>
#include <limits>

#include "link/Utf16.h"
#include "sensors/NumberParser.h"
#include "link/SensorProtocol.h"

namespace tx::reply {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The field `skip` units after the marker's first occurrence, if the text holds all of it.
std::optional<std::string_view> Field(std::string_view text, std::string_view marker, std::size_t skip,
                                      std::size_t width) {
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  return utf16::SliceAfter(text, at, skip, width);
}

float NumberIn(std::optional<std::string_view> field) {
  if (!field || Has(*field, protocol::kOutOfRange)) return kNaN;
  return NumberParser::ParseFloat(*field);
}

}  // namespace

bool HasSender(std::string_view text, std::string_view prefix, std::string_view id) {
  if (id.empty()) return false;
  for (auto at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
    const std::string_view rest = text.substr(at + prefix.size());
    // The colon must follow at once, so id "12" does not match "0:T123:". The size test comes
    // first because it keeps the index inside the text.
    if (rest.size() > id.size() && rest.starts_with(id) && rest[id.size()] == ':') return true;
  }
  return false;
}

float NumberAfter(std::string_view text, std::string_view marker, std::size_t width) {
  return NumberIn(Field(text, marker, utf16::Length(marker), width));
}

std::optional<FieldState> StateAfter(std::string_view text, std::string_view marker, std::size_t width) {
  if (!Has(text, marker)) return std::nullopt;
  const auto field = Field(text, marker, utf16::Length(marker), width);
  if (field && Has(*field, protocol::kOutOfRange)) return FieldState::outOfRange;
  return std::isnan(NumberIn(field)) ? FieldState::garbled : FieldState::number;
}

std::optional<int> BatteryPercent(std::string_view text) {
  const auto field = Field(text, protocol::kMarkBattery, protocol::kBatteryOffset, protocol::kBatteryWidth);
  if (!field) return std::nullopt;
  // White space around the digits is accepted, so a padded " 85" reads as 85.
  const auto percent = NumberParser::ParseInteger(*field);
  if (!percent || *percent < 0 || *percent > 100) return std::nullopt;
  return percent;
}

MinMax ReadMinMax(std::string_view text) {
  using namespace protocol;
  // Both offsets count from the start of the marker, and each field is judged alone: one value can
  // be NaN while the other is valid.
  return {NumberIn(Field(text, kMarkMinMax, kMinOffset, kMinMaxFieldWidth)),
          NumberIn(Field(text, kMarkMinMax, kMaxOffset, kMinMaxFieldWidth))};
}

}  // namespace tx::reply
