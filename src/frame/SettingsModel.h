#pragma once
// The one object that holds the user's settings: the length unit, the two timing settings of
// the max/min and sensor-log programs, the auto-save switch and the drawer state.
//
// The unit and the timings live in the stored settings (read from the store on every access,
// each write durable at once); auto-save and the drawer state live in memory. Every write,
// also one that keeps the value, raises OnChangedSettings once, after the change. A property
// reads as name() and writes as name(value).
#include <cstdint>
#include <memory>
#include <string>

#include "format/UnitConverter.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace tx {

class SettingsStore;
class MemorySettingsStore;

class SettingsModel : public Component {
 public:
  using UnitSettings = tx::UnitSettings;
  enum class DrawerStates : std::int32_t { CLOSED = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };

  using UpdatedValueCallback = Event<>;

  static constexpr const char* kUnitKey = "UNITSETTINGS";
  static constexpr const char* kSamplingTimeKey = "SAMPLINGTIME";
  static constexpr const char* kSampleIntervalTimeKey = "SAMPLEINTERVALTIME";

  static constexpr int kDefaultSamplingTime = 3;
  static constexpr int kMinSamplingTime = 0;
  static constexpr int kMaxSamplingTime = 99;
  static constexpr int kDefaultSampleIntervalTime = 10;
  static constexpr int kMinSampleIntervalTime = 2;
  static constexpr int kMaxSampleIntervalTime = 999;

  SettingsModel();
  // Uses the given store instead of the engine's SettingsStore service; it must outlive this.
  explicit SettingsModel(SettingsStore* store);
  ~SettingsModel() override;

  UpdatedValueCallback OnChangedSettings;
  std::string ClockFormat = "HH:mm";

  [[nodiscard]] UnitSettings unitSettings() const;
  // Stores 0 for mm and 1 for anything else (so UNSET is never written back).
  void unitSettings(UnitSettings value);

  // "yyyy-MM-dd" in millimetres, "MM-dd-yyyy" otherwise (also while the unit is unset).
  [[nodiscard]] std::string DateFormat() const;
  [[nodiscard]] std::string DateTimeFormat() const;

  [[nodiscard]] bool autoSave() const { return _autoSave; }
  void autoSave(bool value);

  [[nodiscard]] int MinMaxSamplingTime() const;
  void MinMaxSamplingTime(int seconds);  // clamped to 0..99
  [[nodiscard]] int MinMaxSampleIntervalTime() const;
  void MinMaxSampleIntervalTime(int seconds);  // clamped to 2..999

  [[nodiscard]] DrawerStates drawerState() const { return _drawerState; }
  void drawerState(DrawerStates value);

 private:
  SettingsStore& store() const;
  void WriteStored(const char* key, int value);
  void Changed();

  bool _autoSave = true;
  DrawerStates _drawerState = DrawerStates::CLOSED;
  SettingsStore* store_ = nullptr;
  // Used when neither a store was given nor the engine offers one.
  mutable std::unique_ptr<MemorySettingsStore> fallback_;
};

}  // namespace tx
