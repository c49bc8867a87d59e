#pragma once
// Checks a screen as laid out, from the boxes of its visible elements (see VisibleBoxes):
// no two labels' glyphs overlap, no label's glyphs are cut by its own rectangle, its
// parent's or the screen's edge, and no icon (a picture drawn from a sprite) lies over a
// label. Labels in a scroll view that is scrolled are only checked against their row, as
// the view is meant to cut them. What lies under a picture that covers the whole screen (a
// page, the dimmer under a popup card) is hidden and left out: a card over a dimmed screen
// is checked on its own, the screen below it without the card. Any program's test can
// call it on its screens:
//
//   EXPECT_EQ(LayoutFaults(engine), "") << "at " << size;
//
// Glyph extents come from the engine's TextExtents (the Qt one in *_qt tests).
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQuery.h"

namespace tx::testing {

namespace layout_check {

// A pixel of slack for rounding to whole pixels.
constexpr float kSlack = 1.0f;

inline bool Overlap(const Rect& a, const Rect& b) {
  const Rect i = a.Intersect(b);
  return i.width > kSlack && i.height > kSlack;
}

inline bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + " " + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + " " + std::to_string(static_cast<int>(r.height)) + ")";
}

inline bool IsIcon(const SceneObject& o) {
  const Image* image = o.GetComponent<Image>();
  return image && image->enabled() && !image->sprite().empty() && image->drawColor().a > 0.001f;
}

// A label below the picture is drawn on it (a caption on a button's face), not covered.
inline bool DrawnOn(const SceneObject& label, const SceneObject& picture) {
  for (const SceneObject* p = label.parent(); p; p = p->parent())
    if (p == &picture) return true;
  return false;
}

// A drawn picture over the whole screen hides everything drawn before it.
inline bool Covers(const UiBox& b, const Rect& whole) {
  if (b.isText) return false;
  const Image* image = b.object->GetComponent<Image>();
  return image && image->enabled() && image->drawColor().a > 0.001f && Inside(whole, b.visible);
}

}  // namespace layout_check

// Every fault found, one per line; empty when the screen holds.
inline std::string LayoutFaults(const Engine& engine) {
  using namespace layout_check;
  const std::vector<UiBox> all = VisibleBoxes(engine);
  const Vector2 screen = ScreenSizeOf(engine);
  const Rect whole{0, 0, screen.x, screen.y};
  auto top = all.begin();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (Covers(*it, whole)) top = it;
  const std::vector<UiBox> boxes(top, all.end());
  std::string faults;
  std::vector<const UiBox*> texts, icons;
  for (const UiBox& b : boxes) {
    if (b.isText) texts.push_back(&b);
    else if (IsIcon(*b.object)) icons.push_back(&b);
  }
  for (const UiBox* t : texts) {
    const SceneObject& o = *t->object;
    const std::string path = o.Path();
    if (!Inside(t->glyphs, o.transform().worldRect()))
      faults += path + " " + Describe(t->glyphs) + " is cut by its own box " + Describe(o.transform().worldRect()) + "\n";
    else if (o.parent() && !Inside(t->glyphs, o.parent()->transform().worldRect()))
      faults += path + " " + Describe(t->glyphs) + " is cut by its parent " +
                Describe(o.parent()->transform().worldRect()) + "\n";
    else if (!Inside(t->glyphs, whole))
      faults += path + " " + Describe(t->glyphs) + " runs off the screen\n";
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (Overlap(texts[i]->visible, texts[j]->visible))
        faults += texts[i]->object->Path() + " " + Describe(texts[i]->visible) + " overlaps " +
                  texts[j]->object->Path() + " " + Describe(texts[j]->visible) + "\n";
  for (const UiBox* icon : icons)
    for (const UiBox* t : texts)
      if (Overlap(icon->visible, t->visible) && !DrawnOn(*t->object, *icon->object))
        faults += icon->object->Path() + " " + Describe(icon->visible) + " covers " + t->object->Path() + " " +
                  Describe(t->visible) + "\n";
  return faults;
}

}  // namespace tx::testing
