// Feeds any bytes to the frame splitter of the real transports, in pieces whose sizes the
// first byte picks. Every frame it gives runs from "<<" to its only ">>", it never holds
// more than its cap, and below the cap the pieces' sizes change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/FrameSplitter.h"

namespace {

constexpr std::size_t kCap = 128;

std::vector<std::string> FeedInPieces(std::string_view bytes, std::size_t piece, tx::FrameSplitter& splitter) {
  std::vector<std::string> frames;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    for (std::string& frame : splitter.Feed(bytes.substr(at, piece))) {
      if (!frame.starts_with("<<") || frame.find(">>") != frame.size() - 2) __builtin_trap();
      frames.push_back(std::move(frame));
    }
    if (splitter.buffered() > kCap) __builtin_trap();
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  tx::FrameSplitter inPieces(kCap), whole(kCap);
  const std::vector<std::string> frames = FeedInPieces(bytes, piece, inPieces);
  if (bytes.size() <= kCap && frames != FeedInPieces(bytes, bytes.size() + 1, whole)) __builtin_trap();
  return 0;
}
