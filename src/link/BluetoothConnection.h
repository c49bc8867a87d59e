#pragma once
// The one component that owns the link to the sensors. It binds the plugin's bridge to its
// scene object (texts arrive as the message "rxHandler"), sorts the plugin's texts into
// sensor replies (raised as OnReceivedData) and connection events (interpreted; raised as
// OnConnectionChanged and friends), runs the device search, tracks the one awaited reply
// and its time-out, keeps the user's selection of devices (stored under "SELECTEDSENSORS")
// and, every 2 s and after most events, brings the connections in line with it one change
// at a time. It also names the current data sampler for the whole app.
//
// Sensor slots and samplers are scene components that outlive no scene; the lists hold
// handles that read null once a slot is gone. Main thread only.
//
// The class spans two sources: link/BluetoothConnection.cpp (bridge, plugin texts, search,
// awaited reply, stored selection) and sensors/BluetoothSelection.cpp (slots, samplers, the
// reconcile step, diagnostics), which sits with the sensors because it works their slots.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class Sensor;
class SensorDataSampler;
class PermissionService;
class SettingsStore;

class BluetoothConnection : public Component {
 public:
  static constexpr const char* kSelectedSensorsKey = "SELECTEDSENSORS";
  static constexpr const char* kCallbackMethod = "rxHandler";
  static constexpr double kTickSeconds = 2.0;

  // --- events
  // The current sampler was set (argument: it, or null).
  Event<tx::SensorDataSampler*> OnSensorDataSamplerChanged;
  Event<> OnFoundUnit;
  // Arguments: adapter available, Bluetooth enabled.
  Event<bool, bool> OnBluetoothError;
  Event<> OnDiscoveryChanged;
  // A connection event text ("connected socket", "disconnected bt:", "connect socket failed").
  Event<const std::string&> OnConnectionChanged;
  // A slot's connect request was accepted (argument: the device name); raised by the slot.
  Event<const std::string&> OnSensorConnected;
  // Every sensor reply, and the text "timeout" when the awaited reply is lost.
  Event<const std::string&> OnReceivedData;
  Event<> OnUpdatedConnectedSensorBattery;

  // --- state
  std::vector<std::string> SelectedSensors;
  // Every slot a sampler registered, in registration order.
  std::vector<Ref<Sensor>> ConnectableSensors;
  // Slots whose status is connected; the slots add and remove themselves.
  std::vector<Ref<Sensor>> ConnectedSensors;
  // Names found, joined with ";", in the order they were found. A new search keeps them:
  // those it has not seen again are stale until it sees them, and go when it ends without
  // them (unless connected or selected, which keep being tried).
  std::string availableSensors;
  std::vector<std::string> staleSensors;
  // A search is running, as last reported by the plugin.
  bool discovering = false;
  // Why Bluetooth cannot serve, in the words of the plugin's last adapter event
  // ("Bluetooth adapter not available", "Bluetooth not enabled"); empty while it serves.
  // OnAdapterStateChanged tells the drawer, which shows it.
  std::string adapterState;
  Event<> OnAdapterStateChanged;
  bool waitingForMessage = false;
  double SensorMessageTimeout = 0;  // engine time at which the awaited reply counts as lost
  double ticker = 0;                // engine time of the last reconcile tick

  // The four samplers of the scene.
  Ref<tx::SensorDataSampler> penSensorDataSampler;
  Ref<tx::SensorDataSampler> oneAxisTdSensorDataSampler;
  Ref<tx::SensorDataSampler> twoAxisTdSensorDataSampler;
  Ref<tx::SensorDataSampler> levelSensorDataSampler;

  // --- the current sampler (property)
  tx::SensorDataSampler* SensorDataSampler() const;
  void SensorDataSampler(tx::SensorDataSampler* sampler);

  // --- search, commands, plugin texts
  // Always true: the search starts after a short delay; its progress arrives as texts.
  bool StartDiscovery();
  // The name was found in an earlier search and not yet in the one running.
  [[nodiscard]] bool isStale(const std::string& name) const;
  void CancelDiscovery();
  // Marks a reply as awaited until now + timeoutSeconds and writes the frame on the socket.
  std::string sendCommand(const std::string& frame, int socket, double timeoutSeconds);
  // Every text the plugin sends; tolerates any text.
  void rxHandler(const std::string& text);
  void OnConnectedSensorBatteryUpdated();
  void requestBluetooth();

  // --- selection and the reconcile step
  // True when the slot was added; false for null or a slot registered before.
  bool RegisterSensor(Sensor* slot);
  // Always true: the name is in (or out of) the stored selection, and one reconcile step ran.
  bool SelectSensor(const std::string& name);
  bool UnselectSensor(const std::string& name);
  [[nodiscard]] std::vector<std::string> getAvailableSensors() const;
  [[nodiscard]] Sensor* GetConnectedSensor(const std::string& name) const;
  // A registered slot holds the name (connected or on its way there).
  [[nodiscard]] bool sensorIsAssigned(const std::string& name) const;
  // A connected slot holds the name.
  [[nodiscard]] bool sensorIsConnected(const std::string& name) const;
  // The reconcile step: disconnect one unselected sensor, or else connect one selected one.
  void ConnectionManager();
  // True when this step acted (a disconnect asked for, or the search cancelled first), so
  // the step does nothing more; false when every connected sensor is still selected.
  bool disconnectUnselected();
  // True when a connect was asked for (or the search cancelled first); false when no
  // selected, found and unassigned sensor could be given a slot.
  bool connectSelected();
  // True when a free slot under a fitting sampler took the connect request for the name (or
  // the search was cancelled first, to connect on a later step); false when no slot did.
  bool tryConnectSensor(const std::string& name);
  // The sampler that fits a device name (from the four references above).
  [[nodiscard]] tx::SensorDataSampler* GetSensorDataSamplerType(const std::string& name) const;
  // The sampler a slot must sit under to take a device of the type (from the slot's ancestors).
  [[nodiscard]] tx::SensorDataSampler* GetSensorDataSamplerType(const std::string& type, Sensor* slot) const;
  void SetSensorDataSampler(const std::string& name);

  // Diagnostic lists of the selection, the slots and the found names.
  [[nodiscard]] std::string LogAll() const;
  [[nodiscard]] std::string LogListSelections() const;
  [[nodiscard]] std::string LogListAvailable() const;
  [[nodiscard]] std::string LogListConnected() const;
  [[nodiscard]] std::string LogListFound() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double Now() const;
  // Asks the engine to wake for the reply time-out and the next reconcile step.
  void WakeForNextCheck();
  void CheckPermissions();
  void AskFor(PermissionService& permissions, const std::string& permission);
  void HandleConnectionEvent(const std::string& text);
  void SetAdapterState(std::string state);
  // Records the device of a "found bt:" text; false when the text is ignored.
  bool RecordFoundDevice(const std::string& text);
  // A search ended: the names it did not see again go.
  void DropStaleSensors();
  // An event text with ":Nok:": every connected slot handles it as a lost reply.
  void HandTimeoutToConnectedSensors();
  // A slot whose own reply is overdue, though a reply to another command cleared the
  // awaited one, handles it as lost too, so that no slot waits for ever.
  void HandOverdueRepliesToSensors(double now);
  void CancelDiscoveryNow();
  void StoreSelection();
  void LoadSelection();
  Routine StartDiscoveryAfterDelay();
  Routine CancelDiscoveryAfterDelay();
  SettingsStore* settings() const;

  Ref<tx::SensorDataSampler> _sensorDataSampler;
};

}  // namespace tx
