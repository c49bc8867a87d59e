#pragma once
// The controllers of the five flatness scenes. The configuration takes the number of points
// along each side of the rectangle, the overview shows it, the measurement scene shows the
// live TD values and takes a reading at the next point of the grid, the list shows the
// measured points and the 3-D graph draws them as a surface over the rectangle.
#include <array>
#include <functional>
#include <limits>
#include <string>

#include "programs/flatness/ViewControllerBase.h"

namespace tx {

class InputField;
class SceneObject;
class SensorDataSampler;
class Text;
class ZelmoSensorValue;

class ConfigurationController : public ViewControllerBase {
 public:
  Ref<InputField> DataInputField;

  // Wired to the input's change event: a whole 32-bit number becomes value1.
  void OnInputChanged(const std::string& text);
};

class OverviewController : public ViewControllerBase {
 public:
  Ref<Text> ValueText;

 protected:
  void Start() override;
};

class MeasurementController : public ViewControllerBase {
 public:
  Ref<tx::SensorDataSampler> sensorDataSampler;
  Ref<Text> SensorName;
  Ref<ZelmoSensorValue> YValue, XValue, RValue;
  // Where the next point to measure is named, and where the count of measured points goes.
  Ref<Text> NextPointText;
  // The header's unit caption, "[mm]" or "[mils]" as the settings say.
  Ref<Text> UnitText;

  void OnUpdatedValue();
  void onChangedSettings();
  // Stores the last reading at the next point of the grid (rows of columns A, B, …).
  void MeasurePoint();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowNextPoint();
  void ShowUnit();
  std::string LengthText(float millimetres) const;

  // A one-axis unit has no X: it stays NaN, so the list shows none where the screen shows none.
  float lastY_ = 0, lastX_ = std::numeric_limits<float>::quiet_NaN(), lastR_ = 0;
  bool hasReading_ = false;
  Ref<SettingsModel> subscribedSettings_;
};

class ListController : public ViewControllerBase {
 public:
  // The texts of one point's row: point, Y, X, R and time.
  using RowTexts = std::array<std::string, 5>;
  // Adds a row for one measured point to the list; set by the screen's builder.
  std::function<void(const std::string& point, const RowTexts& cells)> AddRow;

 protected:
  void Start() override;
};

class Graph3DController : public ViewControllerBase {
 public:
  // Where the surface is built: a tile per grid cell, a pillar per measured point, its
  // height and colour by the point's residual from the least-squares plane.
  Ref<SceneObject> Surface;
  Ref<Text> FlatnessText;
  Ref<Text> TiltText;

 protected:
  void Start() override;
};

// Points along each side of the grid: value1 when it is a whole number from 2 to 10, else 3.
[[nodiscard]] int GridSide(float value1);
// The general text form of value1: its digits for a whole number, "NaN" when unset.
[[nodiscard]] std::string GeneralText(float value);

}  // namespace tx
