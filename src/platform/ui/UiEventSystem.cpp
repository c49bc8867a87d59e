#include "platform/ui/UiEventSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/TextExtents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiQuery.h"

namespace tx {

UiEventSystem& UiEventSystem::Of(Engine& engine) {
  if (auto* system = engine.services().Get<UiEventSystem>()) return *system;
  return *engine.services().Own<UiEventSystem>(std::make_unique<UiEventSystem>(engine));
}

void UiEventSystem::Process() {
  const std::uint64_t frame = engine_.time().frameCount();
  if (frame == processedFrame_) return;
  processedFrame_ = frame;
  TouchInput& input = TouchInput::Of(engine_);
  // Handlers may change the scene (and the touch list is rebuilt only next frame).
  const std::vector<Touch> touches = input.touches();
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      Began(touch);
      continue;
    }
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
    if (it == pointers_.end()) continue;
    if (touch.phase == TouchPhase::Moved) Moved(*it, touch);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      Pointer pointer = *it;
      pointers_.erase(it);
      Ended(pointer, touch, touch.phase == TouchPhase::Canceled);
    }
  }
  const std::vector<WheelTurn> wheel = input.wheelTurns();
  for (const WheelTurn& turn : wheel)
    if (PanelPartAt(turn.position) == PanelPart::None)
      if (ScrollRect* scroll = HitTest(engine_, turn.position).scroll) scroll->Wheel(turn.delta);
  KeyInput& keys = KeyInput::Of(engine_);
  const std::vector<KeyPress> typed = keys.keys();
  for (const KeyPress& key : typed) Key(key);
}

void UiEventSystem::Key(const KeyPress& key) {
  auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  if (key.code == KeyCode::Tab) {
    if (keyboard && keyboard->active()) (void)keyboard->Submit();
    FocusNextField(key.shift);
    return;
  }
  if (keyboard && keyboard->active()) {
    EditText(*keyboard, key);
    return;
  }
  switch (key.code) {
    case KeyCode::Escape: PressTopmost(key_role::kCancel); break;
    case KeyCode::Return:
    case KeyCode::Space: PressTopmost(key_role::kDefault); break;
    case KeyCode::Backspace: PressTopmost(key_role::kBack); break;
    case KeyCode::Left:
      if (key.alt) PressTopmost(key_role::kBack);
      break;
    default: break;
  }
}

std::vector<Selectable*> UiEventSystem::ControlsInReach() const {
  // A control in reach is one a tap at its centre would land on: nothing covers it.
  std::vector<Selectable*> found;
  const auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  const std::optional<Rect> panel =
      keyboard && keyboard->active() ? std::optional(LayoutKeyboardPanel(ScreenSizeOf(engine_), *keyboard).panel)
                                     : std::nullopt;
  VisitUi(engine_, [&](SceneObject& object, const Rect&) {
    auto* control = object.GetComponent<Selectable>();
    if (!control || !control->IsInteractable()) return;
    const std::optional<Rect> r = VisibleRect(object);
    if (!r) return;
    const Vector2 centre{r->x + r->width / 2, r->y + r->height / 2};
    if (panel && panel->Contains(centre)) return;
    if (HitTest(engine_, centre).selectable == control) found.push_back(control);
  });
  return found;
}

void UiEventSystem::PressTopmost(unsigned role) {
  std::vector<Selectable*> candidates;
  for (Selectable* control : ControlsInReach())
    if (control->keyRoles() & role) candidates.push_back(control);
  if (candidates.empty()) return;
  // Two main actions side by side (a question of two equal answers): the key picks neither.
  if (role == key_role::kDefault && candidates.size() > 1) return;
  candidates.back()->Click();
}

