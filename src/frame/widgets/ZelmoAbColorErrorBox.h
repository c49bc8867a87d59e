#pragma once
// A value box coloured by tolerance: it shows a value and one of three backgrounds — within
// the tolerance, beyond one tolerance, beyond two — and, when asked to, the band's colour
// overlay. A missing value (NaN) shows the within band and the invalid text, never red.
//
// The value comes in display units (mm, or mils for inch); Tolerance is in millimetres and
// is converted the same way.
#include <string>

#include "frame/SettingsModel.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tx {

class SceneObject;
class Text;

class ZelmoAbColorErrorBox : public Component {
 public:
  Ref<SceneObject> BackGroundOneTol;
  Ref<SceneObject> BackGroundTwoTol;
  Ref<SceneObject> BackGroundWithinTol;
  Ref<SceneObject> BackGroundOneTolNok;
  Ref<SceneObject> BackGroundTwoTolNok;
  Ref<SceneObject> BackGroundWithinTolOk;
  Ref<Text> ValueLabel;
  Ref<Text> UnitLabel;
  std::string ValueName;  // the caption the programs give the box
  double Tolerance = 1;   // mm
  std::string InvalidValue = "-----";
  bool ShowToleranceColor = false;

  void SetValue(double value, const std::string& format, SettingsModel::UnitSettings unit);
  // Hides the bands and the value.
  void Inactivate();

 private:
  void ShowBand(const Ref<SceneObject>& band, const Ref<SceneObject>& overlay, bool shown);
};

}  // namespace tx
