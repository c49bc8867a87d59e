// Replies per second through the bridges alone: one pen answers G(Y) at once, either in
// process (the simulated bridge, a reply on the next frames) or over a pseudo-terminal
// (the serial bridge, the units' server on its thread, Qt's event loop between). Each
// reply reaches the bound scene object as the plugin's text before the next frame goes out;
// the rate is by the wall clock, since over the terminal the time is mostly spent waiting.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <string>

#include "link/SensorProtocol.h"
#include "link/TrammeluxBluetooth.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/plugin/BluetoothBridge.h"
#include "qt/SerialBridge.h"
#include "sim/PtyDeviceServer.h"
#include "sim/SimulatedBluetooth.h"

namespace tx {
namespace {

constexpr const char* kPen = "VORN-2220-10001";

class Receiver final : public Component {
 public:
  void Awake() override {
    RegisterMessageHandler("rxHandler", [this](const std::string& text) {
      if (text.starts_with(protocol::kFrameOpen)) ++replies;
    });
  }
  std::size_t replies = 0;
};

SimulatorConfig OnePen() {
  SimulatorConfig config;
  SimulatedDeviceConfig pen;
  pen.settings.name = kPen;
  pen.settings.address = "00:1A:7D:DA:71:01";
  pen.settings.values["d"] = Signal::Constant(0.25);
  pen.replyDelayMin = pen.replyDelayMax = 0;
  config.devices = {pen};
  config.connectSeconds = 0;
  return config;
}

const std::string& Frame() {
  static const std::string frame = protocol::Frame(protocol::kAppId, "T10001", protocol::Get(protocol::kY));
  return frame;
}

Receiver* Bind(Engine& engine, BluetoothBridge& bridge) {
  auto* receiver = engine.CreateObject("Receiver")->AddComponent<Receiver>();
  engine.Tick(0);
  bridge.GetInstance("Receiver", 0);
  bridge.A_SetupRxCallback("rxHandler");
  return receiver;
}

void Report(benchmark::State& state, std::size_t replies, std::size_t sent) {
  if (replies != sent) state.SkipWithError("replies went missing");
  state.counters["replies/s"] = benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kIsRate);
}

void InProcess(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  Engine engine;
  SimulatedBluetooth bridge(engine, OnePen());
  Receiver* receiver = Bind(engine, bridge);
  bridge.A_connectDevice("00:1A:7D:DA:71:01", 1);
  engine.Advance(0.1);
  std::size_t sent = 0;
  for (auto _ : state) {
    bridge.A_sendCommand(Frame(), 1);
    ++sent;
    while (receiver->replies < sent) engine.Tick(1.0 / 60.0);
  }
  Report(state, receiver->replies, sent);
}

void OverPseudoTerminal(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Error);
  static int argc = 1;
  static char name[] = "bench_serial_qt";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  PtyDeviceServer server(OnePen());
  std::string error;
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Engine engine;
  SerialBridge bridge(engine, {{kPen, server.ports().front().path}});
  Receiver* receiver = Bind(engine, bridge);
  bridge.A_startBleDiscovery();
  if (!bridge.A_connectDevice(SerialBridge::AddressOf(0), 1)) {
    state.SkipWithError("the terminal did not open");
    return;
  }
  std::size_t sent = 0;
  for (auto _ : state) {
    bridge.A_sendCommand(Frame(), 1);
    ++sent;
    // Sleeps until the reply's bytes are there; the engine then delivers the text.
    while (receiver->replies < sent) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
      engine.Tick(0);
    }
  }
  Report(state, receiver->replies, sent);
}

BENCHMARK(InProcess)->UseRealTime();
BENCHMARK(OverPseudoTerminal)->UseRealTime();

}  // namespace
}  // namespace tx

BENCHMARK_MAIN();
