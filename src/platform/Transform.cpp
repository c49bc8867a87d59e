/*
 * Computes placement by walking up the parent chain on each call; no world value is cached. World
 * setters convert into the parent's space and end in the local setters. Plain fields are compared
 * before Changed marks the engine, while layout edits go through the writable rect(), which keeps
 * a copy and has the engine watch the object. Once a layout exists, local x and y derive from it
 * and just z comes from localPosition_.
 */
#include "platform/Transform.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace tx {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Changed() const {
  if (owner_.activeInHierarchy()) owner_.engine().MarkChanged();
}

RectLayout& Transform::rect() {
  if (!rect_) {
    rect_.emplace();
    Changed();
  }
  // Later calls during the same watch keep the first copy, so the comparison covers all writes
  // since then. Creating the layout is marked separately above, because the copy already holds the
  // new defaults.
  if (!rectBefore_) {
    rectBefore_ = *rect_;
    owner_.engine().WatchRect(owner_);
  }
  return *rect_;
}

bool Transform::TakeRectChange() {
  // Must come before the reset, since the comparison needs the old copy.
  const bool changed = RectChangedSinceHandedOut();
  rectBefore_.reset();
  return changed;
}

void Transform::SetLocalRotation(Quaternion q) {
  // Normalized before comparing, so a scaled form of the same rotation need not count as a change.
  const Quaternion n = q.Normalized();
  if (n == localRotation_) return;
  localRotation_ = n;
  Changed();
}

void Transform::SetLocalScale(Vector3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  Changed();
}

void Transform::SetRootSize(Vector2 size) {
  if (rootSize_ == size) return;
  rootSize_ = size;
  Changed();
}

const RectLayout& Transform::rect() const {
  static const RectLayout kNone{};
  return rect_ ? *rect_ : kNone;
}

Vector2 Transform::size() const {
  if (rootSize_) return *rootSize_;
  const RectLayout& r = rect();
  const Transform* p = parent();
  // A parent without a layout counts as size zero. Under a parent 200 wide, anchors 0 and 1 with a
  // size delta of -20 give 180; equal anchors give the size delta alone.
  const Vector2 parentSize = (p && p->isRect()) ? p->size() : Vector2{};
  return {parentSize.x * (r.anchorMax.x - r.anchorMin.x) + r.sizeDelta.x,
          parentSize.y * (r.anchorMax.y - r.anchorMin.y) + r.sizeDelta.y};
}

Rect Transform::localRect() const {
  const Vector2 s = size();
  const Vector2 pv = rect().pivot;
  return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

// Where the anchored position is measured from, in the parent's local space.
Vector2 Transform::AnchorOffset() const {
  const Transform* p = parent();
  if (!rect_ || !p || !p->isRect()) return {};
  const Rect pr = p->localRect();
  const RectLayout& r = *rect_;
  // The reference point lies between the anchors at the pivot's fraction. With anchors 0 and 1 and
  // pivot 0.25, in a parent 200 wide whose left edge is at -100, it is -100 + 200 * 0.25 = -50.
  const float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
  const float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector3 Transform::localPosition() const {
  if (!rect_) return localPosition_;
  const Vector2 o = AnchorOffset();
  return {o.x + rect_->anchoredPosition.x, o.y + rect_->anchoredPosition.y, localPosition_.z};
}

void Transform::SetLocalPosition(Vector3 p) {
  if (rect_) {
    const Vector2 o = AnchorOffset();
    // Must precede the early return below: the stored position may equal p while the layout places
    // the object elsewhere. The engine learns of this write through the rect() watch.
    rect().anchoredPosition = {p.x - o.x, p.y - o.y};
  }
  if (p == localPosition_) return;
  localPosition_ = p;
  Changed();
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  const Vector3 ps = p ? p->lossyScale() : Vector3{1, 1, 1};
  // A product per axis that leaves rotation out, so it is approximate when a rotated object sits
  // under an unevenly scaled parent.
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  const Vector3 inParent = localPosition() + localRotation_ * scaled;
  const Transform* p = parent();
  return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = parent();
  // Undoes TransformPoint in reverse order: the ancestors first, then position, rotation and
  // scale. An axis with scale zero has no inverse and gives 0.
  const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition());
  auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safe(unrotated.x, localScale_.x), safe(unrotated.y, localScale_.y),
          safe(unrotated.z, localScale_.z)};
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (dir.Length() < 1e-9f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(Vector3 localAxis, float degrees) {
  // Multiplying on the right makes the axis count in the object's own rotated frame.
  SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, localAxis));
}

Rect Transform::worldRect() const {
  const Rect lr = localRect();
  const Vector3 a = TransformPoint({lr.x, lr.y, 0});
  const Vector3 b = TransformPoint({lr.x + lr.width, lr.y + lr.height, 0});
  // A negative scale can swap the corners; the minimum and the absolute differences keep the size
  // non-negative.
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Transform::Stretch() {
  // With these values size() equals the parent's size and the pivot falls on the same fraction of
  // the parent, so the rectangles coincide for any pivot.
  RectLayout& r = rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  r.anchoredPosition = {0, 0};
}

}  // namespace tx
