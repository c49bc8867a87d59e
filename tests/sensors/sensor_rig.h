#pragma once
// The sensor part of the main scene for tests and fuzzing: the connection manager, the
// four samplers with two slots each, and a bridge that accepts connections and records
// every frame.
#include <string>
#include <vector>

#include "link/BluetoothConnection.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "platform/plugin/QuietBluetoothBridge.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx::testing {

// Accepts every connect and disconnect of a device it lists as found (unless told to
// refuse) and records the frames written.
class FakeBridge final : public QuietBluetoothBridge {
 public:
  FakeBridge() { TrammeluxBluetooth::SetBridge(this); }
  ~FakeBridge() override { TrammeluxBluetooth::DetachBridge(this); }

  struct Write {
    int socket;
    std::string frame;
    double time;
  };

  std::vector<std::string> A_getFoundDevices() override { return found; }
  bool A_connectDevice(const std::string&, int) override { return accept; }
  bool A_disconnectDevice(const std::string&, int) override { return accept; }
  std::string A_sendCommand(const std::string& frame, int socket) override {
    writes.push_back({socket, frame, engine ? engine->time().time() : 0.0});
    return "sent";
  }

  const Engine* engine = nullptr;  // stamps the writes with engine time
  std::vector<std::string> found;  // "name;address" entries
  bool accept = true;
  std::vector<Write> writes;
};

// "receiver payload" of a frame such as <<T12345:0:6:G(YX):1234:>>, or the frame itself
// when it is not one.
inline std::string Command(const std::string& frame) {
  const auto first = frame.find(':');
  const auto third = frame.find(':', frame.find(':', first + 1) + 1);
  const auto trailer = frame.rfind(":1234:>>");
  if (frame.rfind("<<", 0) != 0 || third == std::string::npos || trailer == std::string::npos || trailer < third)
    return frame;
  return frame.substr(2, first - 2) + " " + frame.substr(third + 1, trailer - third - 1);
}

// A unit's reply as the firmware frames it: "<<0:T" serial ":" length ":" body ":1234:>>".
inline std::string ReplyFrom(const std::string& serial, const std::string& body) {
  return "<<0:T" + serial + ":" + std::to_string(body.size() + 1) + ":" + body + ":1234:>>";
}

// The manager and the four samplers with their slots, as the main scene holds them:
// sockets 1 to 8 in the order pen, level, one-axis TD, two-axis TD; TD slots "S" then "M".
struct SensorRig {
  explicit SensorRig(Engine& engine) : engine(engine) {
    SceneObject* root = engine.CreateObject("Bluetooth");
    link = root->AddComponent<BluetoothConnection>();
    pens = Sampler<PenDataSampler, PenSensor>("PenSampler", 1, pen1, pen2);
    levels = Sampler<LevelDataSampler, LevelSensor>("LevelSampler", 3, level1, level2);
    oneAxis = Sampler<OneAxisTdDataSampler, TdSensor>("OneAxisSampler", 5, oneS, oneM);
    twoAxis = Sampler<TwoAxisTdDataSampler, TdSensor>("TwoAxisSampler", 7, twoS, twoM);
    for (TdSensor* s : {oneS, twoS}) s->TypeString = "S";
    for (TdSensor* m : {oneM, twoM}) m->TypeString = "M";
    link->penSensorDataSampler = pens;
    link->levelSensorDataSampler = levels;
    link->oneAxisTdSensorDataSampler = oneAxis;
    link->twoAxisTdSensorDataSampler = twoAxis;
  }

  Engine& engine;
  BluetoothConnection* link = nullptr;
  PenDataSampler* pens = nullptr;
  PenSensor *pen1 = nullptr, *pen2 = nullptr;
  LevelDataSampler* levels = nullptr;
  LevelSensor *level1 = nullptr, *level2 = nullptr;
  OneAxisTdDataSampler* oneAxis = nullptr;
  TdSensor *oneS = nullptr, *oneM = nullptr;
  TwoAxisTdDataSampler* twoAxis = nullptr;
  TdSensor *twoS = nullptr, *twoM = nullptr;

 private:
  template <class S, class Slot>
  S* Sampler(const char* name, int firstSocket, Slot*& first, Slot*& second) {
    SceneObject* object = engine.CreateObject(name);
    S* sampler = object->AddComponent<S>();
    first = object->CreateChild("Slot1")->template AddComponent<Slot>();
    second = object->CreateChild("Slot2")->template AddComponent<Slot>();
    first->btConnection = link;
    second->btConnection = link;
    first->btSocket = firstSocket;
    second->btSocket = firstSocket + 1;
    sampler->sensor1 = first;
    sampler->sensor2 = second;
    return sampler;
  }
};

}  // namespace tx::testing
