/*
 * Sorts a value into one of three mutually exclusive tolerance bands. SetValue writes the label,
 * converts both limits into the display unit, compares the magnitude with them and passes each
 * band through ShowBand. Inactivate turns the bands and the label off, and the next SetValue
 * brings them back.
 */
#include "frame/widgets/ZelmoAbColorErrorBox.h"

#include <cmath>

#include "format/DoubleExtension.h"
#include "format/UnitConverter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace tx {

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

void ZelmoAbColorErrorBox::ShowBand(const Ref<SceneObject>& band, const Ref<SceneObject>& overlay, bool shown) {
  SetShown(band, shown);
  // The overlay is written only while its band is shown, so a changed ShowToleranceColor takes
  // effect at the next SetValue.
  if (shown) SetShown(overlay, ShowToleranceColor);
}

void ZelmoAbColorErrorBox::SetValue(double value, const std::string& format, SettingsModel::UnitSettings unit) {
  if (ValueLabel) ValueLabel->SetText(DoubleExtension::ToStringWithNaNCheck(value, format, InvalidValue));
  const double one = UnitConverter::mm2mils(Tolerance, unit);
  const double two = UnitConverter::mm2mils(2 * Tolerance, unit);
  const bool missing = DoubleExtension::IsNaN(value);
  const double size = std::fabs(value);
  // The limits are inclusive: with limits 1 and 2, -1 is within, 2 is beyond one and 2.1 is beyond
  // two.
  const bool within = missing || size <= one;
  const bool beyondOne = !missing && size > one && size <= two;
  const bool beyondTwo = !missing && size > two;
  ShowBand(BackGroundWithinTol, BackGroundWithinTolOk, within);
  ShowBand(BackGroundOneTol, BackGroundOneTolNok, beyondOne);
  ShowBand(BackGroundTwoTol, BackGroundTwoTolNok, beyondTwo);
  if (ValueLabel) ValueLabel->sceneObject().SetActive(within || beyondOne || beyondTwo);
}

void ZelmoAbColorErrorBox::Inactivate() {
  SetShown(BackGroundWithinTol, false);
  SetShown(BackGroundOneTol, false);
  SetShown(BackGroundTwoTol, false);
  if (ValueLabel) ValueLabel->sceneObject().SetActive(false);
}

}  // namespace tx
