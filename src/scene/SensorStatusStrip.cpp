#include "scene/SensorStatusStrip.h"

#include <algorithm>

#include "frame/SettingsController.h"
#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "sensors/Sensor.h"
#include "sensors/SensorDataSampler.h"

namespace tx {
namespace {

constexpr unsigned kConnectedRgb = 0x3C9A5F;
constexpr unsigned kConnectingRgb = 0xD99A2B;
// The parts of a chip fill this width: dot 0 to 16, name 28 to 218, state 226 to 366, battery icon
// 374 to 414, percentage 420 to 480. Widening one means moving those after it.
constexpr float kChipWidth = 480;

using look::Label;
using look::Left;

// The slot bound to the device, if any.
Sensor* SlotOf(const BluetoothConnection& connection, const std::string& name) {
  // Slots can be empty, and a selected device may have none; the null returned then counts as not
  // connected in StateOf.
  for (const Ref<Sensor>& slot : connection.ConnectableSensors)
    if (slot && slot->btName == name) return slot.get();
  return nullptr;
}

SensorStatusStrip::Chip BuildChip(SceneObject& strip, int index) {
  // One column per sensor, each starting at its half of the strip, so a second sensor
  // stands in the same place whatever the first one's texts are.
  const float column = 0.5f * static_cast<float>(index);
  SceneObject* root = CreateUiObject(strip, "Sensor" + std::to_string(index + 1),
                                     {{column, 0.5f}, {look::kMargin, 0}, {kChipWidth, SensorStatusStrip::kHeight}, {0, 0.5f}});
  SensorStatusStrip::Chip chip;
  chip.root = root;
  chip.dot = CreateImage(*root, "Dot", Left(0, 16, 16), look::kMutedColor);
  chip.dot->SetCornerRadius(8);
  chip.dot->SetRaycastTarget(false);
  chip.name = Label(*root, "Name", Left(28, 190, 40), "", 26, TextAnchor::MiddleLeft, true);
  chip.state = Label(*root, "State", Left(226, 140, 40), "", 24, TextAnchor::MiddleLeft, false, look::kMutedColor);
  chip.batteryIcon = CreateImage(*root, "BatteryIcon", Left(374, 40, 20), Color::White(), "drawer/battery-0");
  chip.batteryIcon->SetRaycastTarget(false);
  chip.battery = Label(*root, "Battery", Left(420, 60, 40), "", 24, TextAnchor::MiddleRight, true);
  root->SetActive(false);
  return chip;
}

}  // namespace

SensorStatusStrip::LinkState SensorStatusStrip::StateOf(const Sensor* slot, bool wasConnected) {
  if (slot && slot->isConnected()) {
    const SensorDataSampler* sampler = slot->DataSampler.get();
    const bool silent = sampler ? !sampler->IsFresh(slot) : slot->missedReplies() > 0;
    return silent ? LinkState::noReply : LinkState::connected;
  }
  return wasConnected ? LinkState::lost : LinkState::connecting;
}

void SensorStatusStrip::Start() {
  BluetoothConnection* link = connection.get();
  if (!link) return;
  link->OnConnectionChanged.Add([this](const std::string&) { Refresh(); }, this);
  link->OnSensorDataSamplerChanged.Add([this](SensorDataSampler*) { Refresh(); }, this);
  link->OnUpdatedConnectedSensorBattery.Add([this] { Refresh(); }, this);
  link->OnDiscoveryChanged.Add([this] { Refresh(); }, this);
  // A unit turning silent or answering again: each sampler says so the moment it happens.
  for (const Ref<SensorDataSampler>& sampler : {link->penSensorDataSampler, link->levelSensorDataSampler,
                                                link->oneAxisTdSensorDataSampler, link->twoAxisTdSensorDataSampler})
    if (sampler) sampler->OnUpdatedValue.Add([this] { Refresh(); }, this);
  Refresh();
}

void SensorStatusStrip::OnEnable() { Refresh(); }

void SensorStatusStrip::Refresh() {
  const BluetoothConnection* link = connection.get();
  if (!link) return;
  std::size_t shown = 0;
  for (const std::string& name : link->SelectedSensors) {
    // A name that is too short uses up no chip, so the next valid one takes its place; once both
    // chips are filled, further names are ignored.
    if (name.size() < 4 || shown == chips.size()) continue;
    Chip& chip = chips[shown++];
    const Sensor* slot = SlotOf(*link, name);
    // Names are added and not removed, so a device unselected and later picked again reads as
    // lost, not connecting, until its link is back.
    if (slot && slot->isConnected()) seenConnected_.insert(name);
    const LinkState state = StateOf(slot, seenConnected_.count(name) > 0);
    chip.root->SetActive(true);
    chip.name->SetText(BtNameFilter::GetLongName(name));
    // Indexed by LinkState, so the words must stay in the order of its enumerators.
    static constexpr const char* kWords[] = {"connected", "connecting…", "lost", "no reply"};
    chip.state->SetText(kWords[static_cast<int>(state)]);
    const Color stateColor = state == LinkState::connected    ? Color::FromRgb(kConnectedRgb)
                             : state == LinkState::connecting ? Color::FromRgb(kConnectingRgb)
                                                              : look::kAccentColor;
    chip.dot->SetColor(stateColor);
    const bool troubled = state == LinkState::lost || state == LinkState::noReply;
    chip.state->SetColor(troubled ? look::kAccentColor : look::kMutedColor);
    // StateOf gives these two states only for a non-null slot, which the block below relies on
    // when it reads the battery level.
    const bool battery = state == LinkState::connected || state == LinkState::noReply;
    chip.battery->sceneObject().SetActive(battery);
    chip.batteryIcon->sceneObject().SetActive(battery);
    if (battery) {
      // The limit itself is not low: 20 shows in ink, 19 in the accent colour.
      const bool low = slot->batterylevel < kLowBattery;
      chip.battery->SetText(std::to_string(slot->batterylevel) + " %");
      chip.battery->SetColor(low ? look::kAccentColor : look::kInkColor);
      chip.batteryIcon->SetSprite("drawer/battery-" +
                                   std::to_string(SettingsController::BatterySpriteIndex(slot->batterylevel)));
    }
  }
  for (std::size_t i = shown; i < chips.size(); ++i) chips[i].root->SetActive(false);
}

SensorStatusStrip* AddSensorStatus(const MainScene& scene, SceneObject& panel) {
  using namespace look;
  const float h = SensorStatusStrip::kHeight;
  // Make room: whatever fills the panel below its header starts lower.
  for (const auto& child : panel.children()) {
    RectLayout& r = child->transform().rect();
    const bool stretched = r.anchorMin.x == 0 && r.anchorMin.y == 0 && r.anchorMax.x == 1 && r.anchorMax.y == 1;
    // A child that covers the whole panel, such as a background, has no negative height delta and
    // stays as it is.
    if (!stretched || r.sizeDelta.y >= 0) continue;
    // With a centred pivot, shrinking by h and moving down by h / 2 lowers the top edge and keeps
    // the bottom: a delta of -104 becomes -152 and the centre drops 24, so the top falls by 48.
    r.sizeDelta.y -= h;
    r.anchoredPosition.y -= h / 2;
  }
  Image* strip = CreateBar(panel, "SensorStatus", true, h, Color::FromRgb(kQuiet));
  strip->transform().rect().anchoredPosition.y = -kBarHeight;
  strip->SetRaycastTarget(false);
  auto* status = strip->sceneObject().AddComponent<SensorStatusStrip>();
  status->connection = scene.connection;
  for (int i = 0; i < 2; ++i) status->chips[static_cast<std::size_t>(i)] = BuildChip(strip->sceneObject(), i);
  return status;
}

}  // namespace tx
