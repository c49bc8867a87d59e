#include "platform/IntervalTimer.h"

#include <chrono>

#include "platform/Engine.h"

namespace tx {

ThreadIntervalTimer::~ThreadIntervalTimer() { Stop(); }

void ThreadIntervalTimer::Start(double intervalSeconds, std::function<void()> callback) {
  Stop();
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
  }
  running_ = true;
  const auto interval = std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 0.001);
  thread_ = std::thread([this, interval, callback = std::move(callback)] {
    auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    std::unique_lock lock(mutex_);
    while (!stop_) {
      if (wake_.wait_until(lock, next, [this] { return stop_; })) break;
      lock.unlock();
      callback();
      lock.lock();
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    }
  });
}

void ThreadIntervalTimer::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  running_ = false;
}

EngineIntervalTimer::EngineIntervalTimer(Engine& engine) : engine_(engine) {}

EngineIntervalTimer::~EngineIntervalTimer() { Stop(); }

namespace {
// Fires once for every whole interval that has passed, also after a long frame.
Routine TickEvery(Engine& engine, double interval, std::function<void()> callback) {
  double next = engine.time().unscaledTime() + interval;
  for (;;) {
    co_await WaitUntilDeadline{[&next] { return next - 1e-9; }};
    while (engine.time().unscaledTime() >= next - 1e-9) {
      callback();
      next += interval;
    }
  }
}
}  // namespace

void EngineIntervalTimer::Start(double intervalSeconds, std::function<void()> callback) {
  Stop();
  routine_ = engine_.routines().Start(
      TickEvery(engine_, intervalSeconds > 0 ? intervalSeconds : 0.001, std::move(callback)), nullptr);
}

void EngineIntervalTimer::Stop() {
  if (routine_) engine_.routines().Stop(routine_);
  routine_ = {};
}

bool EngineIntervalTimer::running() const { return engine_.routines().IsRunning(routine_); }

}  // namespace tx
