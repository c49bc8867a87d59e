#pragma once
// A popup over the shared screen dimmer: showing it dims the screen with the popup as a
// client, hiding it clears that client. Its close button dismisses it; the automatic
// popups use the state to stay away after a dismissal until their cause has gone.
#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;
class ScreenDimmer;

class ZelmoAbPopup : public Component {
 public:
  enum class PopupState : int { INACTIVE = 0, ACTIVE = 1, DISMISSED = 2 };

  // The popup's visible part.
  Ref<SceneObject> PopupComponent;
  Ref<tx::ScreenDimmer> ScreenDimmer;
  PopupState popupState = PopupState::INACTIVE;

  void Show();
  void Hide();
  void Dismiss();
  [[nodiscard]] bool shown() const;
};

}  // namespace tx
