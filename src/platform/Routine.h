#pragma once
// Routines that resume later, written as C++20 coroutines:
//
//   Routine Blink() { co_await WaitForSeconds(0.5); ...; co_await NextFrame(); }
//
// A Routine is move-only and does nothing until a component starts it; a started routine
// runs at once up to its first wait, then the scheduler resumes it when the wait is over.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Object.h"

namespace tx {

class RoutineScheduler;

// Identifies a started routine, for stopping it or awaiting it. Zero is no routine.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

enum class RoutineWait { None, Seconds, UnscaledSeconds, Deadline, Frame, FixedStep, Until, UntilWoken, Routine };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    std::uint64_t suspendedInFrame = 0;
    std::function<bool()> until;
    std::function<double()> deadline;
    RoutineId awaited;
    std::weak_ptr<void> owner;
    bool hasOwner = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine starts it for the same owner and waits until it has finished.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::Awaiter {
  Routine routine;
  RoutineId child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && { return Awaiter{std::move(*this), {}}; }

// Waits a number of seconds of scaled engine time.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits a number of seconds of unscaled engine time.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until unscaled engine time reaches a deadline that may move while it waits (it is
// asked anew each frame); a sleeping engine wakes for it, so nothing polls meanwhile.
struct WaitUntilDeadline {
  std::function<double()> deadline;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until after the next fixed step.
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits until the condition holds, checked in every frame the engine runs; unlike WaitUntil
// it lets a sleeping engine sleep, so the condition must be one that only changes when
// something wakes the engine (a message, a touch, a routine or a timer).
struct WaitUntilWoken {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Waits until an already started routine has finished or was stopped.
struct WaitForRoutine {
  RoutineId id;
  bool await_ready() const;
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Runs the started routines of one engine. Routines belong to an owner (normally a
// component); stopping the owner's routines destroys their coroutine frames.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Starts the routine at once; it runs until its first wait. The owner may be null.
  RoutineId Start(Routine routine, const Object* owner);
  void Stop(RoutineId id);
  void StopAllOf(const Object* owner);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  std::size_t RunningCount() const;
  // Unscaled seconds from the last frame until a routine is due: 0 for one that waits for
  // a frame or polls a condition, secondsToFixedStep for one that waits for a fixed step,
  // the time left of a timed wait (scaled waits divided by the time scale), else infinity.
  double SecondsUntilDue(double timeScale, double secondsToFixedStep) const;

  // Called by the engine once per frame, after the every-frame step.
  void ResumeFrameRoutines(double time, double unscaledTime, std::uint64_t frame);
  // Called by the engine after each fixed step.
  void ResumeFixedStepRoutines();

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frame() const { return frame_; }

  // Used by the awaitables of a running routine.
  RoutineId StartChild(Routine routine, Routine::Handle parent);

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    const Object* owner = nullptr;
    bool running = false;  // inside resume(): cannot be destroyed yet
    bool stopped = false;
  };

  Entry* Find(RoutineId id);
  const Entry* Find(RoutineId id) const;
  bool Ready(const Entry& entry, bool fixedPhase) const;
  // Resumes every routine that is due in this phase; ones started meanwhile wait.
  void ResumeReady(bool fixedPhase);
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Collect();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t lastId_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frame_ = 0;
  int resuming_ = 0;
};

}  // namespace tx
