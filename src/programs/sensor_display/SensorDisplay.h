#pragma once
// The sensor display: the basic display with lengths formatted per sensor kind and unit
// (pens and two-axis units one decimal finer), unit captions "[mm]" or "[mils]", angle rows
// shown with the angle symbol and never converted, the two-pen selector on the second
// pen's box, and a fresh, unzeroed start at every entry.
#include <string>

#include "programs/sensor_display/SensorDisplayBase.h"

namespace tx {

class SensorDisplay : public SensorDisplayBase {
 public:
  Ref<Text> UnitLabel, ListUnitLabel;
  // Says that the values shown are relative: "REL" while zeroed, "REL ½" while also halved.
  Ref<Text> RelativeLabel;
  std::string _formatstring = "+0.00;-0.00";
  std::string _mmformatstring = "+0.00;-0.00";
  std::string _inchformatstring = "+0.0;-0.0";
  std::string _mmTwoAxisformatstring = "+0.000;-0.000";
  std::string _inchTwoAxisformatstring = "+0.00;-0.00";
  std::string _mmPenFormatstring = "+0.000;-0.000";
  std::string _inchPenFormatstring = "+0.00;-0.00";

  void SetButtonStates() override;
  void onChangedSettings() override;

 protected:
  [[nodiscard]] const std::string& DisplayFormat() const override { return _formatstring; }
  [[nodiscard]] std::string BoxCaption(const std::string& sensorName) const override;
  void NameListColumn(std::size_t i, std::size_t count, const std::string& sensorName) override;
  void SetUpValueRow(ZelmoSensorValue& row, const Sensor::SensorValue& value) override;
  [[nodiscard]] bool UsesSelector(std::size_t k) const override;
  [[nodiscard]] std::string LengthText(double millimetres) const override;
  [[nodiscard]] std::string ValueText(const Sensor::SensorValue& value) const override;
  void ShowMeasureControls(bool shown) override;
  [[nodiscard]] std::string ListHeader() const override;
  void FinishEnter() override;
  void FinishExit() override;

 private:
  [[nodiscard]] std::string ColumnName(const std::string& sensorName) const;
};

}  // namespace tx
