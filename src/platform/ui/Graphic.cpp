#include "platform/ui/Graphic.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace tx {

std::optional<Rect> Graphic::DrawnArea() const {
  if (!sceneObject().GetComponentInParent<Canvas>()) return std::nullopt;
  return transform().worldRect().Grown(2);
}

}  // namespace tx
