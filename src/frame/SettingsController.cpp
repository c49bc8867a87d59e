#include "frame/SettingsController.h"

#include <algorithm>
#include <utility>

#include "format/TypedNumber.h"

#include "frame/BTDeviceListItem.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/ScreenDimmer.h"
#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/Sensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

using Drawer = SettingsModel::DrawerStates;
using Unit = SettingsModel::UnitSettings;

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The letter P anywhere in the type is enough; the two numbers also catch types that lack the
// letter.
bool IsPenFamily(const std::string& type) { return Has(type, "P") || Has(type, "2220") || Has(type, "2230"); }

void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void ShowComponent(const Ref<T>& component, bool shown) {
  // Switches the object that carries the component, not the component alone.
  if (component) component->sceneObject().SetActive(shown);
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Objects already destroyed in this frame are gone from the list, whatever still holds them.
void CollectTagged(SceneObject& object, const std::string& tag, std::vector<SceneObject*>& out) {
  // Leaves out the whole branch below such an object. Without this, a second rebuild in the same
  // frame would find the old rows again and destroy them twice.
  if (object.destroyPending()) return;
  if (object.tag() == tag) out.push_back(&object);
  for (const auto& child : object.children()) CollectTagged(*child, tag, out);
}

}  // namespace

// ---------------------------------------------------------------- start

void SettingsController::Start() {
  // Changes nothing while the model says CLOSED, its initial state; a drawer the model holds as
  // open is sent back to its resting place.
  CloseSettingsDrawer();
  updateSettingsDrawerGui();
  if (BluetoothConnection* manager = SensorConnection.get()) {
    manager->OnFoundUnit.Add(this, &SettingsController::ListUpdated);
    manager->OnUpdatedConnectedSensorBattery.Add(this, &SettingsController::ListUpdated);
    manager->OnConnectionChanged.Add(this, &SettingsController::OnConnectionChanged);
    manager->OnDiscoveryChanged.Add(this, &SettingsController::OnDiscoveryChanged);
    manager->OnAdapterStateChanged.Add(this, &SettingsController::OnAdapterStateChanged);
  }
  // The listeners hear only later changes, so the state that already stands is fetched once by
  // hand. The same goes for CheckFirstStart and the timing inputs below.
  OnAdapterStateChanged();
  if (VersionNumber)
    if (const auto* info = engine().services().Get<ApplicationInfo>()) VersionNumber->SetText(info->version);
  if (SettingsModel* settings = settingsModel.get()) settings->OnChangedSettings.Add(this, &SettingsController::CheckFirstStart);
  CheckFirstStart();
  UpdateTimingInputsVisibility();
}

// The manager and the model are separate objects that may outlive this one, and would otherwise
// keep calling it.
void SettingsController::OnDestroy() { Unsubscribe(); }

void SettingsController::LateUpdate() {
  // The flag is cleared before the work, so one batch of reports leads to at most one comparison.
  // A report that arrives later sets it again for the next pass.
  if (!std::exchange(listStale_, false)) return;
  // A battery report or a search that finds no new sensor leaves the rows as they are.
  if (const BluetoothConnection* manager = SensorConnection.get(); manager && ListContent(*manager) != listed_)
    UpdateSensorList();
}

// Mirrors the subscriptions in Start: a listener added there needs its removal here, with the same
// method.
void SettingsController::Unsubscribe() {
  if (BluetoothConnection* manager = SensorConnection.get()) {
    manager->OnFoundUnit.Remove(this, &SettingsController::ListUpdated);
    manager->OnUpdatedConnectedSensorBattery.Remove(this, &SettingsController::ListUpdated);
    manager->OnConnectionChanged.Remove(this, &SettingsController::OnConnectionChanged);
    manager->OnDiscoveryChanged.Remove(this, &SettingsController::OnDiscoveryChanged);
    manager->OnAdapterStateChanged.Remove(this, &SettingsController::OnAdapterStateChanged);
  }
  if (SettingsModel* settings = settingsModel.get())
    settings->OnChangedSettings.Remove(this, &SettingsController::CheckFirstStart);
}

// Runs on every settings change, which is also how the popup goes away: choosing a unit stores it,
// the model raises its event, and the unit is no longer UNSET. Without a model the popup stays
// hidden.
void SettingsController::CheckFirstStart() {
  const SettingsModel* settings = settingsModel.get();
  SetActive(FirstStartUnitPopup, settings && settings->unitSettings() == Unit::UNSET);
}

