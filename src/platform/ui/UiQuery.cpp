#include "platform/ui/UiQuery.h"

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextExtents.h"
#include "platform/ui/Toggle.h"

namespace tx {
namespace {

bool HasArea(const Rect& r) { return r.width > 0 && r.height > 0; }

Rect ScreenRect(const Canvas& canvas) {
  const Vector2 s = canvas.screenSize();
  return {0, 0, s.x, s.y};
}

Rect ClipForChildren(const SceneObject& object, const Rect& clip) {
  const RectMask* mask = object.GetComponent<RectMask>();
  return mask && mask->enabled() ? clip.Intersect(object.transform().worldRect()) : clip;
}

void Visit(SceneObject& object, const Rect& clip,
           const std::function<void(SceneObject&, const Rect&)>& visitor) {
  // Leaving here drops the whole subtree, which is right for an empty clip too, as clips only
  // shrink on the way down.
  if (!object.activeSelf() || object.destroyPending() || !HasArea(clip)) return;
  visitor(object, clip);
  const Rect inner = ClipForChildren(object, clip);
  // The visitor may add children; only the ones present now are walked.
  const std::size_t count = object.childCount();
  // The current count is tested as well, because the visitor may remove children.
  for (std::size_t i = 0; i < count && i < object.childCount(); ++i) Visit(*object.child(i), inner, visitor);
}

// Alpha plays no part here, unlike in ShowsSomething: a fully transparent graphic that is a
// raycast target still stops touches.
bool CatchesTouches(const SceneObject& o) {
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled() && g->raycastTarget()) return true;
  if (const Selectable* s = o.GetComponent<Selectable>(); s && s->enabled()) return true;
  if (const ScrollRect* s = o.GetComponent<ScrollRect>(); s && s->enabled()) return true;
  return false;
}

// Looks at the object itself first and then upwards, passing over disabled components, so a touch
// on a button's caption finds the button.
template <class T>
T* EnabledInParent(SceneObject* o) {
  for (; o; o = o->parent())
    if (T* t = o->GetComponent<T>(); t && t->enabled()) return t;
  return nullptr;
}

// Whether the object draws something or takes touches; a hidden (alpha 0 or disabled)
// graphic alone does not count.
bool ShowsSomething(const SceneObject& o) {
  if (const Selectable* s = o.GetComponent<Selectable>(); s && s->enabled()) return true;
  if (const ScrollRect* s = o.GetComponent<ScrollRect>(); s && s->enabled()) return true;
  for (const Graphic* g : o.GetComponents<Graphic>())
    if (g->enabled() && g->drawColor().a > 0.001f) return true;
  return false;
}

// The order settles objects with several components: a control that also has an Image is listed as
// the control, and input fields and toggles are tested before the general Selectable. An empty
// result keeps the object out of the dump.
std::string KindOf(const SceneObject& o) {
  if (o.GetComponent<InputField>()) return "input";
  if (const Toggle* t = o.GetComponent<Toggle>()) return t->isOn() ? "toggle:on" : "toggle:off";
  if (o.GetComponent<Selectable>()) return "button";
  if (o.GetComponent<ScrollRect>()) return "scroll";
  if (o.GetComponent<Text>()) return "text";
  if (o.GetComponent<Image>()) return "image";
  return {};
}

// Searches depth first, so all that lies below one child comes before the next child. An inactive
// child hides its subtree, while a disabled Text is passed over but its children are still
// searched.
const Text* FirstLabelBelow(const SceneObject& o) {
  for (const auto& child : o.children()) {
    if (!child->activeSelf()) continue;
    if (const Text* t = child->GetComponent<Text>(); t && t->enabled()) return t;
    if (const Text* t = FirstLabelBelow(*child)) return t;
  }
  return nullptr;
}

// Escapes newlines and tabs as well as quotes, since a raw one would break the dump's lines and
// fields.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out + "\"";
}

}  // namespace

void VisitUi(const Engine& engine, const std::function<void(SceneObject&, const Rect&)>& visitor) {
  for (Canvas* canvas : Canvas::InDrawOrder(engine)) Visit(canvas->sceneObject(), ScreenRect(*canvas), visitor);
}

std::optional<Rect> VisibleRect(const SceneObject& object) {
  if (!object.activeInHierarchy() || object.destroyPending()) return std::nullopt;
  const Canvas* canvas = nullptr;
  // Does not stop at the first canvas, so with nested canvases the outermost one counts.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) canvas = c;
  if (!canvas || !canvas->isActiveAndEnabled()) return std::nullopt;
  Rect clip = ScreenRect(*canvas);
  // Starts at the parent, because an object's own mask clips its children and not itself.
  for (const SceneObject* o = object.parent(); o; o = o->parent()) clip = ClipForChildren(*o, clip);
  const Rect visible = clip.Intersect(object.transform().worldRect());
  if (!HasArea(visible)) return std::nullopt;
  return visible;
}

std::optional<Rect> DrawingClipOf(const SceneObject& object) {
  const Canvas* canvas = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const Canvas* c = o->GetComponent<Canvas>()) canvas = c;
  if (!canvas) return std::nullopt;
  // An empty rectangle and not none: none means unbounded, and would let the content of a hidden
  // canvas be drawn.
  if (!canvas->isActiveAndEnabled()) return Rect{};
  const Rect screen = ScreenRect(*canvas);
  Rect clip = screen;
  for (const SceneObject* o = object.parent(); o; o = o->parent()) clip = ClipForChildren(*o, clip);
  // A mask that cuts nothing off the screen gives the same answer as no mask.
  if (clip == screen) return std::nullopt;
  return clip;
}

