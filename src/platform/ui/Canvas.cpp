/*
 * Fits the root of a UI tree to the screen and keeps it laid out. Update and LateUpdate both
 * compare the screen size and the layout stamp with those of the last layout, and go through
 * ApplyScreenSize only when one differs.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {

Vector2 ScreenSizeOf(const Engine& engine) {
  if (const Screen* s = engine.services().Get<Screen>())
    if (s->width > 0 && s->height > 0) return {static_cast<float>(s->width), static_cast<float>(s->height)};
  return {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
}

float Canvas::ScaleFor(Vector2 pixels) {
  return std::min(pixels.x / kReferenceWidth, pixels.y / kReferenceHeight);
}

// At 2560 x 1080 the scale is min(2, 1.5) = 1.5 and the root about 1707 x 720 units. An empty size
// is ignored, as it would make the scale zero and divide by it.
void Canvas::ApplyScreenSize(Vector2 pixels) {
  if (pixels.x <= 0 || pixels.y <= 0) return;
  screen_ = pixels;
  scale_ = ScaleFor(pixels);
  Transform& t = transform();
  RectLayout& r = t.rect();
  r.pivot = {0, 0};
  r.anchoredPosition = {0, 0};
  t.SetRootSize({pixels.x / scale_, pixels.y / scale_});
  t.SetLocalScale({scale_, scale_, 1});
  UpdateLayouts(sceneObject());
  laidOut_.Take(engine());
}

void Canvas::UpdateLayout() { ApplyScreenSize(ScreenSizeOf(engine())); }

void Canvas::LayOutIfChanged() {
  if (ScreenSizeOf(engine()) == screen_ && !laidOut_.Stale(engine())) return;
  UpdateLayout();
}

void Canvas::Update() {
  // Layout comes first, so that touches meet the current rectangles.
  LayOutIfChanged();
  UiEventSystem::Of(engine()).Process();
}

std::vector<Canvas*> Canvas::InDrawOrder(const Engine& engine) {
  std::vector<Canvas*> result;
  for (const auto& root : engine.roots())
    if (auto* c = root->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) result.push_back(c);
  // Stable, so equal sort orders keep the scene order of their roots.
  std::stable_sort(result.begin(), result.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return result;
}

}  // namespace tx
