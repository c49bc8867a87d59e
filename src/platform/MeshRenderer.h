#pragma once
// Draws a simple solid in the 3-D scene: a box, a cylinder or a sphere of one colour,
// flat shaded. The solids are unit sized around the object's origin (box 1 x 1 x 1,
// cylinder of diameter 1 and height 1 along y, sphere of diameter 1); the object's scale
// stretches them.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tx {

enum class MeshShape { Box, Cylinder, Sphere };

// One flat face of a solid: a convex polygon and its outward normal, in local units.
struct MeshFace {
  std::vector<Vector3> vertices;
  Vector3 normal;
};

// The faces of a shape; built once, shared by every renderer.
const std::vector<MeshFace>& MeshFaces(MeshShape shape);

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshShape shape, Color color) : shape_(shape), color_(color) {}

  MeshShape shape() const { return shape_; }
  void SetShape(MeshShape shape) { SetDrawn(shape_, shape); }
  Color color() const { return color_; }
  void SetColor(Color color) { SetDrawn(color_, color); }

 private:
  MeshShape shape_ = MeshShape::Box;
  Color color_ = Color::White();
};

}  // namespace tx
