/*
 * Paints one frame in layers: background and meshes through the main camera, then the UI over
 * them. Before painting, each canvas is brought to the frame's pixel size, and that layout is
 * undone afterwards. The overloads all end in the one that takes an area, so clipping and layout
 * are handled in a single place.
 */
#include "qt/SceneRenderer.h"

#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "qt/Fonts.h"
#include "qt/MeshPainter.h"

namespace tx {
namespace {

const QColor kNoCameraBackground(0x3A, 0x3F, 0x47);

}  // namespace

// ui_ keeps working with sprites_, which must therefore stay declared before it in the class.
SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine), ui_(sprites_) { LoadAppFonts(); }

void SceneRenderer::Render(QPainter& painter, QSize size) { Render(painter, size, QRect(QPoint(0, 0), size)); }

void SceneRenderer::Render(QPainter& painter, QSize size, const QRect& area) {
  painter.save();
  painter.setClipRect(area);
  // Repeated for each frame; the sprite caches are dropped only when the folder has really
  // changed.
  if (const auto* info = engine_.services().Get<ApplicationInfo>())
    sprites_.SetAssetsDir(QString::fromStdString(info->assetsPath));
  const Vector2 pixels{static_cast<float>(size.width()), static_cast<float>(size.height())};
  const std::vector<Canvas*> canvases = Canvas::InDrawOrder(engine_);
  bool resized = false;
  for (Canvas* canvas : canvases) {
    if (canvas->screenSize() == pixels) continue;
    canvas->ApplyScreenSize(pixels);
    resized = true;
  }
  // A screen page that hides the whole area leaves the 3-D scene under it undrawn.
  const SceneObject* cover = ui_.CoverOf(engine_, size, area);
  // The fill spans the whole frame, but the clip set above limits it to the area.
  if (!cover) {
    if (const Camera* camera = Camera::Main(engine_)) {
      const Color b = camera->backgroundColor();
      painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgbF(b.r, b.g, b.b, 1));
      PaintMeshes(painter, engine_, *camera, size, faces_);
    } else {
      painter.fillRect(QRect(QPoint(0, 0), size), kNoCameraBackground);
    }
  }
  ui_.Paint(painter, engine_, size, area, cover);
  painter.restore();
  // Drawing at another size than the screen's leaves the layout as the screen needs it.
  if (resized)
    for (Canvas* canvas : canvases) canvas->UpdateLayout();
}

QImage SceneRenderer::Render(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  {
    // The inner block ends the painter before the image is returned, since a QImage must not be
    // handed on while it is being painted.
    QPainter painter(&image);
    Render(painter, size);
  }
  return image;
}

QImage RenderScene(Engine& engine, QSize size) {
  if (auto* renderer = engine.services().Get<SceneRenderer>()) return renderer->Render(size);
  SceneRenderer renderer(engine);
  return renderer.Render(size);
}

}  // namespace tx
