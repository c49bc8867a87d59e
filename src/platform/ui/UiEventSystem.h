#pragma once
// Routes each frame's touches to the UI, once per frame: a touch presses the topmost
// interactable control under it and clicks it when lifted over the same control; a touch
// that moves further than a small threshold inside a scroll view drags the scroll view
// instead (and clicks nothing). Wheel turns scroll the scroll view under the pointer.
// While the on-screen keyboard is visible its panel takes the touches that land on it;
// a touch elsewhere takes the keyboard's focus away and then acts as usual. The keys of the
// frame come after its touches: while the keyboard is visible they edit its text; else
// Escape, Return or Space, Backspace or Alt+Left press the topmost control in reach with
// that key's role (Selectable::keyRoles), and Tab or Shift+Tab move to the next text field.
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace tx {

class Engine;
class InputField;
class OnScreenKeyboard;
class Selectable;
struct KeyboardKey;
struct KeyPress;
class ScrollRect;
struct Touch;

class UiEventSystem {
 public:
  // Touch travel, in canvas units, after which a touch becomes a drag.
  static constexpr float kDragThreshold = 10;

  explicit UiEventSystem(Engine& engine) : engine_(engine) {}
  // The engine's event system, created on first use.
  static UiEventSystem& Of(Engine& engine);

  void Process();

 private:
  enum class PanelPart { None, Field, Cancel, Done, Key };
  // A tap in the keyboard's field puts the caret at the nearest character edge.
  void PlaceCaretAt(Vector2 point);
  struct Pointer {
    int fingerId = 0;
    Vector2 start, last;
    Ref<Selectable> pressed;
    Ref<ScrollRect> scroll;
    bool dragging = false;
    PanelPart panel = PanelPart::None;
    int key = -1;  // the grid key pressed
  };

  void Began(const Touch& touch);
  void Moved(Pointer& pointer, const Touch& touch);
  void Ended(Pointer& pointer, const Touch& touch, bool canceled);
  PanelPart PanelPartAt(Vector2 point, int* key = nullptr) const;
  void TypeKey(const KeyboardKey& key);
  void Key(const KeyPress& key);
  void EditText(OnScreenKeyboard& keyboard, const KeyPress& key);
  // The interactable controls a tap at their centre would reach, in draw order.
  std::vector<Selectable*> ControlsInReach() const;
  void PressTopmost(unsigned role);
  void FocusNextField(bool backwards);

  Engine& engine_;
  std::vector<Pointer> pointers_;
  Ref<InputField> lastFocused_;  // where Tab went last: the next Tab goes on from there
  std::uint64_t processedFrame_ = UINT64_MAX;
};

}  // namespace tx
