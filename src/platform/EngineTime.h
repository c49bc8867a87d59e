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

// A source of unscaled elapsed time for the frame loop: real or stepped by hand.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double ElapsedSeconds() = 0;
};

class SteadyFrameClock final : public FrameClock {
 public:
  SteadyFrameClock();
  double ElapsedSeconds() override;

 private:
  std::int64_t startNanoseconds_;
};

class ManualFrameClock final : public FrameClock {
 public:
  double ElapsedSeconds() override { return elapsed_; }
  void Advance(double seconds) { elapsed_ += seconds; }

 private:
  double elapsed_ = 0;
};

}  // namespace tx
