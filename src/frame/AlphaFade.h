#pragma once
// Fades an image's opacity once per frame over a time, towards opaque or transparent,
// keeping its red, green and blue. The last frame sets the alpha exactly to 1 or 0; a fade
// time of 0 or less ends at once and leaves the image as it is. Used by the fades through
// black and the scene-change fade. The callback, if any, runs in the frame the fade ends.
#include <functional>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace tx {

class Engine;
class Image;

enum class FadeDirection { In, Out };

[[nodiscard]] Routine AlphaFade(Engine& engine, Ref<Image> image, double fadeTime, FadeDirection direction,
                                std::function<void()> then = {});

}  // namespace tx
