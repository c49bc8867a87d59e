#pragma once
// The machine distances the programs with TD units need: S2M between the two units, C2M
// from the coupling centre to the M unit, M2F from the M unit to the front foot and F2F
// between the front and rear feet, all in millimetres. They live in the stored settings,
// so every program that reads them (soft foot, shaft alignment) and every later start sees
// the same values; a distance that was never set reads as NaN.
//
// Setting one stores it at once and then raises OnUserInputChanged. Main thread only.
#include <limits>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"

namespace tx {

class SettingsStore;
class MemorySettingsStore;

class UserInputDataModel : public Component {
 public:
  enum class Distance { S2M, C2M, M2F, F2F };

  static constexpr const char* kS2MKey = "MACHINE_S2M";
  static constexpr const char* kC2MKey = "MACHINE_C2M";
  static constexpr const char* kM2FKey = "MACHINE_M2F";
  static constexpr const char* kF2FKey = "MACHINE_F2F";

  UserInputDataModel();
  // Uses the given store instead of the engine's SettingsStore service; it must outlive this.
  explicit UserInputDataModel(SettingsStore* store);
  ~UserInputDataModel() override;

  Event<> OnUserInputChanged;

  [[nodiscard]] float S2M() const { return Get(Distance::S2M); }
  void S2M(float value) { Set(Distance::S2M, value); }
  [[nodiscard]] float C2M() const { return Get(Distance::C2M); }
  void C2M(float value) { Set(Distance::C2M, value); }
  [[nodiscard]] float M2F() const { return Get(Distance::M2F); }
  void M2F(float value) { Set(Distance::M2F, value); }
  [[nodiscard]] float F2F() const { return Get(Distance::F2F); }
  void F2F(float value) { Set(Distance::F2F, value); }

  // NaN when the distance was never set (or its stored text is damaged).
  [[nodiscard]] float Get(Distance distance) const;
  void Set(Distance distance, float millimetres);

  [[nodiscard]] static const char* KeyOf(Distance distance);
  [[nodiscard]] static const char* NameOf(Distance distance);

 private:
  SettingsStore& store() const;

  SettingsStore* store_ = nullptr;
  mutable std::unique_ptr<MemorySettingsStore> fallback_;
};

}  // namespace tx
