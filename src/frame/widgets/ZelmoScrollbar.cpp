/*
 * Listens to a scroll view and turns its vertical position into the index of the one filled dot
 * among the child images.
 */
#include "frame/widgets/ZelmoScrollbar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace tx {

void ZelmoScrollbar::Start() {
  if (scrollRect) scrollRect->onValueChanged.Add(this, &ZelmoScrollbar::OnScrollChanged);
  // previous starts at 0.5, just within half a dot of index 0, so this call fills the first dot.
  OnScrollChanged({1, 1});
}

void ZelmoScrollbar::OnDestroy() {
  if (scrollRect) scrollRect->onValueChanged.Remove(this, &ZelmoScrollbar::OnScrollChanged);
}

void ZelmoScrollbar::OnScrollChanged(Vector2 position) {
  const std::vector<Image*> dots = sceneObject().GetComponentsInChildren<Image>();
  const double n = static_cast<double>(dots.size());
  const double y = position.y;
  // With 5 dots, y = 1 gives 1 + 0 - 1 = 0 and y = 0 gives 0 + 5 - 1 = 4.
  double a = std::nearbyint(y) + (1 - y) * n - 1;  // rounds halves to even
  a = std::max(a, 0.0);
  // Without dots this makes a -1; the n >= 1 test below keeps it from the unsigned cast.
  if (a >= n) a = n - 1;
  if (std::fabs(a - previous) <= 0.5 && n >= 1) {
    const auto filled = static_cast<std::size_t>(a);
    for (std::size_t i = 0; i < dots.size(); ++i) dots[i]->SetSprite(i == filled ? FilledCircle : EmptyCircle);
  }
  // Stored after a skipped jump too, so the next position close by is drawn.
  previous = a;
}

}  // namespace tx
