/*
 * Switches a popup and its dimming together; Dismiss also records DISMISSED, which neither Show
 * nor Hide resets.
 */
#include "frame/widgets/ZelmoAbPopup.h"

#include "frame/widgets/ScreenDimmer.h"
#include "platform/SceneObject.h"

namespace tx {

void ZelmoAbPopup::Show() {
  if (PopupComponent) PopupComponent->SetActive(true);
  if (ScreenDimmer) ScreenDimmer->Dim(this);
}

void ZelmoAbPopup::Hide() {
  if (ScreenDimmer) ScreenDimmer->Clear(this);
  if (PopupComponent) PopupComponent->SetActive(false);
}

void ZelmoAbPopup::Dismiss() {
  // Set before Hide, so anything that reacts to the hiding already reads DISMISSED.
  popupState = PopupState::DISMISSED;
  Hide();
}

bool ZelmoAbPopup::shown() const { return PopupComponent && PopupComponent->activeSelf(); }

}  // namespace tx
