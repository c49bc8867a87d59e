/*
 * Collects name=field pairs into one string and turns them, with the refusal flag, into a framed
 * reply. Numbers pass through FixedField, which pads digits with zeros and the out-of-range mark
 * with spaces, so both fill the same width. Frame leaves the collected state unchanged.
 */
#include "sim/devices/FirmwareReply.h"

#include <charconv>
#include <cmath>

#include "link/SensorProtocol.h"

namespace tx::sim {

void FirmwareReply::Add(std::string_view name, std::string_view field) {
  if (!values_.empty()) values_ += protocol::kCommandSeparator;
  values_.append(name).append("=").append(field);
}

void FirmwareReply::AddNumber(std::string_view name, double value, int width) {
  Add(name, FixedField(value, width));
}

std::string FirmwareReply::FixedField(double value, int width) {
  const std::string outOfRange =
      std::string(static_cast<std::size_t>(std::max<int>(0, width - 3)), ' ') + std::string(protocol::kOutOfRange);
  if (!std::isfinite(value)) return outOfRange;
  char digits[64];
  // Formatting is independent of the process locale, so the decimal point stays a point.
  const auto result = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 3);
  if (result.ec != std::errc()) return outOfRange;
  const std::string body(digits, result.ptr);
  // One character is kept for the sign: in width 8, "1.234" leaves room for two zeros and gives
  // "+001.234", while "12345.678" leaves -2 and reads as out of range.
  const int pad = width - 1 - static_cast<int>(body.size());
  if (pad < 0) return outOfRange;
  // A value that rounds to nothing loses its minus: -0.0004 has the digits 0.000 and is sent with
  // a plus.
  const bool negative = std::signbit(value) && body.find_first_not_of("0.") != std::string::npos;
  return std::string(1, negative ? '-' : '+') + std::string(static_cast<std::size_t>(pad), '0') + body;
}

std::string FirmwareReply::Frame(std::string_view unitId) const {
  std::string body = refused_ ? "Nok" : "Ok";
  if (!values_.empty()) body.append(":").append(values_);
  return protocol::Frame(unitId, protocol::kAppId, body);
}

}  // namespace tx::sim
