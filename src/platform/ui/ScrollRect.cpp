#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {
namespace {

// Normalised position along one axis: 0 with the content's low edge at the view's low
// edge, 1 with its high edge at the view's high edge.
float Normalised(float viewMin, float viewSize, float contentMin, float contentSize, float whenFits) {
  const float hidden = contentSize - viewSize;
  if (hidden <= 0.001f) return whenFits;
  return std::clamp((viewMin - contentMin) / hidden, 0.0f, 1.0f);
}

// How far the content may move along one axis from where it is, as [low, high].
void Reach(float viewMin, float viewSize, float contentMin, float contentSize, bool alignHigh,
           float& low, float& high) {
  if (contentSize <= viewSize) {
    // Content that fits sits at the top (or left) edge.
    const float target = alignHigh ? viewMin + viewSize - contentSize : viewMin;
    low = high = target - contentMin;
    return;
  }
  low = viewMin + viewSize - contentSize - contentMin;  // content's high edge at view's high edge
  high = viewMin - contentMin;                          // content's low edge at view's low edge
}

}  // namespace

SceneObject* ScrollRect::viewport() const {
  SceneObject* v = viewport_.get();
  return v ? v : &sceneObject();
}

bool ScrollRect::Measure(Bounds& out) const {
  SceneObject* c = content_.get();
  if (!c) return false;
  UpdateLayouts(*c);
  out.view = viewport()->transform().worldRect();
  out.content = c->transform().worldRect();
  return true;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!Measure(b)) return {0, 1};
  return {Normalised(b.view.x, b.view.width, b.content.x, b.content.width, 0),
          Normalised(b.view.y, b.view.height, b.content.y, b.content.height, 1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  Bounds b;
  if (!Measure(b)) return;
  p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
  const float wantX = b.view.x - p.x * std::max(0.0f, b.content.width - b.view.width);
  const float wantY = b.view.y - p.y * std::max(0.0f, b.content.height - b.view.height);
  MoveContent({horizontal_ ? wantX - b.content.x : 0, vertical_ ? wantY - b.content.y : 0});
  ReportIfMoved();
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
  Bounds b;
  if (!Measure(b)) return {};
  float lowX, highX, lowY, highY;
  Reach(b.view.x, b.view.width, b.content.x, b.content.width, false, lowX, highX);
  Reach(b.view.y, b.view.height, b.content.y, b.content.height, true, lowY, highY);
  const Vector2 applied{horizontal_ ? std::clamp(delta.x, lowX, highX) : 0,
                        vertical_ ? std::clamp(delta.y, lowY, highY) : 0};
  if (applied.x == 0 && applied.y == 0) return applied;
  // Screen pixels to the content's parent units.
  Transform& t = content_->transform();
  Vector3 scale{1, 1, 1};
  if (Transform* parent = t.parent()) scale = parent->lossyScale();
  const Vector2 ap = t.anchoredPosition();
  t.SetAnchoredPosition({ap.x + (scale.x != 0 ? applied.x / scale.x : 0),
                         ap.y + (scale.y != 0 ? applied.y / scale.y : 0)});
  return applied;
}

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::Drag(Vector2 delta) {
  if (!dragging_) return;
  const Vector2 applied = MoveContent(delta);
  const double dt = engine().time().unscaledDeltaTime();
  if (dt > 0) {
    // Smoothed over the last few frames so that a pause before lifting the finger stops it.
    const float k = static_cast<float>(std::min(1.0, dt * 10));
    const Vector2 now = applied * static_cast<float>(1.0 / dt);
    velocity_ = velocity_ + (now - velocity_) * k;
  }
  ReportIfMoved();
}

void ScrollRect::EndDrag() {
  dragging_ = false;
  if (!inertia_) velocity_ = {};
}

void ScrollRect::Wheel(float notches) {
  float scale = 1;
  if (Transform* parent = content_ ? content_->transform().parent() : nullptr) scale = parent->lossyScale().y;
  velocity_ = {};
  MoveContent({0, -notches * scrollSensitivity_ * scale});
  ReportIfMoved();
}

void ScrollRect::Start() { reported_ = normalizedPosition(); }

void ScrollRect::LateUpdate() {
  const bool coasting = !dragging_ && (velocity_.x != 0 || velocity_.y != 0);
  if (coasting) {
    const double dt = engine().time().unscaledDeltaTime();
    velocity_ = velocity_ * static_cast<float>(std::pow(decelerationRate_, dt));
    const Vector2 want = velocity_ * static_cast<float>(dt);
    const Vector2 applied = MoveContent(want);
    // Stop at the end of the content, and once the motion is too slow to see.
    if (std::abs(applied.x - want.x) > 0.01f) velocity_.x = 0;
    if (std::abs(applied.y - want.y) > 0.01f) velocity_.y = 0;
    if (velocity_.Length() < 1.0f) velocity_ = {};
    if (velocity_.x != 0 || velocity_.y != 0) engine().RequestFrame();
  }
  // Still content moves only with its layout.
  if (coasting || dragging_ || measured_.Stale(engine())) ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
  const Vector2 p = normalizedPosition();
  measured_.Take(engine());
  if (std::abs(p.x - reported_.x) < 1e-5f && std::abs(p.y - reported_.y) < 1e-5f) return;
  reported_ = p;
  onValueChanged.Raise(p);
}

}  // namespace tx
