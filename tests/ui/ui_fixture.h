#pragma once
// An engine with a 1280 x 720 screen and a canvas, and helpers that touch the screen the
// way a finger does, frame by frame.
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiDriver.h"

namespace tx::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine.services().Set<Screen>(&screen);
    canvas = CreateCanvas(engine);
  }

  void Frame() { engine.Tick(1.0 / 60.0); }
  TouchInput& touches() { return TouchInput::Of(engine); }
  OnScreenKeyboard& keyboard() { return OnScreenKeyboard::Of(engine); }

  // Canvas units (from the bottom left) to screen pixels on the current screen.
  Vector2 Px(Vector2 units) const {
    const float s = Canvas::ScaleFor({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    return units * s;
  }
  void Tap(Vector2 pixels) {
    touches().Press(1, pixels);
    Frame();
    touches().Release(1, pixels);
    Frame();
  }

  Screen screen;
  Engine engine;
  SceneObject* canvas = nullptr;
  UiDriver driver{engine};
};

// A place by its bottom left corner and size, in canvas units.
inline UiPlace At(float x, float y, float w, float h) { return {{0, 0}, {x, y}, {w, h}, {0, 0}}; }

}  // namespace tx::testing