void UiEventSystem::FocusNextField(bool backwards) {
  std::vector<InputField*> fields;
  for (Selectable* control : ControlsInReach())
    if (auto* field = dynamic_cast<InputField*>(control)) fields.push_back(field);
  if (fields.empty()) return;
  if (backwards) std::reverse(fields.begin(), fields.end());
  auto focused = std::find_if(fields.begin(), fields.end(), [](const InputField* f) { return f->isFocused(); });
  if (focused == fields.end()) focused = std::find(fields.begin(), fields.end(), lastFocused_.get());
  InputField* next = focused == fields.end() || focused + 1 == fields.end() ? fields.front() : *(focused + 1);
  lastFocused_ = next;
  next->ActivateInputField();
}

void UiEventSystem::EditText(OnScreenKeyboard& keyboard, const KeyPress& key) {
  const KeyInput& keys = KeyInput::Of(engine_);
  switch (key.code) {
    case KeyCode::Character:
    case KeyCode::Paste: (void)keyboard.Insert(key.text); break;
    case KeyCode::Space: (void)keyboard.Insert(" "); break;
    case KeyCode::Return: (void)keyboard.Submit(); break;
    case KeyCode::Escape: (void)keyboard.Cancel(); break;
    case KeyCode::Backspace: (void)keyboard.Backspace(); break;
    case KeyCode::Delete: (void)keyboard.Delete(); break;
    case KeyCode::Left: (void)keyboard.MoveCaret(CaretMove::Left, key.shift); break;
    case KeyCode::Right: (void)keyboard.MoveCaret(CaretMove::Right, key.shift); break;
    case KeyCode::Home: (void)keyboard.MoveCaret(CaretMove::Home, key.shift); break;
    case KeyCode::End: (void)keyboard.MoveCaret(CaretMove::End, key.shift); break;
    case KeyCode::SelectAll: (void)keyboard.SelectAll(); break;
    case KeyCode::Copy: keys.WriteClipboard(keyboard.active()->selectedText()); break;
    case KeyCode::Cut:
      keys.WriteClipboard(keyboard.active()->selectedText());
      (void)keyboard.Delete();
      break;
    case KeyCode::Tab: break;
  }
}

UiEventSystem::PanelPart UiEventSystem::PanelPartAt(Vector2 point, int* key) const {
  const auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  if (!keyboard || !keyboard->active()) return PanelPart::None;
  const KeyboardPanelLayout l = LayoutKeyboardPanel(ScreenSizeOf(engine_), *keyboard);
  if (!l.panel.Contains(point)) return PanelPart::None;
  if (l.done.Contains(point)) return PanelPart::Done;
  if (l.cancel.Contains(point)) return PanelPart::Cancel;
  for (std::size_t i = 0; i < l.keys.size(); ++i)
    if (l.keys[i].rect.Contains(point)) {
      // Written for grid keys alone, so the caller's -1 stands for the other parts and Ended can
      // compare both values.
      if (key) *key = static_cast<int>(i);
      return PanelPart::Key;
    }
  return l.field.Contains(point) ? PanelPart::Field : PanelPart::None;
}

void UiEventSystem::TypeKey(const KeyboardKey& key) {
  auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  if (!keyboard) return;
  switch (key.kind) {
    case KeyboardKey::Kind::Character: (void)keyboard->TypeKey(key.label); break;
    case KeyboardKey::Kind::Space: (void)keyboard->Insert(" "); break;
    case KeyboardKey::Kind::Shift: (void)keyboard->ToggleShift(); break;
    case KeyboardKey::Kind::Backspace: (void)keyboard->Backspace(); break;
    case KeyboardKey::Kind::Left: (void)keyboard->MoveCaret(CaretMove::Left); break;
    case KeyboardKey::Kind::Right: (void)keyboard->MoveCaret(CaretMove::Right); break;
  }
}

