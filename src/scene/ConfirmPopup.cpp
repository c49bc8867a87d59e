#include "scene/ConfirmPopup.h"

#include "frame/widgets/ScreenDimmer.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {

void ConfirmPopup::Ask(const std::string& title, const std::string& message, const std::string& confirm,
                       std::function<void()> onConfirm) {
  if (Title) Title->SetText(title);
  if (Message) Message->SetText(message);
  if (ConfirmCaption) ConfirmCaption->SetText(confirm);
  // Replaces the action of a question still open, which then never runs.
  pending_ = std::move(onConfirm);
  Show();
}

void ConfirmPopup::Confirm() {
  // The action is taken out and the popup hidden before it runs, so an action that asks a further
  // question does not have that one cleared or hidden.
  std::function<void()> action = std::move(pending_);
  pending_ = nullptr;
  Hide();
  if (action) action();
}

void ConfirmPopup::Cancel() {
  pending_ = nullptr;
  Hide();
}

AskFunction AskWith(ConfirmPopup* popup) {
  // Holds a Ref, not the bare pointer: when it yields null, the question is dropped and yes does
  // not run.
  return [ref = Ref<ConfirmPopup>(popup)](const std::string& title, const std::string& message,
                                          const std::string& confirm, std::function<void()> yes) {
    if (ConfirmPopup* p = ref.get()) p->Ask(title, message, confirm, std::move(yes));
  };
}

ConfirmPopup* BuildConfirmPopup(const MainScene& scene) {
  SceneObject* holder = CreateUiObject(*scene.overlay, "ConfirmPopup", {});
  holder->transform().Stretch();
  auto* popup = holder->AddComponent<ConfirmPopup>();
  PopupCard card = CreatePopupCard(*holder, "drawer/warning");
  Button* confirm = CreatePrimaryButton(*card.card, "ConfirmButton", card.buttons.FromRight(200), "");
  Button* cancel = CreateQuietButton(*card.card, "CancelButton", card.buttons.FromRight(200), "Cancel");
  cancel->onClick.Add(popup, &ConfirmPopup::Cancel);
  SetKeysOfRiskyQuestion(*confirm, *cancel);
  confirm->onClick.Add(popup, &ConfirmPopup::Confirm);
  popup->Title = card.title;
  popup->Message = card.message;
  popup->ConfirmCaption = CaptionOf(*confirm);
  popup->PopupComponent = card.card;
  popup->ScreenDimmer = scene.dimmer;
  return popup;
}

}  // namespace tx
