#pragma once
// The one question the app asks before it does what cannot be undone (deleting measurements):
// a card over the dimmer, in the look of the other popups, with the question, what it
// means, a cancel and a confirming button. Each Ask shows it; one answer closes it, and only
// the confirming one runs what was asked about.
//
// Paths: Overlay/ConfirmPopup/Card/{Icon, Title, Message, CancelButton, ConfirmButton}.
#include <functional>
#include <string>

#include "frame/widgets/ZelmoAbPopup.h"
#include "platform/Object.h"

namespace tx {

class Text;
struct MainScene;

class ConfirmPopup : public ZelmoAbPopup {
 public:
  Ref<Text> Title, Message, ConfirmCaption;

  void Ask(const std::string& title, const std::string& message, const std::string& confirm,
           std::function<void()> onConfirm);
  void Confirm();
  void Cancel();

 private:
  std::function<void()> pending_;
};

// Builds the popup on the scene's overlay, hidden.
ConfirmPopup* BuildConfirmPopup(const MainScene& scene);

// The popup's Ask as a function, for those that take a question (a list's AskFirst).
using AskFunction = std::function<void(const std::string& title, const std::string& message,
                                       const std::string& confirm, std::function<void()> yes)>;
AskFunction AskWith(ConfirmPopup* popup);

}  // namespace tx
