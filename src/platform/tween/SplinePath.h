#pragma once
// A path placed in the scene: anchor points in its object's local space, so that moving
// the object moves the path. Camera flights and other motions along a path use it.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/tween/Path.h"

namespace tx {

class SplinePath : public Component {
 public:
  SplinePath() = default;
  explicit SplinePath(std::vector<Vector3> localAnchors) : anchors_(std::move(localAnchors)) {}

  const std::vector<Vector3>& anchors() const { return anchors_; }
  void SetAnchors(std::vector<Vector3> localAnchors) { anchors_ = std::move(localAnchors); }
  std::size_t anchorCount() const { return anchors_.size(); }
  Vector3 AnchorWorldPosition(std::size_t index) const;
  // The path through the anchors where they are in the world now.
  Path WorldPath() const;

 private:
  std::vector<Vector3> anchors_;
};

}  // namespace tx
