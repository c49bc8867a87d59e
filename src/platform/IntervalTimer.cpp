#include "platform/IntervalTimer.h"

#include <chrono>

#include "platform/Engine.h"

namespace tx {

ThreadIntervalTimer::~ThreadIntervalTimer() { Stop(); }

void ThreadIntervalTimer::Start(double intervalSeconds, std::function<void()> callback) {
  Stop();
  run_ = std::make_shared<Run>();
  running_ = true;
  const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(intervalSeconds > 0 ? intervalSeconds : 0.001));
  // The thread waits for the lock until thread_ is set, so that a callback that stops the
  // timer finds its own thread there.
  std::lock_guard started(run_->mutex);
  thread_ = std::thread([run = run_, interval, callback = std::move(callback)] {
    std::unique_lock lock(run->mutex);
    auto next = std::chrono::steady_clock::now() + interval;
    while (!run->stop) {
      if (run->wake.wait_until(lock, next, [&run] { return run->stop; })) break;
      lock.unlock();
      callback();
      lock.lock();
      next += interval;
    }
  });
}

void ThreadIntervalTimer::Stop() {
  if (run_) {
    {
      std::lock_guard lock(run_->mutex);
      run_->stop = true;
    }
    run_->wake.notify_all();
    run_.reset();
  }
  if (thread_.joinable()) {
    // Stopped from its own callback: the thread cannot wait for itself; it sees the stop
    // when the callback returns and ends on its own.
    if (thread_.get_id() == std::this_thread::get_id())
      thread_.detach();
    else
      thread_.join();
  }
  running_ = false;
}

EngineIntervalTimer::EngineIntervalTimer(Engine& engine) : engine_(engine) {}

EngineIntervalTimer::~EngineIntervalTimer() { Stop(); }

namespace {
// Fires once for every whole interval that has passed, also after a long frame, until the
// timer clears `active` (which it may do from inside the callback).
Routine TickEvery(Engine& engine, double interval, std::function<void()> callback, std::shared_ptr<bool> active) {
  double next = engine.time().unscaledTime() + interval;
  for (;;) {
    co_await WaitUntilDeadline{[&next] { return next - 1e-9; }};
    while (*active && engine.time().unscaledTime() >= next - 1e-9) {
      callback();
      next += interval;
    }
  }
}
}  // namespace

void EngineIntervalTimer::Start(double intervalSeconds, std::function<void()> callback) {
  Stop();
  active_ = std::make_shared<bool>(true);
  routine_ = engine_.routines().Start(
      TickEvery(engine_, intervalSeconds > 0 ? intervalSeconds : 0.001, std::move(callback), active_), nullptr);
}

void EngineIntervalTimer::Stop() {
  if (active_) *active_ = false;
  active_.reset();
  if (routine_) engine_.routines().Stop(routine_);
  routine_ = {};
}

bool EngineIntervalTimer::running() const { return engine_.routines().IsRunning(routine_); }

}  // namespace tx
