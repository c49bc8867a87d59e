#pragma once
// Questions about what the UI shows, shared by touch routing, the renderer, scripts and
// tests: walking the canvases in draw order with their clip rectangles, what is visible,
// what is under a screen point, an object's text, and a text dump of the visible UI.
// All rectangles are in screen pixels, y up.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace tx {

class Engine;
class SceneObject;
class Selectable;
class ScrollRect;

// Calls the visitor for every active object of every active canvas, in draw order
// (canvas by canvas, each object before its children), with the rectangle its drawing is
// clipped to (the screen and every RectMask above it). Objects whose clip is empty and
// their children are skipped.
void VisitUi(const Engine& engine, const std::function<void(SceneObject&, const Rect& clip)>& visitor);

// The part of the object's rectangle that is on screen and not clipped away; none when
// the object is inactive, not on an active canvas, or wholly hidden.
std::optional<Rect> VisibleRect(const SceneObject& object);
// Where whatever is drawn below the object can show: its canvas's screen cut down by the
// masks above it (pixels, y up; empty when its canvas is hidden). None when nothing short
// of the screen bounds it, or it is not on a canvas (a 3-D object).
std::optional<Rect> DrawingClipOf(const SceneObject& object);

struct UiHit {
  SceneObject* object = nullptr;    // the topmost object that catches touches there
  Selectable* selectable = nullptr; // the control it belongs to (it may not be interactable)
  ScrollRect* scroll = nullptr;     // the scroll view it lies in
};
// What a touch at the screen point lands on.
UiHit HitTest(const Engine& engine, Vector2 point);

// The text an object shows: a text input's text, a label's text without markup, or the
// label of a control; empty for anything else.
std::string TextOf(const SceneObject& object);

// A visible UI element as laid out: its rectangle on screen (clipped) and, for a label,
// where its glyphs are drawn (after any shrinking, before clipping; measured by the
// engine's TextExtents, the label's rectangle without one).
struct UiBox {
  SceneObject* object = nullptr;
  std::string kind;    // as in the dump
  Rect visible;        // the part of the element that is on screen
  Rect glyphs;         // labels only: the drawn lines, unclipped
  Rect clip;           // what the drawing is clipped to (screen, scroll views)
  bool isText = false;
};
// The visible elements in draw order, as the dump lists them.
std::vector<UiBox> VisibleBoxes(const Engine& engine);

// One line per visible UI element, in draw order: path, kind, quoted text and whether it
// takes touches, separated by tabs; with `rects`, a fifth field "x y w h", the element's
// visible rectangle in whole screen pixels from the bottom left (for a label its glyphs'
// visible extent). Kinds: button, toggle:on, toggle:off, input, scroll, text, image.
std::string DumpVisibleUi(const Engine& engine, bool rects = false);

}  // namespace tx
