#pragma once
// How a simulated unit's firmware reads a frame written to it: the receiver id and the
// payload of a well-formed command frame, "<<" receiver ":" "0" ":" length ":" payload
// ":1234:>>", whose length matches the payload. The simulated bridge and the units served
// on pseudo-terminals both read frames this way.
#include <string>
#include <string_view>

namespace tx {

struct ParsedFrame {
  std::string receiver, payload;
};

// False for anything else: a damaged frame, another sender, a wrong length.
[[nodiscard]] bool ParseCommandFrame(std::string_view frame, ParsedFrame& out);

}  // namespace tx
