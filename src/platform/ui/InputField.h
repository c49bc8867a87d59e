#pragma once
// A one-line text input. A tap opens the on-screen keyboard with the current text; while
// it is open the typed text shows in the field and each change raises onValueChanged.
// When the keyboard is done or loses focus the field keeps the text; when it is cancelled
// the field goes back to the text it had. Either way onEndEdit follows, once.
// The field's label shows the text as typed (no markup); its placeholder shows while
// the text is empty and the field is not being edited. Number fields drop what is not part of a number.
#include <memory>
#include <string>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/ui/Selectable.h"

namespace tx {

class Text;
class KeyboardSession;

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable {
 public:
  InputField() { UpdateOnlyWhenWoken(); }  // follows its keyboard session, which only changes with input
  const std::string& text() const { return text_; }
  // Sets the text (filtered by the content type); raises onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* placeholder);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type) { contentType_ = type; }
  // The most characters the text may hold; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

  bool isFocused() const { return session_ != nullptr; }
  // Opens the keyboard for this field (what a tap does).
  void ActivateInputField();
  // Ends editing as if the keyboard had lost focus.
  void DeactivateInputField();

  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

 protected:
  void OnClick() override { ActivateInputField(); }
  void Update() override;
  void OnDisable() override;

 private:
  [[nodiscard]] std::string Filter(const std::string& text) const;
  void Show();
  void FinishEditing();

  std::string text_;
  std::string original_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  std::shared_ptr<KeyboardSession> session_;
};

}  // namespace tx
