/*
 * Edits a line of text through a session of the on-screen keyboard. The session pointer is set
 * just while the field is being edited: ActivateInputField stores it together with the text to go
 * back to, Update copies the typed text into the field, and FinishEditing takes it away and
 * reports the end.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Text.h"

namespace tx {

void InputField::SetText(std::string text) {
  text = Filter(text);
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Filter(text);
  Show();
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (text) text->SetRichText(false);
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(engine());
  if (!keyboard.supported()) return;
  original_ = text_;
  session_ = keyboard.Open(text_);
  MarkChanged();  // the caret appears
  Show();
}

void InputField::DeactivateInputField() {
  if (!session_) return;
  session_->Close();
  FinishEditing();
}

void InputField::Update() {
  if (!session_) return;
  SetText(session_->text());
  if (session_ && !session_->visible()) FinishEditing();  // a change handler may have ended it
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// Done takes the text once more, for input since the last Update; a cancel restores the old text,
// which raises onValueChanged if it differs.
void InputField::FinishEditing() {
  // Editing is over before any handler runs, so that one ending it again does nothing.
  const std::shared_ptr<KeyboardSession> session = std::move(session_);
  const KeyboardStatus status = session->status();
  if (status == KeyboardStatus::Done) SetText(session->text());
  MarkChanged();  // the caret goes
  // Needed even when the text stays the same, since the placeholder also depends on the focus.
  Show();
  if (status == KeyboardStatus::Canceled) SetText(original_);
  onEndEdit.Raise(text_);
}

// A decimal field turns "-1.2.3a" into "-1.23", an integer field into "-123". The limit counts
// UTF-8 characters, not bytes: it is tested at a character's first byte only, so none is cut in
// half.
std::string InputField::Filter(const std::string& text) const {
  std::string out;
  bool point = false;
  int characters = 0;
  for (char c : text) {
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (contentType_ != ContentType::Standard) {
      const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
      const bool sign = c == '-' && out.empty();
      const bool decimal = c == '.' && contentType_ == ContentType::DecimalNumber && !point;
      if (!digit && !sign && !decimal) continue;
      point = point || decimal;
    }
    if (!continuation) {
      if (characterLimit_ > 0 && characters == characterLimit_) break;
      ++characters;
    }
    out += c;
  }
  return out;
}

void InputField::Show() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty() && !isFocused());
}

}  // namespace tx
