/*
 * Stacks children by rewriting their anchors, offsets and sizes, and can then fit the group's own
 * height; nested groups go first, since a parent stacks its children by the heights they end up
 * with.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace tx {

void VerticalLayoutGroup::MarkLayoutChanged() { engine().MarkLayoutChanged(); }

void VerticalLayoutGroup::Apply() {
  Transform& self = transform();
  const Vector2 size = self.size();
  float y = padding_.top;
  bool first = true;
  for (const auto& child : sceneObject().children()) {
    if (!child->activeSelf()) continue;
    Transform& t = child->transform();
    RectLayout& r = t.rect();
    if (!first) y += spacing_;
    first = false;
    const float h = t.size().y;
    if (controlChildWidth_) {
      r.anchorMin = {0, 1};
      r.anchorMax = {1, 1};
      r.sizeDelta.x = -(padding_.left + padding_.right);
      // Offsets the pivot so that the left edge lands on the padding: left 10, right 30 and pivot
      // 0.5 give -10.
      r.anchoredPosition.x = padding_.left - r.pivot.x * (padding_.left + padding_.right);
    } else {
      const float w = t.size().x;  // kept as it is
      r.anchorMin = {0, 1};
      r.anchorMax = {0, 1};
      r.sizeDelta.x = w;
      r.anchoredPosition.x = padding_.left + r.pivot.x * w;
    }
    r.sizeDelta.y = h;
    // y counts down but positions count up: y 20, height 40 and pivot 0.5 give -40.
    r.anchoredPosition.y = -y - (1 - r.pivot.y) * h;
    y += h;
  }
  if (!fitHeight_) return;
  const float total = y + padding_.bottom;
  RectLayout& own = self.rect();
  // With size 300 and sizeDelta -20 the share is 320, so a total of 500 needs 180.
  const float parentShare = size.y - own.sizeDelta.y;  // the part the anchors give
  own.sizeDelta.y = total - parentShare;
}

void UpdateLayouts(SceneObject& root) {
  if (!root.activeSelf()) return;
  for (const auto& child : root.children()) UpdateLayouts(*child);
  if (auto* group = root.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) group->Apply();
}

}  // namespace tx