void SettingsController::updateSettingsDrawerGui() {
  if (const SettingsModel* settings = settingsModel.get()) {
    // While the unit is UNSET neither mark shows.
    ShowComponent(checkMarkmm, settings->unitSettings() == Unit::mm);
    ShowComponent(checkMarkInch, settings->unitSettings() == Unit::inch);
    // Filled in without a notification, so that showing a stored value is not taken for typing and
    // written back.
    if (SamplingTimeInput) SamplingTimeInput->SetTextWithoutNotify(std::to_string(settings->MinMaxSamplingTime()));
    if (SampleIntervalTimeInput)
      SampleIntervalTimeInput->SetTextWithoutNotify(std::to_string(settings->MinMaxSampleIntervalTime()));
  }
  UpdateSensorList();
}

void SettingsController::UpdateTimingInputsVisibility() {
  const SensorDataSampler* sampler = SensorConnection ? SensorConnection->SensorDataSampler() : nullptr;
  // A dynamic_cast of a null pointer gives null, so with no manager or no sampler both timing
  // inputs are hidden.
  const bool pen = dynamic_cast<const PenDataSampler*>(sampler) != nullptr;
  const bool td = dynamic_cast<const OneAxisTdDataSampler*>(sampler) || dynamic_cast<const TwoAxisTdDataSampler*>(sampler);
  // The parent is switched rather than the input, so whatever shares that parent appears and
  // disappears with it.
  if (SamplingTimeInput)
    if (SceneObject* parent = SamplingTimeInput->sceneObject().parent()) parent->SetActive(pen);
  if (SampleIntervalTimeInput)
    if (SceneObject* parent = SampleIntervalTimeInput->sceneObject().parent()) parent->SetActive(td);
}

// ---------------------------------------------------------------- settings

void SettingsController::CheckBoxMMOnClick() {
  // The write raises OnChangedSettings before it returns, so CheckFirstStart has already run when
  // the marks are redrawn.
  if (SettingsModel* settings = settingsModel.get()) settings->unitSettings(Unit::mm);
  updateSettingsDrawerGui();
}

void SettingsController::CheckBoxInchOnClick() {
  if (SettingsModel* settings = settingsModel.get()) settings->unitSettings(Unit::inch);
  updateSettingsDrawerGui();
}

void SettingsController::AutoSaveBoxOnClick() {
  if (SettingsModel* settings = settingsModel.get()) settings->autoSave(!settings->autoSave());
  updateSettingsDrawerGui();
}

bool SettingsController::ApplyTimingText(InputField* input, Text* message, const NumberField& field,
                                         const std::string& text, int (SettingsModel::*read)() const,
                                         void (SettingsModel::*write)(int)) {
  SettingsModel* settings = settingsModel.get();
  if (!settings) return false;
  const TypedNumber typed = ParseTypedNumber(text, field);
  if (typed.value) (settings->*write)(static_cast<int>(*typed.value));
  if (input) input->SetTextWithoutNotify(std::to_string((settings->*read)()));
  if (message)
    message->SetText(typed.value ? "" : typed.refusal + "; " + std::to_string((settings->*read)()) + " s stays.");
  return typed.value.has_value();
}

bool SettingsController::SamplingTimeOnValueChanged(const std::string& text) {
  return ApplyTimingText(SamplingTimeInput.get(), SamplingTimeMessage.get(),
                         {"The sampling time", SettingsModel::kMinSamplingTime, SettingsModel::kMaxSamplingTime, "s", true},
                         text, &SettingsModel::MinMaxSamplingTime, &SettingsModel::MinMaxSamplingTime);
}

void SettingsController::SamplingTimeOnValueFinished(const std::string& text) {
  // Text that was refused has already been replaced by the stored value, so the full redraw, which
  // may rebuild the sensor rows, is left out.
  if (SamplingTimeOnValueChanged(text)) updateSettingsDrawerGui();
}

bool SettingsController::SampleIntervalTimeOnValueChanged(const std::string& text) {
  return ApplyTimingText(SampleIntervalTimeInput.get(), SampleIntervalTimeMessage.get(),
                         {"The interval", SettingsModel::kMinSampleIntervalTime,
                          SettingsModel::kMaxSampleIntervalTime, "s", true},
                         text, &SettingsModel::MinMaxSampleIntervalTime, &SettingsModel::MinMaxSampleIntervalTime);
}

