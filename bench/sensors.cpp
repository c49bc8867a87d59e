// Replies processed per second: each reply goes through the connection manager's
// rxHandler to a sensor slot and its sampler, which sends the next command; a simulated
// unit answers that command at once, and its reply is the next one processed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "link/BluetoothConnection.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/plugin/QuietBluetoothBridge.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/TwoAxisTdDataSampler.h"
#include "sim/VirtualDevice.h"

namespace tx {
namespace {

// Hands every frame written to the unit on its socket at once and keeps its reply for
// the benchmark loop to deliver.
class AnsweringBridge final : public QuietBluetoothBridge {
 public:
  // The facade keeps a static bridge, so the bridge registers on construction and detaches on
  // destruction; each benchmark run then starts with its own.
  AnsweringBridge() { TrammeluxBluetooth::SetBridge(this); }
  ~AnsweringBridge() override { TrammeluxBluetooth::DetachBridge(this); }

  // The socket is the index into units_, so sockets 1 and 2 give a vector of three with slot 0
  // left null. The address ends in "5" plus the socket, as in "...:51", which keeps two digits
  // just for sockets 0 to 9.
  void Add(int socket, std::unique_ptr<VirtualDevice> device) {
    found_.push_back(device->name() + ";00:11:22:33:44:5" + std::to_string(socket));
    if (units_.size() <= static_cast<std::size_t>(socket)) units_.resize(socket + 1);
    units_[socket] = std::move(device);
  }

  // Holds one reply. A second command sent before the loop takes it would overwrite it.
  std::string pending;

  std::vector<std::string> A_getFoundDevices() override { return found_; }
  std::string A_sendCommand(const std::string& frame, int socket) override {
    // "<<" receiver ":" sender ":" length ":" payload ":1234:>>"
    const auto third = frame.find(':', frame.find(':', frame.find(':') + 1) + 1);
    // The payload starts after the third colon, and the tail ":1234:>>" is 8 characters long. With
    // the third colon at index 18 in a frame of 31 characters, the payload is the 4 characters
    // from index 19.
    const std::string payload = frame.substr(third + 1, frame.size() - third - 1 - 8);
    // Each command moves the unit's clock on by 10 ms, whatever the wall time. The socket must
    // have been through Add, since the unit is used without a null check. The reply is stored, not
    // delivered, because delivering it here would nest the next command inside this one.
    pending = units_[socket]->Answer(payload, time_ += 0.01);
    return "sent";
  }

 private:
  std::vector<std::unique_ptr<VirtualDevice>> units_;
  std::vector<std::string> found_;
  double time_ = 0;
};

// Sets the same six readings whatever the name, so one helper serves pens, levels and both TD
// kinds.
std::unique_ptr<VirtualDevice> Unit(const std::string& name) {
  VirtualDeviceSettings settings;
  settings.name = name;
  for (const char* reading : {"d", "A", "B", "Y", "X", "R"}) settings.values[reading] = Signal{0.2, 0.05, 8, 0};
  return VirtualDevice::Create(std::move(settings));
}

// A sampler with both slots connected to simulated units, its loop running.
template <class Sampler, class Slot>
void RepliesThroughSampler(benchmark::State& state, const std::string& first, const std::string& second) {
  Log::SetMinimumLevel(LogLevel::Error);
  // Declared before the engine, so it is destroyed after it and stays registered while the
  // components go down.
  AnsweringBridge bridge;
  Engine engine;
  auto* link = engine.CreateObject("Bluetooth")->AddComponent<BluetoothConnection>();
  SceneObject* object = engine.CreateObject("Sampler");
  auto* sampler = object->AddComponent<Sampler>();
  // One sampler is under test, so it stands in for all four kinds the link refers to.
  for (auto* ref : {&link->penSensorDataSampler, &link->levelSensorDataSampler, &link->oneAxisTdSensorDataSampler,
                    &link->twoAxisTdSensorDataSampler})
    *ref = sampler;
  Slot* slots[2];
  const std::string names[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    slots[i] = object->CreateChild("Slot" + std::to_string(i + 1))->template AddComponent<Slot>();
    slots[i]->btConnection = link;
    slots[i]->btSocket = i + 1;
    bridge.Add(i + 1, Unit(names[i]));
  }
  sampler->sensor1 = slots[0];
  sampler->sensor2 = slots[1];
  engine.Tick(0.01);
  for (int i = 0; i < 2; ++i) {
    link->SelectedSensors.push_back(names[i]);
    slots[i]->DataSampler = sampler;
    slots[i]->Connect(names[i]);
    // This bridge makes no connection reports of its own, so the plugin's text is given by hand,
    // such as "connected socket 1 bt:QK-L1-40001". The socket must match btSocket and the one
    // given to Add.
    link->rxHandler("connected socket " + std::to_string(i + 1) + " bt:" + names[i]);
  }
  // Has to send the first command, so that pending holds a reply when timing begins. The timed
  // loop never ticks the engine; the chain lives on replies alone.
  sampler->StartMeasureLoop();

  std::size_t replies = 0;
  for (auto _ : state) {
    // Taken out before rxHandler runs, because handling this reply writes the next one into the
    // same string.
    const std::string reply = std::move(bridge.pending);
    link->rxHandler(reply);
    ++replies;
  }
  // Checked once, outside the timed loop: pending is empty here if the last reply handled led to
  // no further command.
  if (bridge.pending.empty()) state.SkipWithError("the sample loop stopped");
  benchmark::DoNotOptimize(sampler->GetSensorValues(1));
  state.counters["replies/s"] = benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kIsRate);
}

void PenPair(benchmark::State& state) {
  RepliesThroughSampler<PenDataSampler, PenSensor>(state, "VORN-2220-10001", "VORN-2220-10002");
}
void LevelPair(benchmark::State& state) {
  RepliesThroughSampler<LevelDataSampler, LevelSensor>(state, "QK-L1-40001", "QK-L1-40002");
}
void OneAxisTdPair(benchmark::State& state) {
  RepliesThroughSampler<OneAxisTdDataSampler, TdSensor>(state, "QK-S8-20001", "QK-S8-20002");
}
void TwoAxisTdPair(benchmark::State& state) {
  RepliesThroughSampler<TwoAxisTdDataSampler, TdSensor>(state, "QK-S7-30001", "QK-S7-30002");
}

BENCHMARK(PenPair);
BENCHMARK(LevelPair);
BENCHMARK(OneAxisTdPair);
BENCHMARK(TwoAxisTdPair);

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
