#pragma once
// The main menu, application state 0: the screen from which the user starts a measurement
// program or the report browser. It keeps the program entries enabled exactly when the
// connected sensors and the current sampler allow them: the general programs need a pen or
// level sampler with a connected sensor, the sensor display any connected sensor, the
// sensor log two connected TD units.
//
// It watches the sampler that was current when it was entered (connection changes), the
// connection manager (connection events, sampler changes) and, after a sampler change, its
// first sensor's connection, after which it polls every fixed step until two sensors are
// connected. View 0 must finish by itself; the menu screen is view 1.
#include <string>
#include <vector>

#include "frame/AppState.h"

namespace tx {

class BluetoothConnection;
class Button;
class Sensor;

class MainMenu : public AppState {
 public:
  Ref<BluetoothConnection> btConnection;
  Ref<Button> sensorLogButton;
  Ref<Button> sensorDisplayButton;
  // The entries of the other sensor programs.
  std::vector<Ref<Button>> Buttons;
  // Entries of programs that also measure with a pair of one-axis TD units (soft foot):
  // enabled as the entries in Buttons, and also while the one-axis TD sampler has a unit.
  std::vector<Ref<Button>> oneAxisTdButtons;
  // Entries that need a pair of TD units (one-axis or two-axis), such as shaft alignment.
  std::vector<Ref<Button>> tdPairButtons;
  Ref<tx::SensorDataSampler> datasampler;
  bool hasSubscribed = false;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings,
             tx::SensorDataSampler* sampler, int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;
  void SetButtonStates() override;

  // Listener of the connection manager's OnConnectionChanged (the text is ignored).
  void UpdateButtonState(const std::string& text);
  // Listener of the connection manager's OnSensorDataSamplerChanged.
  void UpdateDataSampler(tx::SensorDataSampler* sampler);
  // One-shot listener of the watched sensor's OnSensorConnected.
  void UpdateButtonState();

 protected:
  // The first activation refreshes the entries with whatever sampler is known by then.
  void Start() override;
  void OnDestroy() override;

 private:
  Routine DelayUpdateButtonStatesRoutine();
  // What leaving and destruction remove: the watched sensor's and the manager's listeners.
  void RemoveListeners();
  void RemoveManagerListeners();
  [[nodiscard]] std::size_t ConnectedCount() const;
};

}  // namespace tx
