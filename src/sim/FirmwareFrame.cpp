/*
 * Checks a command frame from the outside in, ends first and then the three leading fields, and
 * fills the result only when all of it fits.
 */
#include "sim/FirmwareFrame.h"

#include "link/Utf16.h"
#include "link/SensorProtocol.h"

namespace tx {

bool ParseCommandFrame(std::string_view frame, ParsedFrame& out) {
  constexpr std::string_view open = protocol::kFrameOpen, trailer = protocol::kFrameTrailer;
  if (frame.size() < open.size() + trailer.size() || frame.substr(0, open.size()) != open ||
      frame.substr(frame.size() - trailer.size()) != trailer)
    return false;
  std::string_view body = frame.substr(open.size(), frame.size() - open.size() - trailer.size());
  std::string_view fields[3];
  // Only the first three colons separate fields; later ones stay in the payload.
  for (auto& field : fields) {
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos) return false;
    field = body.substr(0, colon);
    body.remove_prefix(colon + 1);
  }
  if (fields[0].empty() || fields[1] != protocol::kAppId) return false;
  // The length counts UTF-16 units plus one and is compared as text: payload "abc" needs "4", and
  // "04" is refused.
  if (fields[2] != std::to_string(utf16::Length(body) + 1)) return false;
  out.receiver = fields[0];
  out.payload = body;
  return true;
}

}  // namespace tx