UiHit HitTest(const Engine& engine, Vector2 point) {
  struct Candidate {
    SceneObject* object;
    Rect clip;
  };
  std::vector<Candidate> drawn;
  VisitUi(engine, [&](SceneObject& o, const Rect& clip) {
    if (clip.Contains(point) && CatchesTouches(o)) drawn.push_back({&o, clip});
  });
  UiHit hit;
  // The last object drawn is on top, so the search runs backwards and ends at the first hit, even
  // one without a control: a plain image that catches touches shields the button beneath it.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if (!it->object->transform().worldRect().Contains(point)) continue;
    hit.object = it->object;
    hit.selectable = EnabledInParent<Selectable>(it->object);
    hit.scroll = EnabledInParent<ScrollRect>(it->object);
    break;
  }
  return hit;
}

std::string TextOf(const SceneObject& object) {
  // An input field answers even when it is empty, so a label below it is not returned in its
  // place.
  if (const InputField* f = object.GetComponent<InputField>()) return f->text();
  if (const Text* t = object.GetComponent<Text>()) return t->plainText();
  if (object.GetComponent<Selectable>())
    if (const Text* t = FirstLabelBelow(object)) return t->plainText();
  return {};
}

std::vector<UiBox> VisibleBoxes(const Engine& engine) {
  const TextExtents* extents = engine.services().Get<TextExtents>();
  std::vector<UiBox> boxes;
  VisitUi(engine, [&](SceneObject& o, const Rect& clip) {
    std::string kind = KindOf(o);
    if (kind.empty() || !ShowsSomething(o)) return;
    const Rect own = o.transform().worldRect();
    Rect visible = clip.Intersect(own);
    if (!HasArea(visible)) return;
    UiBox box{&o, std::move(kind), visible, {}, clip, false};
    // A label is measured by its glyphs, so a short text in a wide row gets a narrow box, and one
    // whose glyphs are all clipped away is left out. A Text on a control's own object keeps the
    // control's rectangle.
    if (const Text* text = o.GetComponent<Text>(); text && text->enabled() && !o.GetComponent<Selectable>()) {
      box.isText = true;
      const float scale = o.transform().lossyScale().y;
      box.glyphs = extents ? extents->Drawn(*text, own, scale) : own;
      box.visible = clip.Intersect(box.glyphs);
      if (!HasArea(box.visible)) return;
    }
    boxes.push_back(std::move(box));
  });
  return boxes;
}

namespace {

// One line of the dump: path, kind, text, whether it takes a press, and its rectangle.
std::string DumpLine(const std::string& path, const std::string& kind, const std::string& text, bool interactable,
                     const Rect* r) {
  std::string line = path;
  line += '\t';
  line += kind;
  line += '\t';
  line += Quote(text);
  line += '\t';
  line += interactable ? "interactable" : "-";
  if (r) {
    const long x0 = std::lround(r->x), y0 = std::lround(r->y);
    line += '\t';
    line += std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(std::lround(r->x + r->width) - x0) +
            " " + std::to_string(std::lround(r->y + r->height) - y0);
  }
  line += '\n';
  return line;
}

// The keyboard's panel, drawn over the canvases while a session shows it: Keyboard/{Prompt,
// Field, CancelButton, DoneButton, Keys/<key>}.
std::string DumpKeyboard(const Engine& engine, bool rects) {
  const auto* keyboard = engine.services().Get<OnScreenKeyboard>();
  const KeyboardSession* session = keyboard ? keyboard->active() : nullptr;
  if (!session) return {};
  const KeyboardPanelLayout l = LayoutKeyboardPanel(ScreenSizeOf(engine), *keyboard);
  const auto at = [rects](const Rect& r) { return rects ? &r : nullptr; };
  std::string out = DumpLine("Keyboard", "image", "", false, at(l.panel));
  if (l.prompt.width > 0) out += DumpLine("Keyboard/Prompt", "text", keyboard->prompt(), false, at(l.prompt));
  out += DumpLine("Keyboard/Field", "input", session->text(), true, at(l.field));
  out += DumpLine("Keyboard/CancelButton", "button", "Cancel", true, at(l.cancel));
  out += DumpLine("Keyboard/DoneButton", "button", "Done", true, at(l.done));
  for (const KeyboardKey& key : l.keys) {
    using Kind = KeyboardKey::Kind;
    const std::string name = key.kind == Kind::Character ? key.label
                             : key.kind == Kind::Shift     ? "Shift"
                             : key.kind == Kind::Backspace ? "Backspace"
                             : key.kind == Kind::Left      ? "Left"
                             : key.kind == Kind::Right     ? "Right"
                                                           : "Space";
    out += DumpLine("Keyboard/Keys/" + name, "button", key.label, true, at(key.rect));
  }
  return out;
}

}  // namespace

std::string DumpVisibleUi(const Engine& engine, bool rects) {
  std::string out;
  for (const UiBox& box : VisibleBoxes(engine)) {
    const SceneObject& o = *box.object;
    const Selectable* s = o.GetComponent<Selectable>();
    out += DumpLine(o.Path(), box.kind, TextOf(o), s && s->IsInteractable(), rects ? &box.visible : nullptr);
  }
  out += DumpKeyboard(engine, rects);
  return rects ? out + "\n" : out;
}

}  // namespace tx
