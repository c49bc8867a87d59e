/*
 * Poses the pen from a fixed table and squeezes its rubber tip. A squeeze is applied as a new
 * scale plus a shift by the resulting change of height, so each call builds on the position the
 * previous one left.
 */
#include "frame/widgets/PenController.h"

#include <array>

#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace tx {

namespace {
constexpr Vector3 kUpright{0, 20, 0};
// The enum value is the row index, so the rows must keep the order of PenPositions.
constexpr std::array<PenController::Placement, 12> kPlacements = {{
    {{2.2f, 12.05f, 0}, kUpright},   // CPL_M_VERT
    {{1.3f, 6, 0}, {0, 0, 90}},      // CPL_M_HOR
    {{-2.2f, 12.05f, 0}, kUpright},  // CPL_S_VERT
    {{-1.3f, 6, 0}, {0, 0, -90}},    // CPL_S_HOR
    {{4, 9.8f, 0}, kUpright},        // SHAFT_M
    {{-4, 9.8f, 0}, kUpright},       // SHAFT_S
    {{7.6f, 9.8f, 0}, kUpright},     // BEARING_M
    {{-7.6f, 9.8f, 0}, kUpright},    // BEARING_S
    {{11.8f, 2.5f, -5.7f}, kUpright},  // F1
    {{22.2f, 2.5f, -5.7f}, kUpright},  // F2
    {{22.2f, 2.5f, 5.7f}, kUpright},   // F3
    {{11.8f, 2.5f, 5.7f}, kUpright},   // F4
}};
}  // namespace

bool PenController::PlacementOf(PenPositions position, Placement& out) {
  const int index = static_cast<int>(position);
  if (index < 0 || index >= static_cast<int>(kPlacements.size())) return false;
  out = kPlacements[static_cast<std::size_t>(index)];
  return true;
}

void PenController::Show() { sceneObject().SetActive(true); }
void PenController::Hide() { sceneObject().SetActive(false); }

void PenController::SetPosition(PenPositions position) {
  Placement placement;
  if (!PlacementOf(position, placement)) return;
  transform().SetLocalPosition(placement.position);
  transform().SetLocalEulerAngles(placement.eulerAngles);
}

// Uses the world scale, so the scaling of parent objects is included in the height.
float PenController::RenderedRubberHeight() const {
  return penRubber ? rubberHeight * penRubber->lossyScale().y : 0;
}

void PenController::Compression(float value) {
  compression = value;
  if (!penRubber) return;
  // Has to be read before the new scale is set. With a height of 1 and unscaled parents, going
  // from 0 to 0.25 shrinks the rubber from 1 to 0.75 and the shift is -0.25 times its up vector;
  // going back to 0 shifts it by +0.25, and repeating a value shifts it by nothing.
  const float before = RenderedRubberHeight();
  penRubber->SetLocalScale({1, 1 - value, 1});
  const float change = RenderedRubberHeight() - before;
  penRubber->Translate(penRubber->up() * change);
}

}  // namespace tx
