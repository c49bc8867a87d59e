/*
 * Sorts a type text into one sensor kind by case-sensitive letter tests, where TD wins over level
 * and level over pen. "LM306" is therefore a TD unit despite its "L".
 */
#include "link/SensorTypes.h"

namespace tx {
namespace {

bool Has(std::string_view type, std::string_view part) { return type.find(part) != std::string_view::npos; }

}  // namespace

bool IsTdType(std::string_view type) { return Has(type, "M") || Has(type, "S") || Has(type, "R3"); }

bool IsTwoAxisTdType(std::string_view type) { return IsTdType(type) && (Has(type, "7") || Has(type, "R3")); }

bool IsLevelType(std::string_view type) { return !IsTdType(type) && Has(type, "L"); }

bool IsPenType(std::string_view type) { return !IsTdType(type) && !IsLevelType(type) && Has(type, "P"); }

SensorKind KindOfType(std::string_view type) {
  // Must come before the IsTdType test, which two-axis types pass as well.
  if (IsTwoAxisTdType(type)) return SensorKind::TwoAxisTd;
  if (IsTdType(type)) return SensorKind::OneAxisTd;
  if (IsLevelType(type)) return SensorKind::Level;
  if (IsPenType(type)) return SensorKind::Pen;
  return SensorKind::None;
}

}  // namespace tx
