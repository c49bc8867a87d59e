#pragma once
// The root of a UI tree. The canvas has a reference size of 1280 x 720 units, the least
// it ever has: it scales so that this size just fits the screen, scale = the smaller of
// screen width / 1280 and screen height / 720, and the side with room to spare gets more
// units (1024 x 768 is 1280 x 960 units, a portrait 768 x 1024 is 1280 x 1707). World
// units are screen pixels (y up).
// Canvases draw in sort order (then scene order), each in hierarchy order; each frame the
// canvas lays out its tree when something moved and has the touches of the frame routed to
// the UI.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/LayoutStamp.h"

namespace tx {

class Engine;

class Canvas : public Component {
 public:
  Canvas() { UpdateOnlyWhenWoken(); }  // lays out and routes touches in the ticks that happen
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  // Screen pixels per canvas unit on a screen of that many pixels.
  static float ScaleFor(Vector2 pixels);

  float scaleFactor() const { return scale_; }
  // The screen the canvas is laid out for, in pixels.
  Vector2 screenSize() const { return screen_; }
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { SetDrawn(sortOrder_, order); }

  // Lays the canvas out for a screen of that many pixels.
  void ApplyScreenSize(Vector2 pixels);
  // Lays the canvas out for the engine's screen (1280 x 720 when none is registered).
  void UpdateLayout();

  // The active canvases in the order they are drawn (the last one is on top).
  static std::vector<Canvas*> InDrawOrder(const Engine& engine);

 protected:
  void Awake() override { UpdateLayout(); }
  void Update() override;
  void LateUpdate() override { LayOutIfChanged(); }

 private:
  // Lays the canvas out again when the screen or anything a layout depends on changed
  // since it last did.
  void LayOutIfChanged();

  LayoutStamp laidOut_;
  float scale_ = 1;
  Vector2 screen_{kReferenceWidth, kReferenceHeight};
  int sortOrder_ = 0;
};

// The engine's screen size in pixels (1280 x 720 when no Screen is registered).
Vector2 ScreenSizeOf(const Engine& engine);

}  // namespace tx
