#pragma once
// What the alignment program needs besides the machine distances: the machine's speed, the
// coupling's diameter, which machine stays fixed and the thermal-growth targets of the
// moving machine's front and rear feet, vertical and horizontal. Like the distances they live in the stored settings, so a later
// visit finds the machine as it was left. Lengths in millimetres; a value never set reads
// as its default (no speed: NaN, coupling 100 mm, S fixed, targets 0).
//
// Setting one stores it at once and raises OnSetupChanged. Typed values and the machine
// distances are checked here before they are used. Main thread only.
#include <optional>
#include <string>

#include "format/TypedNumber.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "programs/shaft_alignment/AlignmentCalculation.h"

namespace tx {

class SettingsStore;

class AlignmentSetup : public Component {
 public:
  enum class Value {
    Speed,
    CouplingDiameter,
    FrontVerticalTarget,
    RearVerticalTarget,
    FrontHorizontalTarget,
    RearHorizontalTarget
  };

  AlignmentSetup() = default;
  // Uses the given store instead of the engine's SettingsStore service; it must outlive this.
  explicit AlignmentSetup(SettingsStore* store) : store_(store) {}

  Event<> OnSetupChanged;

  [[nodiscard]] double Get(Value value) const;
  void Set(Value value, double number);
  [[nodiscard]] alignment::Fixed FixedMachine() const;
  void FixedMachine(alignment::Fixed fixed);
  // The thermal-growth targets of the moving machine's feet in one plane: where each foot
  // should stand off the fixed machine's line while cold.
  [[nodiscard]] alignment::FootTargets Targets(alignment::Plane plane) const {
    return plane == alignment::Plane::Vertical
               ? alignment::FootTargets{Get(Value::FrontVerticalTarget), Get(Value::RearVerticalTarget)}
               : alignment::FootTargets{Get(Value::FrontHorizontalTarget), Get(Value::RearHorizontalTarget)};
  }

  [[nodiscard]] static const char* KeyOf(Value value);

  // The plausible ranges of the typed values.
  static constexpr double kSlowestRpm = 1;
  static constexpr double kFastestRpm = 100000;
  static constexpr double kSmallestCouplingMm = 10;
  static constexpr double kLargestCouplingMm = 2000;
  static constexpr double kLargestTargetMm = 10;  // either way

  // A value's field as typed in the unit of the settings: its name, range and unit.
  [[nodiscard]] static NumberField FieldOf(Value value, bool inch);
  // A typed value checked: what to store (rpm, or mm: diameters are typed in mm or inches,
  // targets in mm or mils) or, when refused, the message that says why.
  struct Typed {
    std::optional<double> stored;
    std::string refusal;
  };
  [[nodiscard]] static Typed Check(Value value, const std::string& typed, bool inch);
  // Why the distances cannot be measured with; empty when they can.
  [[nodiscard]] static std::string DimensionsRefusal(const alignment::Dimensions& d);

 private:
  [[nodiscard]] SettingsStore* store() const;
  SettingsStore* store_ = nullptr;
};

}  // namespace tx