void SettingsController::SampleIntervalTimeOnValueFinished(const std::string& text) {
  if (SampleIntervalTimeOnValueChanged(text)) updateSettingsDrawerGui();
}

// ---------------------------------------------------------------- opening and closing

void SettingsController::OpenSettingsDrawer() {
  SettingsModel* settings = settingsModel.get();
  // CLOSING counts as closed, so the drawer can be turned round on its way. A repeated call in
  // OPEN or OPENING ends here and starts neither a new slide nor a new search.
  if (!settings || (settings->drawerState() != Drawer::CLOSED && settings->drawerState() != Drawer::CLOSING)) return;
  ToggleSettingsDrawer(true);
  if (tx::ScreenDimmer* dimmer = ScreenDimmer.get()) dimmer->Dim(settingsDrawer.get());
  // Searches on opening only when nothing is connected; otherwise the user starts a search with
  // the button.
  if (BluetoothConnection* manager = SensorConnection.get(); manager && manager->ConnectedSensors.empty())
    (void)manager->StartDiscovery();
}

void SettingsController::CloseSettingsDrawer() {
  SettingsModel* settings = settingsModel.get();
  // The counterpart of the test in OpenSettingsDrawer: only a drawer that is open or opening is
  // closed, so the dimmer is cleared only for a drawer that was in use.
  if (!settings || (settings->drawerState() != Drawer::OPENING && settings->drawerState() != Drawer::OPEN)) return;
  ToggleSettingsDrawer(false);
  if (tx::ScreenDimmer* dimmer = ScreenDimmer.get()) dimmer->Clear(settingsDrawer.get());
}

void SettingsController::ToggleSettingsDrawer(bool willAppear) {
  // The state changes before the slide starts and also when no drawer object is set, so the guards
  // in the open and close methods see the new side at once, not after half a second.
  if (SettingsModel* settings = settingsModel.get()) settings->drawerState(willAppear ? Drawer::OPEN : Drawer::CLOSED);
  SceneObject* drawer = settingsDrawer.get();
  if (!drawer) return;
  // The slide always ends at the resting place of that side, even when it reverses a slide
  // that is still under way.
  const float scale = Canvas::ScaleFor(ScreenSizeOf(engine()));
  // The travel grows with the canvas scale: at a scale of 1.5 the open drawer rests at x = 1485,
  // and closed it rests at 0. Height and depth keep their present values.
  const float targetX = willAppear ? kSlideUnits * scale : 0;
  const Vector3 now = drawer->transform().position();
  // The running slide has to go first, or two tweens would pull the same transform towards
  // different targets.
  slide_.Kill();
  slide_ = Tween::Move(drawer->transform(), {targetX, now.y, now.z}, kSlideSeconds);
}

// Swipes need no check of the drawer here, since the two methods ignore a swipe towards the side
// where it already is.
void SettingsController::OnSwipe(SwipeDetect::SwipeDirection direction) {
  if (direction == SwipeDetect::SwipeDirection::RIGHT) OpenSettingsDrawer();
  if (direction == SwipeDetect::SwipeDirection::LEFT) CloseSettingsDrawer();
}

// ---------------------------------------------------------------- search

void SettingsController::SearchButtonOnClick() {
  // Hidden at once so that it cannot be pressed twice; OnDiscoveryChanged later sets both search
  // buttons from the manager's own flag.
  SetActive(SearchButton, false);
  if (BluetoothConnection* manager = SensorConnection.get()) (void)manager->StartDiscovery();
}

void SettingsController::StopSearchButtonOnClick() {
  SetActive(StopSearchButton, false);
  if (BluetoothConnection* manager = SensorConnection.get()) manager->CancelDiscovery();
}

void SettingsController::OnDiscoveryChanged() {
  const BluetoothConnection* manager = SensorConnection.get();
  if (!manager) return;
  bool busy = manager->discovering;
  for (const Ref<Sensor>& slot : manager->ConnectableSensors) {
    if (!slot) continue;
    const auto state = slot->connectStatus();
    busy = busy || state == Sensor::connectionStates::connecting || state == Sensor::connectionStates::disconnecting;
  }
  SetActive(SearchSpinner, busy);
  SetActive(MainMenuBtSpinner, busy);
  SetActive(SearchButton, !manager->discovering);
  SetActive(StopSearchButton, manager->discovering);
  ListUpdated();  // a search marks the units it has yet to see again
}

