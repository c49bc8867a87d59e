#include "platform/input/OnScreenKeyboard.h"

#include "platform/Engine.h"

namespace tx {

OnScreenKeyboard& OnScreenKeyboard::Of(Engine& engine) {
  if (auto* keyboard = engine.services().Get<OnScreenKeyboard>()) return *keyboard;
  return *engine.services().Own<OnScreenKeyboard>(std::make_unique<OnScreenKeyboard>(&engine));
}

void OnScreenKeyboard::Changed() const {
  if (engine_) engine_->MarkChanged();
}

std::shared_ptr<KeyboardSession> OnScreenKeyboard::Open(std::string text) {
  Changed();
  if (session_) session_->End(KeyboardStatus::LostFocus);
  session_ = std::make_shared<KeyboardSession>(std::move(text));
  return session_;
}

KeyboardSession* OnScreenKeyboard::active() const {
  return session_ && session_->visible() ? session_.get() : nullptr;
}

bool OnScreenKeyboard::Insert(std::string_view utf8) {
  // Single line: line breaks and other control characters are not typed.
  KeyboardSession* s = active();
  if (!s) return false;
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) s->text_ += c;
  Changed();
  return true;
}

bool OnScreenKeyboard::Backspace() {
  KeyboardSession* s = active();
  if (!s) return false;
  std::string& t = s->text_;
  while (!t.empty()) {
    const unsigned char last = static_cast<unsigned char>(t.back());
    t.pop_back();
    if ((last & 0xC0) != 0x80) break;  // stop after the lead byte of the sequence
  }
  Changed();
  return true;
}

bool OnScreenKeyboard::SetText(std::string text) {
  KeyboardSession* s = active();
  if (!s) return false;
  s->text_.clear();
  return Insert(text);
}

bool OnScreenKeyboard::End(KeyboardStatus status) {
  KeyboardSession* s = active();
  if (!s) return false;
  s->End(status);
  Changed();
  return true;
}

bool OnScreenKeyboard::Submit() { return End(KeyboardStatus::Done); }
bool OnScreenKeyboard::Cancel() { return End(KeyboardStatus::Canceled); }
bool OnScreenKeyboard::DropFocus() { return End(KeyboardStatus::LostFocus); }

}  // namespace tx
