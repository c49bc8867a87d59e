/*
 * For the inch setting a length in millimetres becomes mils and a unit label becomes "mils"; other
 * settings return the input unchanged.
 */
#include "lists/UnitConverter.h"

namespace tx {

double UnitConverter::mm2mils(double input, SettingsModel::UnitSettings unit) {
  if (unit != SettingsModel::UnitSettings::inch) return input;
  return input / kMillimetresPerInch * 1000.0;
}

std::string UnitConverter::mm2mils(const std::string& input, SettingsModel::UnitSettings unit) {
  return unit == SettingsModel::UnitSettings::inch ? "mils" : input;
}

}  // namespace tx
