/*
 * Holds a keyboard session from enabling until Update finds it no longer visible, then reports the
 * answer and switches itself off.
 */
#include "frame/widgets/NativeKeyboardController.h"

#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"

namespace tx {

void NativeKeyboardController::OnEnable() {
  OnScreenKeyboard& service = OnScreenKeyboard::Of(engine());
  if (service.supported()) keyboard = service.Open(DefaultText);
}

void NativeKeyboardController::Update() {
  if (!keyboard || keyboard->visible()) return;
  // Taking the session out of the member first means that the disabling below finds no keyboard
  // left to close.
  const std::shared_ptr<KeyboardSession> ended = std::move(keyboard);
  keyboard.reset();
  std::optional<std::string> answer;
  if (ended->status() == KeyboardStatus::Done) answer = ended->text();
  OnFinished.Raise(answer);
  SetEnabled(false);
}

void NativeKeyboardController::OnDisable() {
  if (keyboard) keyboard->Close();
  keyboard.reset();
}

}  // namespace tx
