#pragma once
// Draws the scene's solids (MeshRenderer) as seen by a camera: faces turned away are
// dropped, each face is flat shaded by a fixed light from above, and faces are painted
// from the farthest to the nearest.
#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <QSize>
#include <cstdint>
#include <vector>

namespace tx {

class Camera;
class Engine;

struct ScreenFace {
  QPolygonF polygon;
  float depth;
  QColor color;
};

// The faces of the last frame, far to near: they stand while the scene changes only in
// parts of its UI (Engine::sceneVersion), so frames that redraw a part reuse them.
struct ProjectedFaces {
  std::uint64_t sceneVersion = ~std::uint64_t{0};
  QSize size;
  std::vector<ScreenFace> faces;
};

void PaintMeshes(QPainter& painter, const Engine& engine, const Camera& camera, QSize size, ProjectedFaces& faces);

}  // namespace tx
