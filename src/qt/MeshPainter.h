#pragma once
// Draws the scene's solids (MeshRenderer) as seen by a camera: faces turned away are
// dropped, each face is flat shaded by a fixed light from above, and faces are painted
// from the farthest to the nearest.
#include <QPainter>
#include <QSize>

namespace tx {

class Camera;
class Engine;

void PaintMeshes(QPainter& painter, const Engine& engine, const Camera& camera, QSize size);

}  // namespace tx