void SettingsController::OnAdapterStateChanged() {
  const BluetoothConnection* manager = SensorConnection.get();
  const std::string state = manager ? manager->adapterState : std::string();
  if (Text* label = AdapterState.get()) label->SetText(state);
  ShowComponent(AdapterState, !state.empty());
  SetActive(ListHint, state.empty());
  ListUpdated();  // the rows say whether their units are in reach
}

// A new connection can also bring another sampler, hence the refresh of the timing inputs; the
// text is not used.
void SettingsController::OnConnectionChanged(const std::string& text) {
  OnDiscoveryChanged();
  UpdateSensorList();
  UpdateTimingInputsVisibility();
}

void SettingsController::UpdateSensorList(const std::string& text) {
  OnDiscoveryChanged();
  UpdateSensorList();
}

// ---------------------------------------------------------------- the sensor list

std::vector<std::string> SettingsController::ListedNames(const BluetoothConnection& manager) {
  // Names already found keep their place; only missing ones are put in front, one at a time, so
  // the last one added leads. With A found, B and C connected and D selected, the list becomes D,
  // C, B, A. Selected names shorter than four characters are not added.
  std::vector<std::string> names = manager.getAvailableSensors();
  for (const Ref<Sensor>& sensor : manager.ConnectedSensors)
    if (sensor && !Contains(names, sensor->btName)) names.insert(names.begin(), sensor->btName);
  for (const std::string& selected : manager.SelectedSensors)
    if (selected.size() >= 4 && !Contains(names, selected)) names.insert(names.begin(), selected);
  return names;
}

std::vector<std::string> SettingsController::ListContent(const BluetoothConnection& manager) {
  std::vector<std::string> content = ListedNames(manager);
  for (std::string& name : content) {
    if (const Sensor* connected = manager.GetConnectedSensor(name))
      name += '\n' + std::to_string(connected->batterylevel) + '\n' + connected->TypeString;
    else if (const std::string note = RowNote(manager, name); !note.empty())
      name += '\n' + note;
  }
  content.emplace_back();  // the selection after the rows
  content.insert(content.end(), manager.SelectedSensors.begin(), manager.SelectedSensors.end());
  return content;
}

std::string SettingsController::RowNote(const BluetoothConnection& manager, const std::string& name) {
  if (manager.GetConnectedSensor(name)) return {};
  if (!manager.adapterState.empty()) return "unreachable";
  if (manager.isStale(name)) return "not seen yet";
  return {};
}

void SettingsController::UpdateSensorList() {
  listStale_ = false;
  BluetoothConnection* manager = SensorConnection.get();
  if (!manager) return;
  const std::vector<std::string> names = ListedNames(*manager);
  listed_ = ListContent(*manager);

  if (SceneObject* root = scrollview.get()) {
    for (SceneObject* old : GetAllTaggedWith(kRowTag, *root)) {
      old->SetActive(false);  // gone from the list at once; destroyed at the end of the frame
      engine().Destroy(old);
    }
  }
  const std::vector<std::string>& selection = manager->SelectedSensors;
  for (const std::string& name : names) {
    if (name.empty() || !rowTemplate) continue;
    SceneObject* rowObject = engine().Instantiate(rowTemplate, scrollview.get());
    BTDeviceListItem* row = rowObject ? rowObject->GetComponent<BTDeviceListItem>() : nullptr;
    if (!row) {
      if (rowObject) engine().Destroy(rowObject);
      continue;
    }
    rowObject->SetTag(kRowTag);
    rowObject->SetName(name);  // a row's path names its device
    const std::string type = BtNameFilter::GetType(name);
    if (row->DevicePrefix) row->DevicePrefix->SetText(type);
    if (row->DeviceSerial) row->DeviceSerial->SetText(std::string(type.size() >= 4 ? " " : "") + " " + BtNameFilter::GetSerial(name));
    row->SensorName = name;
    const Sensor* connected = manager->GetConnectedSensor(name);
    ShowComponent(row->BatteryImage, connected != nullptr);
    ShowComponent(row->DeviceType, connected != nullptr);
    if (connected) {
      if (row->BatteryImage) row->BatteryImage->SetSprite(GetBatterySprite(connected->batterylevel));
      if (Text* percent = row->BatteryPercent.get()) {
        percent->sceneObject().SetActive(true);
        percent->SetText(std::to_string(connected->batterylevel) + " %");
      }
      if (row->DeviceType) row->DeviceType->SetText(connected->TypeString);
    }
    if (const std::string note = RowNote(*manager, name); !note.empty()) row->SetNote(note);
    if (row->CheckboxButton) row->CheckboxButton->onClick.Add([this, name] { ListItemOnClick(name); }, this);
    if (Contains(selection, name))
      row->Check();
    else if (selection.size() >= 2)
      row->SetUnselectable();
    else if (selection.size() == 1 && !HasPartnerRule(type))
      MarkUnpairable(*row);
    else if (selection.size() == 1 && IsDeviceNotCompatible(*row, selection.front()))
      row->SetUnselectable();
  }
}

