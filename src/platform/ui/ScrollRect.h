#pragma once
// A scroll view: moves its content inside its viewport (its own object unless set) when
// dragged or turned with the wheel, with inertia after a drag, and never further than
// the content reaches. The normalised position is 0 to 1 on each axis: y = 1 shows the
// top of the content, y = 0 its bottom; x = 0 its left edge. Every change of position
// raises onValueChanged once. The viewport should carry a RectMask to clip the content.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/LayoutStamp.h"

namespace tx {

class SceneObject;

class ScrollRect : public Component {
 public:
  ScrollRect() { UpdateOnlyWhenWoken(); }  // asks for frames only while it coasts
  SceneObject* content() const { return content_.get(); }
  void SetContent(SceneObject* content) { content_ = content; }
  SceneObject* viewport() const;
  void SetViewport(SceneObject* viewport) { viewport_ = viewport; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Share of the speed kept after one second of coasting.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  // Canvas units moved per wheel notch.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
  // Coasting speed, in screen pixels per second.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }

  // --- the pointer router's side; deltas are in screen pixels, y up.
  void BeginDrag();
  void Drag(Vector2 delta);
  void EndDrag();
  bool dragging() const { return dragging_; }
  void Wheel(float notches);

  Event<Vector2> onValueChanged;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Rect view, content;
  };
  [[nodiscard]] bool Measure(Bounds& out) const;
  // Moves the content by a screen delta, kept within reach; returns what was applied.
  Vector2 MoveContent(Vector2 delta);
  void ReportIfMoved();

  Ref<SceneObject> content_;
  Ref<SceneObject> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 48;
  bool dragging_ = false;
  Vector2 velocity_;
  Vector2 reported_{-1, -1};
  LayoutStamp measured_;  // when reported_ was measured
};

}  // namespace tx
