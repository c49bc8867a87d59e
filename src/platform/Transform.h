#pragma once
// Position, rotation and scale of a scene object relative to its parent, and for UI
// objects the rectangle layout (anchors, pivot, anchored position, size). UI objects
// live in canvas space, where world units are screen pixels, y up.
// Every change of a visible transform marks the scene as changed: setters compare, and a
// layout handed out for writing (rect()) is compared with its old value after the tick.
#include <optional>

#include "platform/Math.h"

namespace tx {

class SceneObject;

struct RectLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
  bool operator==(const RectLayout&) const = default;
};

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& sceneObject() const { return owner_; }
  Transform* parent() const;

  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }

  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
  // Rotates by an angle about an axis given in local space.
  void Rotate(Vector3 localAxis, float degrees);
  void Translate(Vector3 world) { SetPosition(position() + world); }

  // --- UI rectangle layout; an object becomes a UI object when it is first asked for it.
  bool isRect() const { return rect_.has_value(); }
  RectLayout& rect();
  const RectLayout& rect() const;
  Vector2 anchoredPosition() const { return rect().anchoredPosition; }
  void SetAnchoredPosition(Vector2 p) { rect().anchoredPosition = p; }
  void SetAnchors(Vector2 min, Vector2 max) { rect().anchorMin = min; rect().anchorMax = max; }
  void SetPivot(Vector2 p) { rect().pivot = p; }
  void SetSizeDelta(Vector2 s) { rect().sizeDelta = s; }
  // Size of the rectangle in its own units.
  Vector2 size() const;
  // The rectangle in its own local space (pivot at the origin).
  Rect localRect() const;
  // The rectangle in world (canvas pixel) space, ignoring rotation.
  Rect worldRect() const;
  // Makes the object fill its parent's rectangle.
  void Stretch();

  // Used by the canvas root: its size is set directly, not derived from a parent.
  void SetRootSize(Vector2 size);

  // Whether the layout handed out by rect() since the last call differs from what it was.
  bool TakeRectChange();
  // The same, without ending the watch.
  bool RectChangedSinceHandedOut() const { return rectBefore_ && rect_ && *rect_ != *rectBefore_; }

 private:
  Vector2 AnchorOffset() const;
  // Marks the scene as changed when the object is visible.
  void Changed() const;

  SceneObject& owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  std::optional<RectLayout> rect_;
  std::optional<Vector2> rootSize_;
  std::optional<RectLayout> rectBefore_;  // while rect() is out for writing
};

}  // namespace tx
