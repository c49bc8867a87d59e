#pragma once
// One offscreen Qt application for the whole test program, an engine with the source
// tree's assets, and pixel helpers for pictures in screen pixels (y up, like the UI).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "qt/SceneRenderer.h"

namespace tx::testing {

inline QGuiApplication& QtApp() {
  static int argc = 1;
  static char name[] = "test_render_qt";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's font cache cannot be torn down after main has returned.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    QtApp();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<ApplicationInfo>(&info);
    engine.services().Set<Screen>(&screen);
  }

  QImage Render() {
    engine.Tick(1.0 / 60.0);
    return RenderScene(engine, QSize(screen.width, screen.height));
  }
  // The pixel at (x, y) counted from the bottom left corner.
  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, image.height() - 1 - y); }
  // How many pixels in the box (bottom left x, y, size w x h) match the test.
  template <class Test>
  static int Count(const QImage& image, int x, int y, int w, int h, Test test) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += test(At(image, i, j)) ? 1 : 0;
    return n;
  }

  ApplicationInfo info;
  Screen screen;
  Engine engine;
};

inline bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace tx::testing
