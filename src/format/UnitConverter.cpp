#include "format/UnitConverter.h"

namespace tx {

double UnitConverter::mm2mils(double input, UnitSettings unit) {
  if (unit != UnitSettings::inch) return input;
  return input / kSensorMillimetresPerInch * 1000.0;
}

std::string UnitConverter::mm2mils(const std::string& input, UnitSettings unit) {
  return unit == UnitSettings::inch ? "mils" : input;
}

std::string UnitConverter::LengthUnit(UnitSettings unit, bool perMetre) {
  return std::string(unit == UnitSettings::inch ? "mils" : "mm") + (perMetre ? "/m" : "");
}

}  // namespace tx