void UiEventSystem::PlaceCaretAt(Vector2 point) {
  auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  const auto* extents = engine_.services().Get<TextExtents>();
  const KeyboardSession* session = keyboard ? keyboard->active() : nullptr;
  // Without an open session or a means to measure text, the caret stays where it is.
  if (!session || !extents) return;
  const KeyboardPanelLayout l = LayoutKeyboardPanel(ScreenSizeOf(engine_), *keyboard);
  const auto width = [&](std::string_view text) { return extents->LineWidth(text, kFieldTextSize, l.scale); };
  (void)keyboard->PlaceCaret(KeyboardFieldOffsetAt(l, *session, point.x, width));
}

void UiEventSystem::Began(const Touch& touch) {
  // Keeps at most one Pointer per finger, which the lookup in Process relies on.
  std::erase_if(pointers_, [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
  Pointer p;
  p.fingerId = touch.fingerId;
  p.start = p.last = touch.position;
  p.panel = PanelPartAt(touch.position, &p.key);
  // The caret moves as soon as the finger lands; the keys, Done and Cancel wait for the lift.
  if (p.panel == PanelPart::Field) PlaceCaretAt(touch.position);
  if (p.panel == PanelPart::None) {
    if (auto* keyboard = engine_.services().Get<OnScreenKeyboard>()) keyboard->DropFocus();
    const UiHit hit = HitTest(engine_, touch.position);
    // A control that is not interactable is not remembered, so the lift cannot click it, but the
    // scroll view around it can still be dragged.
    if (hit.selectable && hit.selectable->IsInteractable()) {
      p.pressed = hit.selectable;
      hit.selectable->SetPressed(true);
    }
    p.scroll = hit.scroll;
  }
  pointers_.push_back(p);
}

void UiEventSystem::Moved(Pointer& p, const Touch& touch) {
  const Vector2 delta = touch.position - p.last;
  p.last = touch.position;
  ScrollRect* scroll = p.scroll.get();
  if (!scroll) return;
  if (p.dragging) {
    scroll->Drag(delta);
    return;
  }
  // The threshold follows the canvas scale: at scale 2 the finger must travel more than 20 pixels.
  const float threshold = kDragThreshold * Canvas::ScaleFor(ScreenSizeOf(engine_));
  if ((touch.position - p.start).Length() <= threshold) return;
  p.dragging = true;
  if (Selectable* s = p.pressed.get()) s->SetPressed(false);
  // The press is given up for good, so the lift clicks nothing even if the finger comes back to
  // the control.
  p.pressed.reset();
  scroll->BeginDrag();
  // The first drag hands over the whole travel since the touch began, so the content catches up
  // with the finger; later moves add only their own delta.
  scroll->Drag(touch.position - p.start);
}

void UiEventSystem::Ended(Pointer& p, const Touch& touch, bool canceled) {
  if (p.panel != PanelPart::None) {
    auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
    int key = -1;
    // The lift must be on the part, and for the grid on the key, where the finger landed: sliding
    // from key 3 to key 4 types nothing.
    if (!keyboard || canceled || PanelPartAt(touch.position, &key) != p.panel || key != p.key) return;
    if (p.panel == PanelPart::Key)
      TypeKey(LayoutKeyboardPanel(ScreenSizeOf(engine_), *keyboard).keys[static_cast<std::size_t>(key)]);
    if (p.panel == PanelPart::Done) (void)keyboard->Submit();
    if (p.panel == PanelPart::Cancel) (void)keyboard->Cancel();
    return;
  }
  if (ScrollRect* scroll = p.scroll.get(); scroll && p.dragging) {
    // The finger may have moved since the last Moved, so the rest is applied here. A canceled drag
    // skips this but still ends, to match its BeginDrag.
    if (!canceled) scroll->Drag(touch.position - p.last);
    scroll->EndDrag();
  }
  Selectable* pressed = p.pressed.get();
  if (!pressed) return;
  pressed->SetPressed(false);
  // Only the place of the lift counts, so a finger that slid off the control and back still
  // clicks, unless it became a drag.
  if (!canceled && HitTest(engine_, touch.position).selectable == pressed) pressed->Click();
}

}  // namespace tx
