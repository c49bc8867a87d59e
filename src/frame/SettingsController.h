#pragma once
// The settings drawer: a panel that slides in from the left over whatever state is active.
// It holds the sensor list (search, stop search, select and unselect devices, battery and
// kind of the connected ones), the unit choice, the two timing inputs of the max/min and
// sensor-log programs, the auto-save switch, the version and two web links, and it asks for
// the unit on the first start.
//
// The drawer's state lives in SettingsModel (CLOSED or OPEN, set before the slide starts).
// The sensor list is rebuilt from the connection manager after every change (found devices
// and battery levels at most once a frame). Main thread only.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/widgets/SwipeDetect.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/tween/Tween.h"

namespace tx {

class BluetoothConnection;
class BTDeviceListItem;
class Image;
class InputField;
class ScreenDimmer;
class SceneObject;
class SettingsModel;
struct NumberField;
class Text;

class SettingsController : public Component {
 public:
  SettingsController() { UpdateOnlyWhenWoken(); }  // the list only goes stale in a tick
  static constexpr const char* kRowTag = "ScrollViewListItem";
  static constexpr float kSlideUnits = 990;      // the drawer's travel at a 720-pixel screen height
  static constexpr double kSlideSeconds = 0.5;
  static constexpr const char* kManualsPath = "/Downloads/Manuals/";
  static constexpr const char* kPrivacyPolicyPath = "/privacy-policy/";
  // The stored setting that replaces the default web host of the two links.
  static constexpr const char* kWebHostKey = "WEBHOST";
  static constexpr const char* kDefaultWebHost = "https://www.zelmo.se";

  Ref<SceneObject> settingsDrawer;
  Ref<tx::ScreenDimmer> ScreenDimmer;
  Ref<Image> checkMarkmm, checkMarkInch;
  // Battery symbols (sprite names), fullest first.
  std::array<std::string, 5> BatterySprites;
  Ref<SceneObject> scrollview;
  // One sensor row, carrying a BTDeviceListItem.
  Prefab rowTemplate;
  Ref<SettingsModel> settingsModel;
  Ref<BluetoothConnection> SensorConnection;
  Ref<SceneObject> SearchSpinner;
  Ref<SceneObject> MainMenuBtSpinner;
  Ref<Text> VersionNumber;
  Ref<InputField> SamplingTimeInput;
  Ref<InputField> SampleIntervalTimeInput;
  // Beside each timing input: why a typed time was refused; empty otherwise.
  Ref<Text> SamplingTimeMessage;
  Ref<Text> SampleIntervalTimeMessage;
  Ref<SceneObject> SearchButton, StopSearchButton;
  Ref<SceneObject> FirstStartUnitPopup;
  // Where the list's hint stands, the adapter state shows while Bluetooth cannot serve.
  Ref<Text> AdapterState;
  Ref<SceneObject> ListHint;

  // --- buttons and inputs
  void SearchButtonOnClick();
  void StopSearchButtonOnClick();
  void CheckBoxMMOnClick();
  void CheckBoxInchOnClick();
  void AutoSaveBoxOnClick();
  bool SamplingTimeOnValueChanged(const std::string& text);
  void SamplingTimeOnValueFinished(const std::string& text);
  bool SampleIntervalTimeOnValueChanged(const std::string& text);
  void SampleIntervalTimeOnValueFinished(const std::string& text);
  void OpenSettingsDrawer();
  void CloseSettingsDrawer();
  void InfoButtonOnClick();
  void PrivacyPolicyButtonOnClick();
  void OnSwipe(SwipeDetect::SwipeDirection direction);

  // --- the sensor list
  void ListItemOnClick(const std::string& sensorName);
  void UpdateSensorList();
  void UpdateSensorList(const std::string& text);
  // The devices the list shows: those connected and selected first, then those found.
  [[nodiscard]] static std::vector<std::string> ListedNames(const BluetoothConnection& manager);
  // Everything the rows show: the names with the battery level and type of those connected,
  // then the selection.
  [[nodiscard]] static std::vector<std::string> ListContent(const BluetoothConnection& manager);
  // What a row says of a unit not connected: "unreachable" while Bluetooth does not serve,
  // "not seen yet" while a search has not seen it again; else nothing.
  [[nodiscard]] static std::string RowNote(const BluetoothConnection& manager, const std::string& name);
  void OnDiscoveryChanged();
  void OnAdapterStateChanged();
  void OnConnectionChanged(const std::string& text);
  [[nodiscard]] const std::string& GetBatterySprite(int percent) const;
  // Which of the five battery pictures (0 fullest) stands for the level in percent.
  [[nodiscard]] static std::size_t BatterySpriteIndex(int percent);
  // True when the device cannot join the one selected sensor.
  [[nodiscard]] static bool IsDeviceNotCompatible(const BTDeviceListItem& device, const std::string& selectedSensorName);
  // The kind letter of a device type's partner: "S" for M, "M" for S, "P" for pens, "L" for
  // level units, "-" for a type that pairs with nothing.
  [[nodiscard]] static std::string PartnerOf(const std::string& type);
  [[nodiscard]] static bool HasPartnerRule(const std::string& type);
  // Every object below root, root included, active or not, with that tag, in hierarchy order.
  [[nodiscard]] static std::vector<SceneObject*> GetAllTaggedWith(const std::string& tag, SceneObject& root);

  void updateSettingsDrawerGui();
  void ToggleSettingsDrawer(bool willAppear);
  // The web address of one of the links.
  [[nodiscard]] std::string LinkTo(const std::string& path) const;

 protected:
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void CheckFirstStart();
  void UpdateTimingInputsVisibility();
  // A found device or a battery level: the list is rebuilt once at the end of the frame,
  // however many a search reports in it.
  void ListUpdated() { listStale_ = true; }
  // Writes a timing input's text to its setting and shows the stored value; false, with the
  // reason beside the input, when the text is not a whole number of seconds in the setting's range.
  bool ApplyTimingText(InputField* input, Text* message, const NumberField& field, const std::string& text,
                       int (SettingsModel::*read)() const, void (SettingsModel::*write)(int));
  void OpenLink(const char* path);
  // Greys out a row that can join no selected sensor, says why, and warns once per device.
  void MarkUnpairable(BTDeviceListItem& row);
  void Unsubscribe();

  TweenHandle slide_;
  bool listStale_ = false;
  std::vector<std::string> listed_;  // ListContent when the rows were last built
  std::set<std::string> warnedUnpairable_;
};

}  // namespace tx
