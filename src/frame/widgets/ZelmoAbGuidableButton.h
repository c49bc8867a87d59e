#pragma once
// A button with a normal, a guided and a pressed look. The guided look is the highlighted
// one that tells the user which button to press next; a disabled button is hidden.
#include <string>

#include "platform/ui/Button.h"

namespace tx {

class ZelmoAbGuidableButton : public Button {
 public:
  // Sprite names of the looks.
  std::string NormalImage;
  std::string GuidedImage;
  std::string PressedImage;

  void SetNormal();
  void SetGuided(bool state);
  // The pressed look, or back to normal; visibility stays.
  void SetPressed(bool state);
  void SetDisabled(bool state);

 private:
  void Show(const std::string& picture);
};

}  // namespace tx
