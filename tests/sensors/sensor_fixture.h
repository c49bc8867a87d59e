#pragma once
// The sensor rig as a test fixture, with helpers to connect slots, reply and follow the
// commands that go out.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "sensors/sensor_rig.h"

namespace tx::testing {

class SensorScene : public ::testing::Test {
 protected:
  static constexpr const char* kPenA = "VORN-2220-12345";
  static constexpr const char* kPenB = "VORN-2220-54321";
  static constexpr const char* kLevelA = "QK-L1-11111";
  static constexpr const char* kLevelB = "QK-L1-22222";
  static constexpr const char* kOneAxisS = "QK-S8-33333";
  static constexpr const char* kOneAxisM = "QK-S8-44444";
  static constexpr const char* kTwoAxisS = "QK-S7-55555";
  static constexpr const char* kTwoAxisM = "QK-S7-66666";

  SensorScene() {
    bridge.engine = &engine;
    for (const char* name : {kPenA, kPenB, kLevelA, kLevelB, kOneAxisS, kOneAxisM, kTwoAxisS, kTwoAxisM})
      bridge.found.push_back(std::string(name) + ";00:11:22:33:44:55");
    engine.Tick(0.01);
  }

  // Binds the device to the slot and reports it connected, as the manager and the plugin do.
  void Connect(Sensor* slot, const std::string& name) {
    link->SelectedSensors.push_back(name);
    slot->DataSampler = slot->sceneObject().parent()->GetComponent<SensorDataSampler>();
    ASSERT_TRUE(slot->Connect(name, [this] { link->OnConnectedSensorBatteryUpdated(); }));
    link->rxHandler("connected socket " + std::to_string(slot->btSocket) + " bt:" + name);
    ASSERT_TRUE(slot->isConnected());
  }

  void Disconnect(Sensor* slot) {
    const std::string name = slot->btName;
    slot->disconnect();
    link->rxHandler("disconnected bt:" + name + " socket " + std::to_string(slot->btSocket));
  }

  // The commands written since the last call, as "receiver payload".
  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const auto& w : bridge.writes) commands.push_back(Command(w.frame));
    bridge.writes.clear();
    return commands;
  }

  void Reply(const std::string& text) { link->rxHandler(text); }

  // The next `count` commands of a reply-driven loop: each one is answered with a plain
  // "Ok" from its receiver, which lets the loop send the one after it.
  std::vector<std::string> Drive(std::size_t count) {
    std::vector<std::string> all;
    while (all.size() < count) {
      const std::vector<std::string> commands = Commands();
      if (commands.empty()) break;
      all.insert(all.end(), commands.begin(), commands.end());
      if (all.size() >= count) break;
      const std::string& last = commands.back();
      Reply(ReplyFrom(last.substr(1, last.find(' ') - 1), "Ok"));
    }
    return all;
  }

  LogCapture log;     // the manager warns of the missing toast utility
  FakeBridge bridge;  // outlives the engine, whose teardown still reaches it
  Engine engine;
  SensorRig rig{engine};
  BluetoothConnection* const link = rig.link;
  PenDataSampler* const pens = rig.pens;
  PenSensor *const pen1 = rig.pen1, *const pen2 = rig.pen2;
  LevelDataSampler* const levels = rig.levels;
  LevelSensor *const level1 = rig.level1, *const level2 = rig.level2;
  OneAxisTdDataSampler* const oneAxis = rig.oneAxis;
  TdSensor *const oneS = rig.oneS, *const oneM = rig.oneM;
  TwoAxisTdDataSampler* const twoAxis = rig.twoAxis;
  TdSensor *const twoS = rig.twoS, *const twoM = rig.twoM;
};

}  // namespace tx::testing
