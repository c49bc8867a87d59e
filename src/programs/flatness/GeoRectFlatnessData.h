#pragma once
// What the flatness scenes share about the measured rectangle: the grid of measured points
// and the number typed in the configuration (the points along each side). Every change
// raises OnValueChanged.
#include <limits>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/WallClock.h"

namespace tx {

class GeoRectFlatnessData : public Component {
 public:
  // One grid point of the surface and the TD reading taken there.
  struct MeasurePointData {
    std::string Column;
    std::string Row;
    float DistToColumn = 0, DistToRow = 0;  // the point's place in the grid
    float Y = 0, X = 0, R = 0;
    float Yraw = 0, Rraw = 0;
    DateTime MeasurementTime;
    // Column and row together, such as A3.
    [[nodiscard]] std::string Name() const { return Column + Row; }
  };
  using Grid = std::vector<std::vector<MeasurePointData>>;

  Event<> OnValueChanged;

  [[nodiscard]] const Grid& MeasurePoints() const { return measurePoints; }
  void MeasurePoints(Grid points);
  [[nodiscard]] float VALUE1() const { return value1; }
  void VALUE1(float value);

 private:
  Grid measurePoints;
  float value1 = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace tx
