/*
 * Acts as a user's finger and keyboard, one frame at a time. Press makes sure the target can be
 * reached before it sends a touch, and each input that succeeds is followed by a frame so that the
 * engine sees it before the call returns. Time passes through the front end's clock if there is
 * one, and otherwise by ticking the engine here.
 */
#include "platform/ui/UiDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiQuery.h"

namespace tx {

UiResult UiDriver::Press(std::string_view path) {
  const std::string name(path);
  SceneObject* object = engine_.Find(name);
  if (!object) return UiResult::Fail("no active object " + name);
  const std::optional<Rect> visible = VisibleRect(*object);
  if (!visible) return UiResult::Fail(name + " is not visible");
  Selectable* control = object->GetComponent<Selectable>();
  if (!control || !control->IsInteractable()) return UiResult::Fail(name + " is not interactable");
  // The centre of the visible part, not of the whole object: a row 100 wide of which only the left
  // 40 shows is tapped 20 from its left edge.
  const Vector2 centre{visible->x + visible->width / 2, visible->y + visible->height / 2};
  const auto* keyboard = engine_.services().Get<OnScreenKeyboard>();
  if (keyboard && keyboard->active() && LayoutKeyboardPanel(ScreenSizeOf(engine_), *keyboard).panel.Contains(centre))
    return UiResult::Fail(name + " is covered by the keyboard");
  const UiHit hit = HitTest(engine_, centre);
  if (hit.selectable != control)
    return UiResult::Fail(name + " is covered by " + (hit.object ? hit.object->Path() : std::string("nothing")));
  TouchInput& touches = TouchInput::Of(engine_);
  touches.Press(kFinger, centre);
  Frame();
  touches.Release(kFinger, centre);
  Frame();
  return {};
}

UiResult UiDriver::Type(std::string_view text) {
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(engine_);
  if (!keyboard.SetText(std::string(text)) || !keyboard.Submit()) return UiResult::Fail("no keyboard is open");
  Frame();
  return {};
}

UiResult UiDriver::Cancel() {
  if (!OnScreenKeyboard::Of(engine_).Cancel()) return UiResult::Fail("no keyboard is open");
  Frame();
  return {};
}

void UiDriver::Drag(Vector2 from, Vector2 to, double seconds) {
  TouchInput& touches = TouchInput::Of(engine_);
  // At least one step, so that a drag of no duration still moves: 0.1 s gives 6 steps, 0 s gives
  // 1.
  const int steps = std::max(1, static_cast<int>(std::lround(seconds / kFrame)));
  touches.Press(kFinger, from);
  Frame();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    touches.Move(kFinger, from + (to - from) * t);
    Frame();
  }
  touches.Release(kFinger, to);
  Frame();
}

void UiDriver::Wait(double seconds) {
  if (seconds <= 0) return;
  if (clock_) {
    clock_->Wait(seconds);
    return;
  }
  if (!frameHook_) {
    engine_.Advance(seconds, kFrame);
    return;
  }
  // The last tick is cut to what is left: 0.04 s runs as 1/60, 1/60 and about 0.0067. The small
  // bound keeps a rounding residue from adding a tick.
  for (double left = seconds; left > 1e-12; left -= kFrame) Tick(std::min(kFrame, left));
}

void UiDriver::Frame() {
  if (clock_) clock_->Frame();
  else Tick(kFrame);
}

void UiDriver::Tick(double seconds) {
  if (frameHook_) frameHook_(seconds);
  engine_.Tick(seconds);
}

std::optional<std::string> UiDriver::TextAt(std::string_view path) const {
  const SceneObject* object = engine_.Find(std::string(path));
  if (!object) return std::nullopt;
  return TextOf(*object);
}

std::string UiDriver::Dump(bool rects) const { return DumpVisibleUi(engine_, rects); }

}  // namespace tx