void SettingsController::ListItemOnClick(const std::string& sensorName) {
  BluetoothConnection* manager = SensorConnection.get();
  if (!manager) return;
  if (Contains(manager->SelectedSensors, sensorName))
    (void)manager->UnselectSensor(sensorName);
  else
    (void)manager->SelectSensor(sensorName);
  // Replaces the very row whose click is being handled. That relies on destruction waiting for the
  // end of the frame, as the handler and its captured name belong to that row.
  UpdateSensorList();
  OnDiscoveryChanged();
}

// The limits are the lowest level of each picture: 91 gives 0, 90 gives 1, 31 gives 3 and 30 gives
// 4. Values outside 0 to 100 fall into the first or last picture, so the index always fits the
// five sprites.
std::size_t SettingsController::BatterySpriteIndex(int percent) {
  if (percent >= 91) return 0;
  if (percent >= 71) return 1;
  if (percent >= 51) return 2;
  if (percent >= 31) return 3;
  return 4;
}

const std::string& SettingsController::GetBatterySprite(int percent) const {
  return BatterySprites[BatterySpriteIndex(percent)];
}

// The first match wins, so a type with both an M and an S is treated as an M, and the pen test
// sees only types with neither letter.
std::string SettingsController::PartnerOf(const std::string& type) {
  if (Has(type, "M")) return "S";
  if (Has(type, "S")) return "M";
  if (IsPenFamily(type)) return "P";
  // The level sampler takes two level units, of any level type.
  if (KindOfType(type) == SensorKind::Level) return "L";
  return "-";
}

bool SettingsController::HasPartnerRule(const std::string& type) { return PartnerOf(type) != "-"; }

void SettingsController::MarkUnpairable(BTDeviceListItem& row) {
  row.SetUnselectable("no partner");
  // A unit of a kind that pairs with nothing is a fact of the kit, not a failure: said once.
  if (warnedUnpairable_.insert(row.SensorName).second)
    Log::Warning("No partner rule for the sensor " + row.SensorName + ": it cannot join another sensor");
}

bool SettingsController::IsDeviceNotCompatible(const BTDeviceListItem& device, const std::string& selectedSensorName) {
  std::string type = BtNameFilter::GetType(device.SensorName);
  const std::string partner = PartnerOf(type);
  // UpdateSensorList has already sorted these types out through HasPartnerRule; the test serves
  // direct callers.
  if (partner == "-") return true;
  const std::string selectedType = BtNameFilter::GetType(selectedSensorName);
  // Pens and level units pair by family, so the exact types may differ.
  if (partner == "P") return !IsPenFamily(selectedType);
  if (partner == "L") return KindOfType(selectedType) != SensorKind::Level;
  // For the M and S types the first character is exchanged for the partner letter and the rest
  // must agree: "M5" asks for "S5", so a selected "S6" does not fit.
  if (type.size() > 1) type.erase(0, 1);
  return selectedType != partner + type;
}

std::vector<SceneObject*> SettingsController::GetAllTaggedWith(const std::string& tag, SceneObject& root) {
  std::vector<SceneObject*> found;
  CollectTagged(root, tag, found);
  return found;
}

// ---------------------------------------------------------------- links

std::string SettingsController::LinkTo(const std::string& path) const {
  std::string host = kDefaultWebHost;
  if (const auto* store = engine().services().Get<SettingsStore>(); store && store->HasKey(kWebHostKey))
    host = store->GetString(kWebHostKey, host);
  while (host.ends_with('/')) host.pop_back();
  return host + path;
}

void SettingsController::OpenLink(const char* path) {
  if (UrlOpener* opener = engine().services().Get<UrlOpener>())
    opener->OpenUrl(LinkTo(path));
  else
    Log::Warning("No way to open " + LinkTo(path));
}

void SettingsController::InfoButtonOnClick() { OpenLink(kManualsPath); }

void SettingsController::PrivacyPolicyButtonOnClick() { OpenLink(kPrivacyPolicyPath); }

}  // namespace tx
