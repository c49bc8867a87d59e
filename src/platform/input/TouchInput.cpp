#include "platform/input/TouchInput.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tx {

TouchInput& TouchInput::Of(Engine& engine) {
  if (auto* input = engine.services().Get<TouchInput>()) return *input;
  return *engine.services().Own<TouchInput>(std::make_unique<TouchInput>(engine));
}

void TouchInput::Press(int fingerId, Vector2 position) { Queue({fingerId, TouchPhase::Began, position}); }
void TouchInput::Move(int fingerId, Vector2 position) { Queue({fingerId, TouchPhase::Moved, position}); }
void TouchInput::Release(int fingerId, Vector2 position) { Queue({fingerId, TouchPhase::Ended, position}); }
void TouchInput::Cancel(int fingerId) { Queue({fingerId, TouchPhase::Canceled, {}}); }

void TouchInput::Wheel(Vector2 position, float delta) {
  Batch& batch = pending_.empty() || pending_.back().closed ? OpenBatch() : pending_.back();
  batch.wheel.push_back({position, delta});
}

std::uint64_t TouchInput::CloseBatch() {
  if (!pending_.empty()) pending_.back().closed = true;
  return batchesQueued_;
}

TouchInput::Batch& TouchInput::OpenBatch() {
  ++batchesQueued_;
  return pending_.emplace_back();
}

// A batch holds at most one event per finger; further moves of a finger replace its move.
void TouchInput::Queue(RawEvent event) {
  if (!pending_.empty() && !pending_.back().closed) {
    auto& events = pending_.back().events;
    auto same = std::find_if(events.begin(), events.end(),
                             [&](const RawEvent& e) { return e.fingerId == event.fingerId; });
    if (same != events.end() && same->phase == TouchPhase::Moved && event.phase == TouchPhase::Moved) {
      same->position = event.position;
      return;
    }
  }
  OpenBatchFor(event.fingerId).events.push_back(event);
}

TouchInput::Batch& TouchInput::OpenBatchFor(int fingerId) {
  if (pending_.empty() || pending_.back().closed ||
      std::any_of(pending_.back().events.begin(), pending_.back().events.end(),
                  [fingerId](const RawEvent& e) { return e.fingerId == fingerId; }))
    return OpenBatch();
  return pending_.back();
}

const std::vector<Touch>& TouchInput::touches() {
  Roll();
  return current_;
}

const std::vector<WheelTurn>& TouchInput::wheelTurns() {
  Roll();
  return currentWheel_;
}

bool TouchInput::IsDown(int fingerId) {
  for (const Touch& t : touches())
    if (t.fingerId == fingerId) return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  return false;
}

void TouchInput::Roll() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == builtFrame_) return;
  builtFrame_ = frame;
  std::erase_if(current_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : current_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  currentWheel_.clear();
  if (pending_.empty()) return;
  Batch batch = std::move(pending_.front());
  pending_.pop_front();
  ++batchesSeen_;
  for (const RawEvent& e : batch.events) Apply(e);
  currentWheel_ = std::move(batch.wheel);
}

void TouchInput::Apply(const RawEvent& e) {
  auto it = std::find_if(current_.begin(), current_.end(),
                         [&](const Touch& t) { return t.fingerId == e.fingerId; });
  if (e.phase == TouchPhase::Began) {
    // A press of a finger still listed starts a new touch, at the end of the list and with no
    // delta.
    if (it != current_.end()) current_.erase(it);
    current_.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
    return;
  }
  if (it == current_.end()) return;  // a finger that was never pressed
  it->phase = e.phase;
  // A cancel carries no position, so the touch keeps its last one.
  if (e.phase == TouchPhase::Canceled) return;
  it->deltaPosition = e.position - it->position;
  it->position = e.position;
}

}  // namespace tx
