/*
 * Checks the pen against the geometry of the built machine. The helper tells whether a world point
 * is in a solid, and the tests probe points along the pen's axis for each position, then compare
 * the rubber tip before and after compression.
 */
#include <gtest/gtest.h>

#include "frame/widgets/PenController.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "scene/MachineModel.h"

namespace tx {
namespace {

// Whether a world point lies inside one of the machine's solids (the pen left out).
bool InsideMachine(const MachineModel& model, Vector3 world) {
  // Meshes under a PenController are skipped; otherwise the pen would count as a surface it
  // touches.
  for (MeshRenderer* mesh : model.root->GetComponentsInChildren<MeshRenderer>(true)) {
    if (mesh->sceneObject().GetComponentInParent<PenController>()) continue;
    // In local space the mesh's placement and scale drop out: a box is a unit cube, and other
    // shapes count as a cylinder along y with radius 0.5, hence 0.25 for the squared distance.
    const Vector3 p = mesh->transform().InverseTransformPoint(world);
    const bool inside = mesh->shape() == MeshShape::Box
                            ? std::fabs(p.x) <= 0.5f && std::fabs(p.y) <= 0.5f && std::fabs(p.z) <= 0.5f
                            : p.x * p.x + p.z * p.z <= 0.25f && std::fabs(p.y) <= 0.5f;
    if (inside) return true;
  }
  return false;
}

TEST(MachineModel, EveryPenPositionTouchesASurface) {
  Engine engine;
  const MachineModel model = BuildMachineModel(engine);
  using P = PenController::PenPositions;
  // Relies on the positions being numbered from 0 without gaps and on F4 being the last.
  for (int i = 0; i <= static_cast<int>(P::F4); ++i) {
    model.pen->SetPosition(static_cast<P>(i));
    const Transform& pen = model.pen->transform();
    const Vector3 tip = pen.position();
    // The pen points along its local negative y. Probing 0.03 ahead and 0.03 behind the tip places
    // the surface between the two.
    const Vector3 pointing = pen.rotation() * Vector3{0, -1, 0};
    EXPECT_TRUE(InsideMachine(model, tip + pointing * 0.03f)) << "position " << i;
    EXPECT_FALSE(InsideMachine(model, tip - pointing * 0.03f)) << "position " << i;
    // The pen's own length stays clear of the machine.
    EXPECT_FALSE(InsideMachine(model, tip - pointing * 2.4f)) << "position " << i;
  }
}

TEST(MachineModel, ThePenStartsHiddenAndCompressesWithoutLeavingTheSurface) {
  Engine engine;
  const MachineModel model = BuildMachineModel(engine);
  EXPECT_FALSE(model.pen->sceneObject().activeSelf());
  model.pen->SetPosition(PenController::PenPositions::SHAFT_M);
  const float tipBefore = model.pen->penRubber->TransformPoint({0, -1, 0}).y;
  model.pen->Compression(0.3f);
  EXPECT_NEAR(model.pen->penRubber->TransformPoint({0, -1, 0}).y, tipBefore, 1e-4);
}

}  // namespace
}  // namespace tx
