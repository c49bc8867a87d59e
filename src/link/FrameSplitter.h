#pragma once
// Cuts a byte stream (a serial line, an RFCOMM socket, LE notifications) into frames at the
// closing mark ">>". A frame starts at the last "<<" before its closing mark; what comes
// before that is line noise or the rest of a frame cut short, and is dropped, as is a
// closing mark with no opening before it. Bytes that run past the cap without a closing
// mark are dropped too, so a stream of garbage cannot grow memory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class FrameSplitter {
 public:
  // Far above the longest reply of any unit (about 70 bytes).
  static constexpr std::size_t kDefaultCap = 512;

  explicit FrameSplitter(std::size_t cap = kDefaultCap) : cap_(cap) {}

  // Adds the bytes; returns the frames they complete, in order, each from "<<" to ">>".
  [[nodiscard]] std::vector<std::string> Feed(std::string_view bytes);
  // Forgets a frame begun but not ended (the link was closed).
  void Reset() { pending_.clear(); }
  [[nodiscard]] std::size_t buffered() const { return pending_.size(); }

 private:
  void Trim();

  std::size_t cap_;
  std::string pending_;
};

}  // namespace tx
