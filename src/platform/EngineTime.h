#pragma once
// The engine clock as the components read it: scaled and unscaled time since start, the
// duration of the current frame, and the time scale. The engine advances it each tick.
#include <cstdint>

namespace tx {

class EngineTime {
 public:
  static constexpr double kFixedDeltaTime = 0.02;

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double fixedTime() const { return fixedTime_; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::uint64_t frameCount() const { return frameCount_; }

 private:
  friend class Engine;
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  double timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
};

}  // namespace tx
