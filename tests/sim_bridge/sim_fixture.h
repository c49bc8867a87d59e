#pragma once
// A small device for the bridge's tests, and an engine with the simulated plugin installed
// and bound to an object that records every text the plugin posts.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "sim/SimulatedBluetooth.h"
#include "sim/SimulatedPlugin.h"
#include "sim/VirtualDevice.h"

namespace tx::testing {

// Answers every payload with "<<0:" its id ":" length ":Ok:" payload ":1234:>>"; silent on "quiet".
class EchoDevice final : public VirtualDevice {
 public:
  explicit EchoDevice(std::string name, std::string address) : VirtualDevice(Settings(std::move(name), std::move(address))) {}
  std::string Answer(const std::string& payload, double now) override {
    answeredAt.push_back(now);
    if (payload == "quiet") return "";
    const std::string body = "Ok:" + payload;
    return "<<0:" + Id() + ":" + std::to_string(body.size() + 1) + ":" + body + ":1234:>>";
  }
  std::string Id() const {
    const auto dash = name().rfind('-');
    return "T" + name().substr(dash + 1);
  }
  std::vector<double> answeredAt;

 private:
  static VirtualDeviceSettings Settings(std::string name, std::string address) {
    VirtualDeviceSettings s;
    s.name = std::move(name);
    s.address = std::move(address);
    return s;
  }
};

struct Inbox : Component {
  std::vector<std::string> texts;
  void Awake() override {
    RegisterMessageHandler("rxHandler", [this](const std::string& t) { texts.push_back(t); });
  }
  std::vector<std::string> Take() { return std::exchange(texts, {}); }
};

// Devices: pen A on ...:01, pen B on ...:02, TD unit C on ...:03.
class SimBench {
 public:
  explicit SimBench(SimulatorConfig config = Quick()) {
    std::vector<std::unique_ptr<VirtualDevice>> devices;
    devices.push_back(std::make_unique<EchoDevice>("VORN-2220-10001", "00:1A:7D:DA:71:01"));
    devices.push_back(std::make_unique<EchoDevice>("VORN-2220-10002", "00:1A:7D:DA:71:02"));
    devices.push_back(std::make_unique<EchoDevice>("QK-S7-30001", "00:1A:7D:DA:73:01"));
    plugin = &InstallSimulatedPlugin(engine, std::make_unique<SimulatedBluetooth>(engine, config, std::move(devices)));
    bluetooth().RecordTraffic(true);
    inbox = engine.CreateObject("BluetoothConnection")->AddComponent<Inbox>();
    bluetooth().GetInstance("BluetoothConnection", 0);
    bluetooth().A_SetupRxCallback("rxHandler");
  }
  // Timing without chance: every reply 30 ms after its frame.
  static SimulatorConfig Quick() {
    SimulatorConfig c;
    c.devices.resize(3);
    for (auto& d : c.devices) d.replyDelayMin = d.replyDelayMax = 0.030;
    return c;
  }
  SimulatedBluetooth& bluetooth() { return plugin->bluetooth(); }
  EchoDevice& device(int i) {
    static const char* names[] = {"VORN-2220-10001", "VORN-2220-10002", "QK-S7-30001"};
    return *static_cast<EchoDevice*>(bluetooth().Device(names[i]));
  }
  // Connects device i on the socket and lets the connection complete.
  void Link(int i, int socket) {
    bluetooth().A_connectDevice(device(i).address(), socket);
    engine.Advance(1.0);
    inbox->Take();
  }

  Engine engine;
  SimulatedPlugin* plugin = nullptr;
  Inbox* inbox = nullptr;
};

}  // namespace tx::testing
