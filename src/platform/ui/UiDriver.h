#pragma once
// Drives the UI the way a user would, for scripts and end-to-end tests: taps objects by
// path, types into the on-screen keyboard, drags, and lets virtual time pass in frames of
// 1/60 s. Touches go through the same routing as real ones; a tap therefore takes two
// frames (press, release) and reaches only what a finger could reach. With a clock of the
// front end, the frames and waits are the window's own, on real time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace tx {

class Engine;

struct [[nodiscard]] UiResult {
  bool ok = true;
  std::string message;  // why it failed
  explicit operator bool() const { return ok; }
  static UiResult Fail(std::string why) { return {false, std::move(why)}; }
};

// How the driver lets time pass when the front end ticks the engine itself.
class DriverClock {
 public:
  virtual ~DriverClock() = default;
  // Returns once the engine has run one more frame.
  virtual void Frame() = 0;
  // Returns once the time has passed, the engine ticking meanwhile as it is due.
  virtual void Wait(double seconds) = 0;
};

class UiDriver {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  // The finger the driver uses, apart from the mouse and real touches.
  static constexpr int kFinger = 90;

  // Without a clock the driver ticks the engine itself, on virtual time.
  explicit UiDriver(Engine& engine, DriverClock* clock = nullptr) : engine_(engine), clock_(clock) {}

  // Taps the object at the centre of its visible part. Fails when it is missing, not
  // visible, not an interactable control, or covered by something else there.
  UiResult Press(std::string_view path);
  // Replaces the text of the visible keyboard and submits it; fails when none is open.
  UiResult Type(std::string_view text);
  // Cancels the visible keyboard; fails when none is open.
  UiResult Cancel();
  // A finger put down at `from`, moved evenly to `to` over the time, and lifted.
  // Screen pixels, y up.
  void Drag(Vector2 from, Vector2 to, double seconds);
  void Wait(double seconds);
  void Frame();
  // Runs before every frame with its length. A headless run on real units lets that much
  // real time pass there, handling the transport's events, so that replies keep pace.
  void SetFrameHook(std::function<void(double)> hook) { frameHook_ = std::move(hook); }

  // The text the object shows (see TextOf), or none when there is no active object there.
  std::optional<std::string> TextAt(std::string_view path) const;
  std::string Dump(bool rects = false) const;

 private:
  void Tick(double seconds);

  Engine& engine_;
  std::function<void(double)> frameHook_;
  DriverClock* clock_;
};

}  // namespace tx
