#pragma once
// The panel where the user enters the machine distances that the programs with TD units
// need, each on the on-screen keyboard, shown and entered in the unit of the settings:
// millimetres, or inches when the unit is inch (distances of a machine are read off a tape
// in inches, not in mils). The values go to the UserInputDataModel, which keeps them in the
// stored settings. A text that is not a number, or a distance outside 1 mm … 20 m, is
// refused with a message naming the distance, and the old value stays.
//
// A program lists the distances it needs as rows; the panel shows only those. Main thread
// only.
#include <optional>
#include <string>
#include <vector>

#include "frame/SettingsModel.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "programs/machine_dimensions/UserInputDataModel.h"

namespace tx {

class NativeKeyboardController;
class Text;

class MachineDimensionsPanel : public Component {
 public:
  using Distance = UserInputDataModel::Distance;

  struct Row {
    Distance distance;
    Ref<Text> value;    // the distance as shown, "-----" while unset
    Ref<Text> meaning;  // what the distance is measured between
  };

  // A machine distance lies within 1 mm and 20 m.
  static constexpr double kShortestMm = 1;
  static constexpr double kLongestMm = 20000;

  Ref<UserInputDataModel> UserInput;
  Ref<SettingsModel> Settings;
  Ref<NativeKeyboardController> keyboard;
  std::vector<Row> Rows;
  Ref<Text> UnitLabel;  // "[mm]" or "[in]"
  Ref<Text> Message;    // why an entry was refused; empty otherwise

  // Shows the panel with the values in the current unit.
  void Open();
  void Close();
  // Asks for one distance on the keyboard, starting from the value shown.
  void EditButtonOnClick(Distance distance);
  // Listener of the keyboard's OnFinished.
  void OnKeyboardFinished(const std::optional<std::string>& text);
  // Shows every row's value and the unit caption.
  void Refresh();
  // Says what a listed distance is measured between, for a program that reads it its own way.
  void SetMeaning(Distance distance, const std::string& meaning);
  // Every listed distance is set.
  [[nodiscard]] bool Complete() const;

  // A typed entry in the unit: the distance in millimetres, or why it is refused.
  struct Entry {
    std::optional<float> millimetres;
    std::string refusal;
  };
  [[nodiscard]] static Entry ParseEntry(const std::string& name, const std::string& text,
                                        SettingsModel::UnitSettings unit);
  // A distance in millimetres as shown in the unit: "250.0" mm, "9.84" in; "-----" for NaN.
  [[nodiscard]] static std::string Shown(float millimetres, SettingsModel::UnitSettings unit);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] SettingsModel::UnitSettings Unit() const;
  void StopListening();

  std::optional<Distance> editing_;
  Ref<NativeKeyboardController> listeningKeyboard_;
  Ref<SettingsModel> listeningSettings_;
};

}  // namespace tx
