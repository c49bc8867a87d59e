#include "qt/MeshPainter.h"

#include <QPolygonF>
#include <algorithm>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace tx {
namespace {

// Direction the light travels: down, slightly from the left and from behind the viewer.
const Vector3 kLight = Vector3{0.35f, -0.85f, 0.4f}.Normalized();
constexpr float kAmbient = 0.45f;

QColor Shade(Color c, Vector3 normal) {
  const float light = kAmbient + (1 - kAmbient) * std::max(0.0f, Vector3::Dot(normal, -kLight));
  return QColor::fromRgbF(std::min(1.0f, c.r * light), std::min(1.0f, c.g * light), std::min(1.0f, c.b * light),
                          c.a);
}

void Collect(const MeshRenderer& mesh, const Camera& camera, Vector2 screen, std::vector<ScreenFace>& out) {
  const Transform& t = mesh.transform();
  const Vector3 eye = camera.transform().position();
  const Quaternion rotation = t.rotation();
  const Vector3 scale = t.lossyScale();
  auto safe = [](float v) { return v != 0 ? 1 / v : 0.0f; };
  for (const MeshFace& face : MeshFaces(mesh.shape())) {
    // Normals follow the inverse scale, so that stretched solids keep faces at right angles.
    const Vector3 n = (rotation * Vector3{face.normal.x * safe(scale.x), face.normal.y * safe(scale.y),
                                          face.normal.z * safe(scale.z)})
                          .Normalized();
    const Vector3 anyCorner = t.TransformPoint(face.vertices.front());
    if (Vector3::Dot(n, eye - anyCorner) <= 0) continue;
    ScreenFace sf;
    sf.depth = 0;
    bool inFront = true;
    for (const Vector3& v : face.vertices) {
      const auto p = camera.WorldToScreenPoint(t.TransformPoint(v), screen);
      if (!p || p->z > camera.farClip()) {
        inFront = false;
        break;
      }
      sf.polygon << QPointF(p->x, screen.y - p->y);
      sf.depth += p->z;
    }
    if (!inFront) continue;
    sf.depth /= static_cast<float>(face.vertices.size());
    sf.color = Shade(mesh.color(), n);
    out.push_back(std::move(sf));
  }
}

}  // namespace

void PaintMeshes(QPainter& painter, const Engine& engine, const Camera& camera, QSize size, ProjectedFaces& projected) {
  if (projected.sceneVersion != engine.sceneVersion() || projected.size != size) {
    const Vector2 screen{static_cast<float>(size.width()), static_cast<float>(size.height())};
    std::vector<ScreenFace> faces;
    for (const MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>())
      if (mesh->enabled()) Collect(*mesh, camera, screen, faces);
    std::stable_sort(faces.begin(), faces.end(),
                     [](const ScreenFace& a, const ScreenFace& b) { return a.depth > b.depth; });
    projected = {engine.sceneVersion(), size, std::move(faces)};
  }
  const std::vector<ScreenFace>& faces = projected.faces;
  // A frame that redraws only a part of the screen skips the faces outside it.
  const QRectF area = painter.hasClipping() ? painter.clipBoundingRect().adjusted(-2, -2, 2, 2) : QRectF();
  painter.save();
  for (const ScreenFace& f : faces) {
    if (!area.isNull() && !area.intersects(f.polygon.boundingRect())) continue;
    // The inside is filled without smoothing, which is several times faster for the large
    // faces; a smoothed outline of the face's own colour then gives it clean edges and
    // closes the hairline seams between neighbouring faces.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(f.color);
    painter.drawPolygon(f.polygon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(f.color, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(f.polygon);
  }
  painter.restore();
}

}  // namespace tx
