#pragma once
// The touches of the current frame, as widgets poll them: one entry per finger that is
// down or was lifted in this frame, with its phase and its position in screen pixels
// (origin bottom left, y up). The front end (window, script driver) reports raw finger
// events between frames; each frame sees at most one event per finger, so a press and a
// release that arrive together are seen in two consecutive frames; the engine ticks again
// at once while events wait.
//
// The list is built lazily, the first time it is read in a frame, from the events that
// arrived before that frame. Wheel turns are kept the same way.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Math.h"

namespace tx {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
  Vector2 deltaPosition;  // since the previous frame
};

struct WheelTurn {
  Vector2 position;  // screen pixels, y up
  float delta = 0;   // in notches; positive turns away from the user (scrolls up)
};

class TouchInput {
 public:
  explicit TouchInput(Engine& engine) : engine_(engine) {}

  // The engine's touch service, created on first use.
  static TouchInput& Of(Engine& engine);

  // --- the front end's side
  void Press(int fingerId, Vector2 position);
  void Move(int fingerId, Vector2 position);
  void Release(int fingerId, Vector2 position);
  void Cancel(int fingerId);
  void Wheel(Vector2 position, float delta);
  // No later event joins the batches queued so far (a key typed after them waits for them);
  // returns how many batches have been queued since start.
  std::uint64_t CloseBatch();

  // Events queued that no frame has seen yet: the engine ticks again at once.
  bool pending() const { return !pending_.empty(); }
  // How many batches frames have taken since start.
  std::uint64_t batchesSeen() const { return batchesSeen_; }

  // --- the widgets' side: this frame's touches and wheel turns
  const std::vector<Touch>& touches();
  std::size_t touchCount() { return touches().size(); }
  const Touch& GetTouch(std::size_t index) { return touches().at(index); }
  const std::vector<WheelTurn>& wheelTurns();
  // True while the finger is down (pressed in an earlier or this frame, not yet lifted).
  bool IsDown(int fingerId);

 private:
  struct RawEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
  };
  struct Batch {
    std::vector<RawEvent> events;
    std::vector<WheelTurn> wheel;
    bool closed = false;
  };

  void Queue(RawEvent event);
  Batch& OpenBatchFor(int fingerId);
  Batch& OpenBatch();
  void Roll();
  void Apply(const RawEvent& event);

  Engine& engine_;
  std::deque<Batch> pending_;
  std::vector<Touch> current_;
  std::vector<WheelTurn> currentWheel_;
  std::uint64_t builtFrame_ = UINT64_MAX;
  std::uint64_t batchesQueued_ = 0;
  std::uint64_t batchesSeen_ = 0;
};

}  // namespace tx
