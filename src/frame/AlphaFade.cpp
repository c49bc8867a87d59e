/*
 * Fades by summing frame times in a coroutine, and builds each colour from the one read at the
 * start.
 */
#include "frame/AlphaFade.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace tx {

Routine AlphaFade(Engine& engine, Ref<Image> image, double fadeTime, FadeDirection direction,
                  std::function<void()> then) {
  if (image && fadeTime > 0) {
    const Color base = image->color();
    double elapsed = 0;
    co_await NextFrame{};
    // Tested again after each wait: a reference found empty ends the fade early, and the callback
    // still runs.
    while (image) {
      elapsed += engine.time().deltaTime();
      const float p = static_cast<float>(std::clamp(elapsed / fadeTime, 0.0, 1.0));
      image->SetColor(base.WithAlpha(direction == FadeDirection::In ? p : 1 - p));
      if (elapsed >= fadeTime) break;
      co_await NextFrame{};
    }
  }
  if (then) then();
}

}  // namespace tx
