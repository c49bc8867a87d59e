/*
 * Collects incoming bytes in pending_ across calls and cuts out the frames they complete. Feed
 * searches for closing marks first, then looks backwards for the opening, and Trim bounds what is
 * left over.
 */
#include "link/FrameSplitter.h"

#include "link/SensorProtocol.h"

namespace tx {
namespace {

constexpr std::string_view kClose = ">>";

}  // namespace

std::vector<std::string> FrameSplitter::Feed(std::string_view bytes) {
  std::vector<std::string> frames;
  pending_.append(bytes);
  std::size_t from = 0;
  for (std::size_t close; (close = pending_.find(kClose, from)) != std::string::npos;) {
    const std::size_t end = close + kClose.size();
    const std::string_view segment = std::string_view(pending_).substr(from, close - from);
    // Searching backwards drops a frame that was cut short: "x<<a<<b>>" yields only "<<b>>".
    const std::size_t open = segment.rfind(protocol::kFrameOpen);
    if (open != std::string_view::npos) frames.emplace_back(pending_, from + open, end - from - open);
    from = end;
  }
  pending_.erase(0, from);
  Trim();
  return frames;
}

// Keeps at most the cap: a frame begun within it, else only a last "<" that may start one.
void FrameSplitter::Trim() {
  if (pending_.size() <= cap_) return;
  const std::size_t open = pending_.rfind(protocol::kFrameOpen);
  if (open != std::string::npos && pending_.size() - open <= cap_) {
    pending_.erase(0, open);
    return;
  }
  // Read before the clear. The next bytes may bring the second "<" of an opening mark.
  const bool halfOpen = pending_.back() == protocol::kFrameOpen.front();
  pending_.clear();
  if (halfOpen) pending_.assign(1, protocol::kFrameOpen.front());
}

}  // namespace tx
