/*
 * Turns local anchors into world positions, as a snapshot that later moves of the object do not
 * change.
 */
#include "platform/tween/SplinePath.h"

#include "platform/Transform.h"

namespace tx {

// Past the end, gives the object's own position.
Vector3 SplinePath::AnchorWorldPosition(std::size_t index) const {
  return index < anchors_.size() ? transform().TransformPoint(anchors_[index]) : transform().position();
}

Path SplinePath::WorldPath() const {
  std::vector<Vector3> world;
  world.reserve(anchors_.size());
  for (std::size_t i = 0; i < anchors_.size(); ++i) world.push_back(AnchorWorldPosition(i));
  return Path(std::move(world));
}

}  // namespace tx
