/*
 * Finds the area a graphic draws on, giving none without a canvas above it.
 */
#include "platform/ui/Graphic.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace tx {

std::optional<Rect> Graphic::DrawnArea() const {
  const Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
  if (!canvas) return std::nullopt;
  return DrawnAreaOn(*canvas);
}

// Subclasses that draw beyond their rectangle override this.
std::optional<Rect> Graphic::DrawnAreaOn(const Canvas&) const { return transform().worldRect().Grown(2); }

}  // namespace tx
