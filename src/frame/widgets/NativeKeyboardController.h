#pragma once
// Asks the user for one line of text on the on-screen keyboard. Enabling the component
// opens the keyboard with DefaultText; when the keyboard is closed the component raises
// OnFinished once — with the typed text when the user confirmed, with none when the user
// cancelled or the keyboard lost its focus — and disables itself.
//
// Disabling it while the keyboard is still open closes the keyboard without an answer.
#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tx {

class KeyboardSession;

class NativeKeyboardController : public Component {
 public:
  NativeKeyboardController() { UpdateOnlyWhenWoken(); }  // the keyboard only ends with input
  Event<std::optional<std::string>> OnFinished;
  std::string DefaultText;
  // The open keyboard session, null while none is open.
  std::shared_ptr<KeyboardSession> keyboard;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace tx
