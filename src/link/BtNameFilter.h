#pragma once
// Turns a sensor's Bluetooth device name into what the app shows and decides with: its
// type (model), short type, serial, and short and long display names. Two name families
// are known, "VORN-<part number>-<serial>" and "QK-<model word>-<serial>"; any other name
// is used unchanged. A name of a family with fewer parts than its rule reads counts as a
// name of neither family. Stateless; every operation takes the name and returns a text.
#include <string>
#include <string_view>

namespace tx {

class BtNameFilter {
 public:
  BtNameFilter() = delete;

  static constexpr std::string_view kNoSerial = "-----";

  // "VORN": the model from the part-number table; "QK-BT-": the role "M" (even first serial
  // digit) or "S"; other "QK": the model word; otherwise the name.
  [[nodiscard]] static std::string GetType(std::string_view name);
  [[nodiscard]] static std::string GetShortType(std::string_view name);
  // The third part of a name with exactly three parts, otherwise "-----".
  [[nodiscard]] static std::string GetSerial(std::string_view name);
  // Short type and serial, for example LM12345.
  [[nodiscard]] static std::string GetShortName(std::string_view name);
  // Type, "-", serial, for example LM306-12345.
  [[nodiscard]] static std::string GetLongName(std::string_view name);
};

}  // namespace tx
