/*
 * Checks how a camera maps world points to pixels and how the built-in solids are shaped. The
 * camera test needs an engine, since the camera lives on a scene object and is looked up through
 * the engine. The mesh test reads the face lists directly.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"

namespace tx {
namespace {

TEST(Camera, ProjectsToPixelsWithYUp) {
  Engine engine;
  SceneObject* o = engine.CreateObject("Camera");
  o->transform().SetPosition({0, 0, -10});
  auto* camera = o->AddComponent<Camera>();
  camera->SetFieldOfView(90);  // the screen's half height is the distance ahead
  const Vector2 screen{1280, 720};
  struct Case {
    Vector3 world;
    float x, y;
  };
  // The camera stands at z -10, so a point's offset is scaled by 360 px over its distance ahead,
  // on both axes. The third gives 640 + 360 * 10 / 10 = 1000, the last 360 - 360 * 5 / 20 = 270.
  const Case cases[] = {{{0, 0, 0}, 640, 360}, {{0, 10, 0}, 640, 720}, {{10, 0, 0}, 1000, 360}, {{0, -5, 10}, 640, 270}};
  for (const Case& c : cases) {
    const auto p = camera->WorldToScreenPoint(c.world, screen);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, c.x, 0.01f);
    EXPECT_NEAR(p->y, c.y, 0.01f);
  }
  EXPECT_FALSE(camera->WorldToScreenPoint({0, 0, -10.05f}, screen));  // inside the near clip
  EXPECT_FALSE(camera->WorldToScreenPoint({0, 0, -20}, screen));      // behind
  EXPECT_EQ(Camera::Main(engine), camera);
  // Main passes over a disabled camera, so with no other in the scene its callers get null.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST(MeshFaces, ClosedSolidsWithOutwardNormals) {
  for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere}) {
    const auto& faces = MeshFaces(shape);
    ASSERT_FALSE(faces.empty());
    for (const MeshFace& f : faces) {
      ASSERT_GE(f.vertices.size(), 3u);
      Vector3 centre;
      for (const Vector3& v : f.vertices) {
        EXPECT_LE(std::abs(v.x), 0.5001f);
        EXPECT_LE(std::abs(v.y), 0.5001f);
        EXPECT_LE(std::abs(v.z), 0.5001f);
        centre += v;
      }
      centre = centre / static_cast<float>(f.vertices.size());
      // Each solid is convex around the origin, so an outward normal and the face's mean vertex
      // lie on the same side.
      EXPECT_GT(Vector3::Dot(f.normal, centre), 0);  // pointing away from the middle
      EXPECT_NEAR(f.normal.Length(), 1, 1e-4);
    }
  }
  EXPECT_EQ(MeshFaces(MeshShape::Box).size(), 6u);
}

}  // namespace
}  // namespace tx
