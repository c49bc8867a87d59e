#pragma once
// Draws what the user sees: the 3-D scene through the main camera, then the UI canvases
// and the on-screen keyboard. The window, screenshots and tests all draw through it, so
// a picture taken offscreen is the picture on screen. Sprites come from the assets
// folder of the engine's ApplicationInfo. Main thread only.
#include <QImage>
#include <QPainter>
#include <QSize>

#include "qt/MeshPainter.h"
#include "qt/SpriteLibrary.h"
#include "qt/UiPainter.h"

namespace tx {

class Engine;

class SceneRenderer {
 public:
  explicit SceneRenderer(Engine& engine);

  // Draws a frame of `size` pixels; the canvases are laid out for that size. With an area
  // (Qt pixels) only that part is drawn, the rest of the picture is left as it was.
  void Render(QPainter& painter, QSize size);
  void Render(QPainter& painter, QSize size, const QRect& area);
  // Draws a frame into a new image (ARGB32 premultiplied).
  QImage Render(QSize size);

 private:
  Engine& engine_;
  SpriteLibrary sprites_;
  ProjectedFaces faces_;
  UiPainter ui_;
};

// Renders the engine's scene into an image: through the engine's registered
// SceneRenderer when there is one (sharing its caches), else through a new one.
QImage RenderScene(Engine& engine, QSize size);

}  // namespace tx
