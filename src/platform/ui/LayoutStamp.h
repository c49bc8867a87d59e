#pragma once
// Remembers when a layout was last worked out, to tell later whether anything it depends
// on may have moved since (Engine::layoutVersion, or a layout handed out for writing in
// this tick that differs already). Working a layout out again then only puts everything
// where it already is, so it can be left undone.
#include <cstdint>
#include <optional>

#include "platform/Engine.h"

namespace tx {

class LayoutStamp {
 public:
  bool Stale(const Engine& engine) const {
    return at_ != engine.layoutVersion() || engine.WatchedRectChanged();
  }
  // The layout was worked out just now.
  void Take(const Engine& engine) { at_ = engine.layoutVersion(); }

 private:
  std::optional<std::uint64_t> at_;
};

}  // namespace tx
