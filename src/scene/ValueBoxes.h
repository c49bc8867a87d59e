#pragma once
// Live values in the shared look: one white card per sensor (its name, then one row per
// value: caption or angle symbol, large number, unit) and the P|P, P-P, P+P selector of a
// pen pair. ValueBoxesLayout sets the cards side by side in the area it sits on (one under
// the other where the area is taller than wide, as on a portrait screen), each row
// of a card as tall and each number as large as the area leaves beside the card's other
// parts, so values read from arm's length.
//
// Object paths, below the area: Sensor<n>/{SensorName, <row>/{Caption/{AngleSymbol, Label},
// Number, Unit}…, Selector/{P|P, P-P, P+P}/On}, where a program names each row by its value:
// d (a pen), a and b (a level sensor), Y, X and R (a TD unit).
#include "platform/Component.h"
#include "platform/Engine.h"

namespace tx {

class SceneObject;

class ValueBoxesLayout : public Component {
 public:
  ValueBoxesLayout() { UpdateOnlyWhenWoken(); }  // boxes and values only change in a tick
  static constexpr float kBoxChrome = 16 + 20 + 48 + 8;  // padding, caption, spacing
  static constexpr float kSelectorHeight = 72 + 8;
  static constexpr float kMaxRowHeight = 200;
  static constexpr float kUnitWidth = 112;                // the unit right of the number
  static constexpr float kLabelWidth = 112 + 48 + kUnitWidth;  // caption, padding, unit
  static constexpr float kDigitWidth = 0.62f;             // of a bold digit, in font sizes

 protected:
  void Update() override;

 private:
  static void FitRows(SceneObject& box, float width, float height);
};

// Templates of a state's value boxes (SensorValuesBoxTemplate, SensorValuesTemplate,
// DisplaySelectionTemplate of SensorDisplayBase); each builds below parent and returns it.
SceneObject* BuildSensorValuesBox(Engine& engine, SceneObject* parent);
SceneObject* BuildSensorValueRow(Engine& engine, SceneObject* parent);
SceneObject* BuildDisplaySelection(Engine& engine, SceneObject* parent);

}  // namespace tx
