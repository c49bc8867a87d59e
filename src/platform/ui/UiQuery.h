#pragma once
// Questions about what the UI shows, shared by touch routing, the renderer, scripts and
// tests: walking the canvases in draw order with their clip rectangles, what is visible,
// what is under a screen point, an object's text, and a text dump of the visible UI.
// All rectangles are in screen pixels, y up.
#include <functional>
#include <optional>
#include <string>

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

// One line per visible UI element, in draw order: path, kind, quoted text and whether it
// takes touches, separated by tabs. Kinds: button, toggle:on, toggle:off, input, scroll,
// text, image.
std::string DumpVisibleUi(const Engine& engine);

}  // namespace tx
