#pragma once
// The on-screen keyboard: a widget opens it with a text and then polls its session each
// frame until the session reports done (with the typed text), cancelled or lost focus.
// At most one session is visible; opening another takes the focus from the old one.
// The front end (window keys, the keyboard panel, scripts) types into the visible session.
//
// Sessions are shared between the keyboard and the widget that opened them; a session
// that has ended keeps its final status and text for as long as its opener holds it.
// The keyboard is drawn over the scene, so every change marks the engine's scene as changed.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace tx {

class Engine;

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

// Where the caret goes.
enum class CaretMove { Left, Right, Home, End };

// A session's text edits like a desktop text field: a caret and a selection (between the
// anchor and the caret, byte offsets on whole UTF-8 characters). It opens with the whole
// text selected, so that typing replaces the proposed text.
class KeyboardSession {
 public:
  explicit KeyboardSession(std::string text) : text_(std::move(text)), caret_(text_.size()) {}

  const std::string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  std::size_t selectionStart() const { return std::min(anchor_, caret_); }
  std::size_t selectionEnd() const { return std::max(anchor_, caret_); }
  bool hasSelection() const { return anchor_ != caret_; }
  std::string selectedText() const { return text_.substr(selectionStart(), selectionEnd() - selectionStart()); }
  KeyboardStatus status() const { return status_; }
  bool visible() const { return status_ == KeyboardStatus::Visible; }
  // The opener no longer wants input: a visible session loses its focus.
  void Close() { End(KeyboardStatus::LostFocus); }

 private:
  friend class OnScreenKeyboard;
  void End(KeyboardStatus status) {
    if (status_ == KeyboardStatus::Visible) status_ = status;
  }

  // Replaces the selection (if any) with the text and puts the caret after it.
  void ReplaceSelection(std::string_view text);

  std::string text_;
  std::size_t caret_ = 0, anchor_ = 0;
  KeyboardStatus status_ = KeyboardStatus::Visible;
};

class OnScreenKeyboard {
 public:
  // The engine whose scene the keyboard is drawn over; none in tests of the keyboard alone.
  explicit OnScreenKeyboard(Engine* engine = nullptr) : engine_(engine) {}

  // The engine's keyboard service, created on first use.
  static OnScreenKeyboard& Of(Engine& engine);

  // Whether the panel brings its own grid of keys (a touch-only device: no key of a physical
  // keyboard pressed since start, or asked for). On by default.
  bool keyGridShown() const { return keyGrid_; }
  void SetKeyGridShown(bool shown) {
    if (keyGrid_ == shown) return;
    keyGrid_ = shown;
    Changed();
  }
  // A line the panel shows above its keys, such as why a typed name was refused; it stays
  // for the next sessions until it is replaced or cleared.
  const std::string& prompt() const { return prompt_; }
  void SetPrompt(std::string prompt);
  // The grid's shift: the next letter is a capital.
  bool shifted() const { return shift_; }
  bool ToggleShift();
  // What a character key of the grid types now: a capital while shifted. Its caption shows it.
  std::string KeyCharacter(std::string_view character) const;
  // Types a character key of the grid (a capital while shifted, which it ends).
  bool TypeKey(std::string_view character);

  // Whether this device offers a touch keyboard at all; widgets check it before opening.
  bool supported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }

  // Opens a single-line keyboard with the text; a visible session loses its focus.
  std::shared_ptr<KeyboardSession> Open(std::string text);
  // The visible session, or null.
  KeyboardSession* active() const;

  // --- typing into the visible session; each returns false when none is visible.
  // Types at the caret, over the selection.
  bool Insert(std::string_view utf8);
  // Removes the selection, or the whole character before (Backspace) or after (Delete) the caret.
  bool Backspace();
  bool Delete();
  // Moves the caret; with `select` the selection grows from where it was anchored.
  bool MoveCaret(CaretMove move, bool select = false);
  // Puts the caret at a byte offset (moved back to the start of its character).
  bool PlaceCaret(std::size_t offset, bool select = false);
  bool SelectAll();
  // Replaces the whole text; the caret goes to its end.
  bool SetText(std::string text);
  bool Submit();
  bool Cancel();
  bool DropFocus();

 private:
  bool End(KeyboardStatus status);
  void Changed() const;

  Engine* engine_;
  std::shared_ptr<KeyboardSession> session_;
  bool supported_ = true;
  bool keyGrid_ = true;
  std::string prompt_;
  bool shift_ = false;
};

}  // namespace tx
