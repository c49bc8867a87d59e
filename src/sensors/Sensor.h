#pragma once
// A sensor slot: a fixed scene component that is bound to one physical sensor at a time.
// It connects and disconnects its device through the Bluetooth facade on its own socket,
// follows the connection events the connection manager passes on, frames and sends
// commands (adding the battery request every 30th time), and hands the replies it listens
// to to its kind (LevelSensor, PenSensor, TdSensor), which parses them and raises events.
//
// The slot does not own the connection manager or its sampler; both are scene components
// held by handles. Main thread only.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace tx {

class BluetoothConnection;
class SensorDataSampler;

class Sensor : public Component {
 public:
  enum class connectionStates : int {
    disconnected = 0,
    bonding = 1,  // never set
    connecting = 2,
    isconnected = 3,
    disconnecting = 4,
    unbonding = 5,  // never set
  };

  // One labelled reading; Value is NaN when there is no reading.
  struct SensorValue {
    std::string Label;
    float Value = std::numeric_limits<float>::quiet_NaN();
    std::string Unit;
  };

  // One entry of a reading history (newest first).
  struct Samples {
    float value = 0;
    bool valid = false;
  };

  static constexpr int kBatteryInterval = 30;  // every 30th allowed command asks for the battery

  // --- fields set in the scene or while a device is bound
  Ref<BluetoothConnection> btConnection;
  // The sampler chosen for the bound device; null until the manager connects one.
  Ref<SensorDataSampler> DataSampler;
  std::string btName;  // the device while connecting or connected; empty when free
  std::string btAddress;
  int btSocket = 0;
  std::string sensorAddress;
  // The slot's kind letter: "S" or "M" for TD slots (scene), "P" for pen and level slots.
  std::string TypeString;
  int batterylevel = 100;

  // --- events
  Event<> OnSensorConnected;              // each time the status becomes isconnected
  Event<Sensor*> OnConnectionChanged;     // after each connection event that concerns this slot
  Event<> OnUpdatedBattery;
  Event<> OnReceivedMessage;              // a reply was handled; drives the sampler's next command
  Event<> OnOk;
  Event<> OnNok;
  Event<> OnUpdatedValue;

  int batteryCounter = 0;  // countdown to the next battery request

  // --- the status (property)
  connectionStates connectStatus() const { return _connectStatus; }
  void connectStatus(connectionStates status);
  bool isConnected() const { return _connectStatus == connectionStates::isconnected; }

  // --- operations of each kind
  virtual void zero() = 0;
  virtual void unzero() = 0;
  virtual void half() = 0;
  virtual void unhalf() = 0;
  // A reply or the text "timeout" (listener of the manager's OnReceivedData); tolerates any text.
  virtual void rxHandler(const std::string& text) {}
  // Listener of the manager's OnSensorDataSamplerChanged: the base stops listening for replies.
  virtual void CheckChangedSensorDataSamplerType(SensorDataSampler* sampler);

  // Takes the device and asks the bridge to connect it; the battery callback listens to
  // OnUpdatedBattery while the device stays bound. False when the slot is taken, already
  // connecting or connected, or the bridge refuses.
  virtual bool Connect(const std::string& name, std::function<void()> batteryCallback);
  virtual bool Connect(const std::string& name);
  void disconnect();

  // Sends a payload; with battery sampling allowed every 30th call (the first included)
  // also asks for the battery level. False when the slot is not connected (nothing sent).
  virtual bool sendCommand(const std::string& payload, bool allowBatterySampling);
  bool _sendCommand(const std::string& payload);

  // The sensor frame in its length form: "<<" receiver ":" sender ":" length ":" payload ":1234:>>".
  [[nodiscard]] static std::string convertOutput(std::string_view senderId, std::string_view receiverId,
                                                 std::string_view payload);
  // The part of btName after its last "-" (the whole name when it has none).
  [[nodiscard]] std::string getSerialFromName() const { return std::string(Serial()); }

  void SubscribeToOnReceivedData();
  void UnsubscribeFromOnReceivedData();
  // Listener of the manager's OnConnectionChanged.
  void connectionHandler(const std::string& text);

 protected:
  void Start() override;
  void OnDestroy() override;

  // getSerialFromName without a copy; valid while btName is unchanged.
  std::string_view Serial() const;
  // Reads the battery field of a reply that carries "Battery": a percentage there sets
  // batterylevel and raises OnUpdatedBattery. True when the reply carries the marker.
  bool ReadBattery(std::string_view text);
  // ":Ok:" raises OnOk; ":Nok:" or "timeout" raises OnNok.
  void RaiseOkOrNok(std::string_view text);
  // The number of decimals a kind keeps for a requested one: 2, or else 3.
  static int ResolutionFor(int decimals) { return decimals == 2 ? 2 : 3; }
  // The number format body for that many decimals ("00.00" or "00.000").
  static const char* FormatBodyFor(int resolution) { return resolution == 2 ? "00.00" : "00.000"; }

 private:
  bool ConcernsThisSlot(const std::string& text) const;
  void SetFree();
  void ForgetConnectBatteryListeners();

  connectionStates _connectStatus = connectionStates::disconnected;
  // Battery listeners added by Connect; the rest of OnUpdatedBattery (the sampler's) stays.
  std::vector<Event<>::Handle> connectBatteryListeners_;
};

}  // namespace tx
