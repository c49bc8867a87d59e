#include "programs/flatness/GeoRectFlatnessData.h"

#include <utility>

namespace tx {

void GeoRectFlatnessData::MeasurePoints(Grid points) {
  measurePoints = std::move(points);
  OnValueChanged.Raise();
}

void GeoRectFlatnessData::VALUE1(float value) {
  value1 = value;
  OnValueChanged.Raise();
}

}  // namespace tx
