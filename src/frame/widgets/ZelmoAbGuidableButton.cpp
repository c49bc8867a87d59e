/*
 * Swaps the sprite of the target graphic for each look and uses the scene object for visibility;
 * SetNormal and SetGuided also bring back a hidden button.
 */
#include "frame/widgets/ZelmoAbGuidableButton.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"

namespace tx {

void ZelmoAbGuidableButton::Show(const std::string& picture) {
  // A target graphic that is null or no Image keeps its look.
  if (auto* image = dynamic_cast<Image*>(targetGraphic())) image->SetSprite(picture);
}

void ZelmoAbGuidableButton::SetNormal() {
  sceneObject().SetActive(true);
  Show(NormalImage);
}

void ZelmoAbGuidableButton::SetGuided(bool state) {
  sceneObject().SetActive(true);
  Show(state ? GuidedImage : NormalImage);
}

void ZelmoAbGuidableButton::SetPressed(bool state) { Show(state ? PressedImage : NormalImage); }

void ZelmoAbGuidableButton::SetDisabled(bool state) { sceneObject().SetActive(!state); }

}  // namespace tx
