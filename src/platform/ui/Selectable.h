#pragma once
// Base of the controls a touch can act on (button, toggle, text input). A control reacts
// only while interactable, enabled and in an active object; it tints its target graphic
// (by default the graphic on its own object) for the pressed and the disabled look.
// The pointer router presses and clicks it; code can click it the same way.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace tx {

class Graphic;

// What a key of a physical keyboard presses the control for, when it is the topmost one in
// reach with that role (the README lists the keys): bits of Selectable::keyRoles.
namespace key_role {
constexpr unsigned kCancel = 1;   // Escape: closes a popup, drawer or preview without harm
constexpr unsigned kDefault = 2;  // Return, Enter, Space: a dialog's default or the screen's main action
constexpr unsigned kBack = 4;     // Backspace, Alt+Left: back to the screen before
}  // namespace key_role

// How opaque the caption and icon of a disabled control are drawn.
constexpr float kDisabledContentAlpha = 0.4f;

struct ColorTint {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, enabled and in an active object: what a touch needs to act.
  bool IsInteractable() const;

  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ColorTint& colors() const { return colors_; }
  void SetColors(ColorTint colors);

  bool pressed() const { return pressed_; }
  void SetPressed(bool pressed);
  // What a completed tap does; nothing while the control is not interactable.
  void Click();
  unsigned keyRoles() const { return keyRoles_; }
  void SetKeyRoles(unsigned roles) { keyRoles_ = roles; }

 protected:
  virtual void OnClick() {}
  void OnEnable() override { RefreshTint(); }
  void OnDisable() override;

 private:
  void RefreshTint();

  Ref<Graphic> target_;
  bool targetSet_ = false;
  ColorTint colors_;
  bool interactable_ = true;
  bool pressed_ = false;
  unsigned keyRoles_ = 0;
};

}  // namespace tx
