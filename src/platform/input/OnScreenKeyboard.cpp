/*
 * Applies key presses and caret moves to the text of the one visible session. Each operation first
 * asks active() for that session and returns false without it. Edits are reduced to a selection
 * that ReplaceSelection overwrites, and caret positions are stepped over whole UTF-8 characters,
 * so that a character is not split. Whatever changes the picture ends in Changed(), which marks
 * the engine's scene when there is an engine.
 */
#include "platform/input/OnScreenKeyboard.h"

#include "platform/Engine.h"

namespace tx {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Offsets past the end are clamped to the end, which is itself a valid caret place. Inside a
// character the offset steps back: in a text of one two-byte character, 1 becomes 0.
std::size_t CharacterStart(const std::string& t, std::size_t at) {
  at = std::min(at, t.size());
  while (at > 0 && at < t.size() && IsContinuation(t[at])) --at;
  return at;
}

std::size_t PreviousCharacter(const std::string& t, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(t[at])) --at;
  return at;
}

std::size_t NextCharacter(const std::string& t, std::size_t at) {
  if (at >= t.size()) return t.size();
  ++at;
  while (at < t.size() && IsContinuation(t[at])) ++at;
  return at;
}

}  // namespace

void KeyboardSession::ReplaceSelection(std::string_view text) {
  // Read before the text changes and kept, because both ends of the selection are derived from the
  // caret and anchor set below. An empty selection makes this an insertion, an empty text a
  // deletion.
  const std::size_t start = selectionStart();
  text_.replace(start, selectionEnd() - start, text);
  caret_ = anchor_ = start + text.size();
}

OnScreenKeyboard& OnScreenKeyboard::Of(Engine& engine) {
  if (auto* keyboard = engine.services().Get<OnScreenKeyboard>()) return *keyboard;
  return *engine.services().Own<OnScreenKeyboard>(std::make_unique<OnScreenKeyboard>(&engine));
}

void OnScreenKeyboard::Changed() const {
  if (engine_) engine_->MarkChanged();
}

std::shared_ptr<KeyboardSession> OnScreenKeyboard::Open(std::string text) {
  Changed();
  // The opener of the old session may still hold it and learns from this status that its input is
  // over. A session that already ended keeps its status.
  if (session_) session_->End(KeyboardStatus::LostFocus);
  session_ = std::make_shared<KeyboardSession>(std::move(text));
  return session_;
}

KeyboardSession* OnScreenKeyboard::active() const {
  // An ended session stays in session_ until the next Open, so the pointer alone does not tell
  // whether typing is possible.
  return session_ && session_->visible() ? session_.get() : nullptr;
}

bool OnScreenKeyboard::Insert(std::string_view utf8) {
  // Single line: line breaks and other control characters are not typed.
  KeyboardSession* s = active();
  if (!s) return false;
  std::string typed;
  // Bytes of multi-byte characters are 0x80 and above and must pass; without the unsigned cast
  // they would compare as negative where char is signed. If nothing remains, the selection is
  // still removed.
  for (char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed += c;
  s->ReplaceSelection(typed);
  Changed();
  return true;
}

bool OnScreenKeyboard::Backspace() {
  KeyboardSession* s = active();
  if (!s) return false;
  // Selects the character before the caret so that the replacement removes it. At offset 0 the
  // selection stays empty and nothing is removed, yet the key counts as handled.
  if (!s->hasSelection()) s->anchor_ = PreviousCharacter(s->text_, s->caret_);
  s->ReplaceSelection({});
  Changed();
  return true;
}

bool OnScreenKeyboard::Delete() {
  KeyboardSession* s = active();
  if (!s) return false;
  if (!s->hasSelection()) s->anchor_ = NextCharacter(s->text_, s->caret_);
  s->ReplaceSelection({});
  Changed();
  return true;
}

bool OnScreenKeyboard::MoveCaret(CaretMove move, bool select) {
  KeyboardSession* s = active();
  if (!s) return false;
  std::size_t to = s->caret_;
  // Without select, Left and Right only drop an existing selection, going to its near edge: with
  // bytes 2 to 5 selected, Left goes to 2 and Right to 5.
  if (!select && s->hasSelection() && (move == CaretMove::Left || move == CaretMove::Right))
    to = move == CaretMove::Left ? s->selectionStart() : s->selectionEnd();  // the selection collapses
  else
    switch (move) {
      case CaretMove::Left: to = PreviousCharacter(s->text_, to); break;
      case CaretMove::Right: to = NextCharacter(s->text_, to); break;
      case CaretMove::Home: to = 0; break;
      case CaretMove::End: to = s->text_.size(); break;
    }
  return PlaceCaret(to, select);
}

bool OnScreenKeyboard::PlaceCaret(std::size_t offset, bool select) {
  KeyboardSession* s = active();
  if (!s) return false;
  s->caret_ = CharacterStart(s->text_, offset);
  // With select the anchor stays behind, and the range between it and the new caret is the
  // selection.
  if (!select) s->anchor_ = s->caret_;
  Changed();
  return true;
}

bool OnScreenKeyboard::SelectAll() {
  KeyboardSession* s = active();
  if (!s) return false;
  s->anchor_ = 0;
  s->caret_ = s->text_.size();
  Changed();
  return true;
}

void OnScreenKeyboard::SetPrompt(std::string prompt) {
  // Setting the same prompt again does not mark the scene as changed. No visible session is needed
  // here.
  if (prompt == prompt_) return;
  prompt_ = std::move(prompt);
  Changed();
}

bool OnScreenKeyboard::ToggleShift() {
  if (!active()) return false;
  shift_ = !shift_;
  Changed();
  return true;
}

std::string OnScreenKeyboard::KeyCharacter(std::string_view character) const {
  std::string typed(character);
  // Only single ASCII letters are raised; digits, signs and multi-byte characters are typed as
  // they are.
  if (shift_ && typed.size() == 1 && typed[0] >= 'a' && typed[0] <= 'z') typed[0] = static_cast<char>(typed[0] - 'a' + 'A');
  return typed;
}

bool OnScreenKeyboard::TypeKey(std::string_view character) {
  if (!Insert(KeyCharacter(character))) return false;
  // Shift ends after any accepted key, a digit included, but survives when no session took the
  // key.
  shift_ = false;
  return true;
}

bool OnScreenKeyboard::SetText(std::string text) {
  // With everything selected, Insert replaces the whole text and filters control characters as it
  // does for typing.
  if (!SelectAll()) return false;
  return Insert(text);
}

bool OnScreenKeyboard::End(KeyboardStatus status) {
  // A session ends once: a second Submit or Cancel finds none visible and returns false.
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
