#include "platform/input/KeyInput.h"

#include "platform/Engine.h"
#include "platform/input/TouchInput.h"

namespace tx {

KeyInput& KeyInput::Of(Engine& engine) {
  if (auto* input = engine.services().Get<KeyInput>()) return *input;
  return *engine.services().Own<KeyInput>(std::make_unique<KeyInput>(engine));
}

void KeyInput::Press(KeyPress key) { queued_.push_back({std::move(key), TouchInput::Of(engine_).CloseBatch()}); }

const std::vector<KeyPress>& KeyInput::keys() {
  Roll();
  return current_;
}

void KeyInput::Roll() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == builtFrame_) return;
  builtFrame_ = frame;
  current_.clear();
  // The touches of this frame come first: a tap's release opens the field these keys type into.
  TouchInput& touches = TouchInput::Of(engine_);
  (void)touches.touches();
  const std::uint64_t seen = touches.batchesSeen();
  while (!queued_.empty() && queued_.front().afterTouchBatch <= seen) {
    current_.push_back(std::move(queued_.front().key));
    queued_.pop_front();
  }
}

}  // namespace tx
