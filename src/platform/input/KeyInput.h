#pragma once
// The keys of the current frame, as the UI reads them: the front end (window, tests) queues
// the keys of a physical keyboard as they come; a frame sees those typed before it, but only
// once the touches queued before them have been seen, so that keys typed right after a tap
// on a field reach the field the tap opened.
//
// Like the touches, the list is built lazily the first time it is read in a frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tx {

class Engine;

enum class KeyCode {
  Character,  // text holds what it types
  Return,     // the main keyboard's Return and the keypad's Enter
  Escape,
  Space,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Tab,
  SelectAll,
  Copy,
  Cut,
  Paste,  // text holds the clipboard's text
};

struct KeyPress {
  KeyCode code = KeyCode::Character;
  std::string text;
  bool shift = false;
  bool alt = false;
};

class KeyInput {
 public:
  explicit KeyInput(Engine& engine) : engine_(engine) {}
  // The engine's key service, created on first use.
  static KeyInput& Of(Engine& engine);

  // --- the front end's side
  void Press(KeyPress key);
  // Where copied or cut text goes (the system clipboard); none: it goes nowhere.
  void SetClipboardWriter(std::function<void(const std::string&)> writer) { clipboard_ = std::move(writer); }
  void WriteClipboard(const std::string& text) const {
    if (clipboard_) clipboard_(text);
  }

  // --- the UI's side: this frame's keys
  const std::vector<KeyPress>& keys();
  // Keys queued that no frame has seen yet.
  bool pending() const { return !queued_.empty(); }

 private:
  struct Queued {
    KeyPress key;
    std::uint64_t afterTouchBatch;  // the touch batches queued before it
  };
  void Roll();

  Engine& engine_;
  std::deque<Queued> queued_;
  std::vector<KeyPress> current_;
  std::uint64_t builtFrame_ = UINT64_MAX;
  std::function<void(const std::string&)> clipboard_;
};

}  // namespace tx
