#pragma once
// The window's loop on virtual time: between ticks it sleeps until the engine says the next
// tick is due, or until input wakes it, and it ticks at most once per frame. Nothing else
// ticks the engine, so input left waiting shows as a late reaction.
#include <algorithm>

#include "platform/Engine.h"

namespace tx::testing {

class SleepingLoop {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  explicit SleepingLoop(Engine& engine) : engine_(engine) {}

  // Input arrived: the next tick comes as soon as the display rate allows.
  void Wake() { woken_ = true; }
  // Lets the time pass; returns the ticks it took.
  int Sleep(double seconds) {
    int ticks = 0;
    double left = seconds;
    for (;;) {
      const double due = woken_ ? 0.0 : engine_.SecondsUntilDue();  // after the last tick
      const double wait = std::max(0.0, std::max(kFrame, due) - sinceTick_);
      if (wait > left + 1e-9) break;
      left -= wait;
      woken_ = false;
      engine_.Tick(sinceTick_ + wait);
      sinceTick_ = 0;
      ++ticks;
    }
    sinceTick_ += left;
    return ticks;
  }

 private:
  Engine& engine_;
  double sinceTick_ = 0;
  bool woken_ = false;
};

}  // namespace tx::testing
