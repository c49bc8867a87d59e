/*
 * Keeps a control's pressed and interactable state and shows it by tinting graphics. Changes of
 * state are stored first, then RefreshTint works out the tints afresh from them. Presses and
 * clicks pass through IsInteractable.
 */
#include "platform/ui/Selectable.h"

#include "platform/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace tx {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

Graphic* Selectable::targetGraphic() const {
  // Tells a target that was never set, which falls back to the object's own graphic, from one set
  // to null, which leaves nothing to tint.
  return targetSet_ ? target_.get() : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Looked up before target_ changes; otherwise the old graphic would keep this control's last
  // tint.
  if (Graphic* old = targetGraphic()) old->SetTint(Color::White());
  target_ = graphic;
  targetSet_ = true;
  RefreshTint();
}

void Selectable::SetColors(ColorTint colors) {
  colors_ = colors;
  RefreshTint();
}

void Selectable::SetPressed(bool pressed) {
  pressed_ = pressed && IsInteractable();
  RefreshTint();
}

void Selectable::Click() {
  if (IsInteractable()) OnClick();
}

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!interactable_) g->SetTint(colors_.disabled);
  else if (pressed_) g->SetTint(colors_.pressed);
  else g->SetTint(colors_.normal);
  // A disabled control's caption and icon fade with its face, so it reads as disabled.
  const Color content = interactable_ ? Color::White() : Color::White().WithAlpha(kDisabledContentAlpha);
  for (Graphic* c : sceneObject().GetComponentsInChildren<Graphic>(true))
    if (c != g && &c->sceneObject() != &sceneObject() && !c->sceneObject().GetComponent<Selectable>())
      c->SetTint(content);
}

}  // namespace tx
