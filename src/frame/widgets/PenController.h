#pragma once
// The 3-D pen model that the guided programs place at each measuring point of the machine
// model, and whose rubber tip shortens as the pen is pressed in.
//
// Positions are in the model's parent's coordinates: the coupling halves of the motor (M,
// x > 0) and the driven machine (S, x < 0), the shafts, the bearings and the four feet.
#include "platform/Component.h"
#include "platform/Math.h"

namespace tx {

class Transform;

class PenController : public Component {
 public:
  enum class PenPositions : int {
    CPL_M_VERT = 0, CPL_M_HOR = 1, CPL_S_VERT = 2, CPL_S_HOR = 3,
    SHAFT_M = 4, SHAFT_S = 5, BEARING_M = 6, BEARING_S = 7,
    F1 = 8, F2 = 9, F3 = 10, F4 = 11,
  };

  struct Placement {
    Vector3 position;
    Vector3 eulerAngles;  // degrees
  };
  // The placement of a position; false for a value outside the table.
  [[nodiscard]] static bool PlacementOf(PenPositions position, Placement& out);

  Transform* penRubber = nullptr;
  Transform* penBody = nullptr;

  void Show();
  void Hide();
  // Places the model; a value outside the table leaves it where it is.
  void SetPosition(PenPositions position);

  [[nodiscard]] float Compression() const { return compression; }
  // Scales the rubber to (1, 1 - value, 1) and moves it along its own y by the change of its
  // height, so that the shortened tip stays attached to the body.
  void Compression(float value);

  // Height of the rubber at scale 1, in its own units (the scene sets the model's size).
  float rubberHeight = 1;

 private:
  float RenderedRubberHeight() const;
  float compression = 0;
};

}  // namespace tx
