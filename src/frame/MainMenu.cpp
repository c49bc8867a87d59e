/*
 * Keeps the menu's buttons in step with the connected sensors. Enter subscribes to the sampler and
 * the Bluetooth connection, and their events lead to SetButtonStates, which works out the buttons
 * anew from datasampler and ConnectedCount. A connection event goes through a delay routine first,
 * which waits until two sensors are counted. Exit and OnDestroy share RemoveListeners.
 */
#include "frame/MainMenu.h"

#include <algorithm>

#include "link/BluetoothConnection.h"
#include "platform/ui/Button.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/SensorDataSampler.h"
#include "sensors/TdDataSampler.h"

namespace tx {

namespace {
using TextListener = void (MainMenu::*)(const std::string&);
using PlainListener = void (MainMenu::*)();
// UpdateButtonState has two overloads; these constants pick one by signature, so that Add and
// Remove name the same function.
constexpr TextListener kOnConnectionText = &MainMenu::UpdateButtonState;
constexpr PlainListener kOnSensorConnected = &MainMenu::UpdateButtonState;

void SetInteractable(const Ref<Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}
}  // namespace

// Empty entries in ConnectedSensors are not counted, and without a connection object the count is
// 0.
std::size_t MainMenu::ConnectedCount() const {
  if (!btConnection) return 0;
  const auto& connected = btConnection->ConnectedSensors;
  return static_cast<std::size_t>(
      std::count_if(connected.begin(), connected.end(), [](const Ref<Sensor>& s) { return static_cast<bool>(s); }));
}

void MainMenu::SetButtonStates() {
  tx::SensorDataSampler* sampler = datasampler.get();
  const bool td = dynamic_cast<TdDataSampler*>(sampler) != nullptr;
  const std::size_t connected = ConnectedCount();
  // A TD sampler shuts out the general buttons; with two sensors connected it enables the log and
  // pair buttons instead. With no sampler at all, only the sensor display button can be on.
  const bool general = sampler && (sampler->anyConnectedSensors() || connected > 0) && !td;
  for (const auto& button : Buttons) SetInteractable(button, general);
  const bool oneAxisTd = dynamic_cast<OneAxisTdDataSampler*>(sampler) && (sampler->anyConnectedSensors() || connected > 0);
  for (const auto& button : oneAxisTdButtons) SetInteractable(button, general || oneAxisTd);
  SetInteractable(sensorDisplayButton, connected >= 1);
  SetInteractable(sensorLogButton, connected >= 2 && td);
  for (const auto& button : tdPairButtons) SetInteractable(button, connected >= 2 && td);
}

void MainMenu::Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
                     tx::SensorDataSampler* sampler, int startViewId) {
  AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
  // Has to happen while datasampler still names the old sampler, which would otherwise keep
  // calling this menu.
  if (hasSubscribed && datasampler) {
    datasampler->OnConnectionChanged.Remove(this, &MainMenu::SetButtonStates);
    hasSubscribed = false;
  }
  datasampler = sampler;
  if (sampler) {
    if (!hasSubscribed) sampler->OnConnectionChanged.Add(this, &MainMenu::SetButtonStates);
    hasSubscribed = true;
    SetButtonStates();
  }
  if (BluetoothConnection* manager = btConnection.get()) {
    RemoveManagerListeners();  // one subscription each, however often the menu is entered
    manager->OnConnectionChanged.Add(this, kOnConnectionText);
    manager->OnSensorDataSamplerChanged.Add(this, &MainMenu::UpdateDataSampler);
  }
}

void MainMenu::UpdateButtonState(const std::string&) { SetButtonStates(); }

void MainMenu::UpdateDataSampler(tx::SensorDataSampler* sampler) {
  datasampler = sampler;
  if (!sampler) {
    SetButtonStates();
    return;
  }
  if (Sensor* watched = sampler->Sensor1() ? sampler->Sensor1() : sampler->Sensor2()) {
    watched->OnSensorConnected.Remove(this, kOnSensorConnected);  // stays one-shot
    watched->OnSensorConnected.Add(this, kOnSensorConnected);
  }
  SetButtonStates();
}

void MainMenu::UpdateButtonState() {
  // Both slots are cleared because either may be the watched one; this is what makes the
  // subscription one-shot.
  if (tx::SensorDataSampler* sampler = datasampler.get()) {
    for (Sensor* slot : {sampler->Sensor1(), sampler->Sensor2()})
      if (slot) slot->OnSensorConnected.Remove(this, kOnSensorConnected);
  }
  // Events in quick succession restart the wait and leave just one routine pending.
  StopAllRoutines();
  StartRoutine(DelayUpdateButtonStatesRoutine());
}

Routine MainMenu::DelayUpdateButtonStatesRoutine() {
  // Checked at fixed steps, but only once the count was seen to reach two: the count
  // changes with connection events alone, so a sleeping engine need not tick for it.
  do {
    co_await WaitUntilWoken{[this] { return ConnectedCount() >= 2; }};
    // A sensor may drop out during this step, so the count is tested again and, if too low, the
    // wait starts over.
    co_await NextFixedStep{};
  } while (ConnectedCount() < 2);
  SetButtonStates();
}

void MainMenu::OnViewFinished(int viewId) {
  AppState::OnViewFinished(viewId);
  // Enabled is still true if the end did not leave the menu; then view 1 follows, whichever view
  // ended.
  if (Enabled) setView(1);
}

void MainMenu::RemoveListeners() {
  if (tx::SensorDataSampler* sampler = datasampler.get(); sampler && sampler->Sensor1())
    sampler->Sensor1()->OnSensorConnected.Remove(this, kOnSensorConnected);
  RemoveManagerListeners();
}

void MainMenu::RemoveManagerListeners() {
  if (BluetoothConnection* manager = btConnection.get()) {
    manager->OnSensorDataSamplerChanged.Remove(this, &MainMenu::UpdateDataSampler);
    manager->OnConnectionChanged.Remove(this, kOnConnectionText);
  }
}

void MainMenu::Exit() {
  RemoveListeners();
  AppState::Exit();
}

// Covers a menu destroyed while entered, whose listeners would otherwise still point to it.
void MainMenu::OnDestroy() { RemoveListeners(); }

void MainMenu::Start() { SetButtonStates(); }

}  // namespace tx
