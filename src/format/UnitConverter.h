#pragma once
// Converts lengths and their unit labels for display: millimetres stay as they are, and when
// the user has chosen inch units they become mils.
#include <cstdint>
#include <string>

namespace tx {

// The length unit the user has chosen; stored settings hold its numbers.
enum class UnitSettings : std::int32_t { UNSET = 0, mm = 1, inch = 2 };

class UnitConverter {
 public:
  // Millimetres in an inch: machine distances, diameters and targets typed in inches.
  static constexpr double kMillimetresPerInch = 25.4;
  // The same as the single-precision value the sensors work with, widened: 25.399999618530273.
  static constexpr double kSensorMillimetresPerInch = static_cast<double>(static_cast<float>(kMillimetresPerInch));

  // input / 25.399999618530273 * 1000 for inch, otherwise input unchanged; never rounded.
  [[nodiscard]] static double mm2mils(double input, UnitSettings unit);
  // "mils" for inch, otherwise the label unchanged.
  [[nodiscard]] static std::string mm2mils(const std::string& input, UnitSettings unit);
  // The unit shown beside a length: "mm" or "mils", with "/m" for an inclination.
  [[nodiscard]] static std::string LengthUnit(UnitSettings unit, bool perMetre = false);
};

}  // namespace tx
