#pragma once
// A repeating timer. The real one ticks on a thread of its own, so its callback must only
// hand work over (set a flag); the engine-driven one ticks during Engine::Tick instead,
// which keeps tests and headless runs repeatable. Either may be stopped, restarted or
// destroyed from inside its own callback.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Routine.h"

namespace tx {

class Engine;

class IntervalTimer {
 public:
  virtual ~IntervalTimer() = default;
  // Calls the callback every interval seconds until stopped. Restarting replaces the old run.
  virtual void Start(double intervalSeconds, std::function<void()> callback) = 0;
  virtual void Stop() = 0;
  virtual bool running() const = 0;
};

// Makes timers; the app registers the kind it wants as a service.
class IntervalTimerFactory {
 public:
  virtual ~IntervalTimerFactory() = default;
  virtual std::unique_ptr<IntervalTimer> Create() = 0;
};

class ThreadIntervalTimer final : public IntervalTimer {
 public:
  ~ThreadIntervalTimer() override;
  void Start(double intervalSeconds, std::function<void()> callback) override;
  void Stop() override;
  bool running() const override { return running_; }

 private:
  // What one run's thread shares with the timer; the thread keeps it alive, so a run that
  // is stopped from its own callback ends safely after the timer has gone.
  struct Run {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
  };

  std::thread thread_;
  std::shared_ptr<Run> run_;
  std::atomic<bool> running_{false};
};

class EngineIntervalTimer final : public IntervalTimer {
 public:
  explicit EngineIntervalTimer(Engine& engine);
  ~EngineIntervalTimer() override;
  void Start(double intervalSeconds, std::function<void()> callback) override;
  void Stop() override;
  bool running() const override;

 private:
  Engine& engine_;
  RoutineId routine_;
  std::shared_ptr<bool> active_;  // cleared by Stop; the running routine checks it
};

class ThreadIntervalTimerFactory final : public IntervalTimerFactory {
 public:
  std::unique_ptr<IntervalTimer> Create() override { return std::make_unique<ThreadIntervalTimer>(); }
};

class EngineIntervalTimerFactory final : public IntervalTimerFactory {
 public:
  explicit EngineIntervalTimerFactory(Engine& engine) : engine_(engine) {}
  std::unique_ptr<IntervalTimer> Create() override { return std::make_unique<EngineIntervalTimer>(engine_); }

 private:
  Engine& engine_;
};

}  // namespace tx
