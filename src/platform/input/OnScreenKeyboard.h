#pragma once
// The on-screen keyboard: a widget opens it with a text and then polls its session each
// frame until the session reports done (with the typed text), cancelled or lost focus.
// At most one session is visible; opening another takes the focus from the old one.
// The front end (window keys, the keyboard panel, scripts) types into the visible session.
//
// Sessions are shared between the keyboard and the widget that opened them; a session
// that has ended keeps its final status and text for as long as its opener holds it.
// The keyboard is drawn over the scene, so every change marks the engine's scene as changed.
#include <memory>
#include <string>
#include <string_view>

namespace tx {

class Engine;

enum class KeyboardStatus { Visible, Done, Canceled, LostFocus };

class KeyboardSession {
 public:
  explicit KeyboardSession(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  KeyboardStatus status() const { return status_; }
  bool visible() const { return status_ == KeyboardStatus::Visible; }
  // The opener no longer wants input: a visible session loses its focus.
  void Close() { End(KeyboardStatus::LostFocus); }

 private:
  friend class OnScreenKeyboard;
  void End(KeyboardStatus status) {
    if (status_ == KeyboardStatus::Visible) status_ = status;
  }

  std::string text_;
  KeyboardStatus status_ = KeyboardStatus::Visible;
};

class OnScreenKeyboard {
 public:
  // The engine whose scene the keyboard is drawn over; none in tests of the keyboard alone.
  explicit OnScreenKeyboard(Engine* engine = nullptr) : engine_(engine) {}

  // The engine's keyboard service, created on first use.
  static OnScreenKeyboard& Of(Engine& engine);

  // Whether this device offers a touch keyboard at all; widgets check it before opening.
  bool supported() const { return supported_; }
  void SetSupported(bool supported) { supported_ = supported; }

  // Opens a single-line keyboard with the text; a visible session loses its focus.
  std::shared_ptr<KeyboardSession> Open(std::string text);
  // The visible session, or null.
  KeyboardSession* active() const;

  // --- typing into the visible session; each returns false when none is visible.
  bool Insert(std::string_view utf8);
  // Removes the last character (a whole UTF-8 sequence).
  bool Backspace();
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
};

}  // namespace tx
