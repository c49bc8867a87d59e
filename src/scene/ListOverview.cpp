/*
 * Counts a list's live rows for its footer and shows the scroll indicator only while the content
 * is taller than the viewport.
 */
#include "scene/ListOverview.h"

#include "platform/SceneObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace tx {

void ListOverview::LateUpdate() {
  const ScrollRect* view = rows.get();
  SceneObject* content = view ? view->content() : nullptr;
  if (!content) return;
  std::size_t n = 0;
  // Rows waiting to be destroyed are still children, so they are left out here.
  for (const auto& row : content->children()) n += row->activeSelf() && !row->destroyPending() ? 1 : 0;
  if (count) count->SetText(n == 0 ? "" : std::to_string(n) + " " + (n == 1 ? singular : plural));
  const SceneObject* viewport = view->viewport();
  const float shown = viewport ? viewport->transform().size().y : 0;
  // Half a point of tolerance keeps rounding from showing the dots.
  if (indicator) indicator->SetActive(content->transform().size().y > shown + 0.5f);
}

}  // namespace tx
