// Feeds the connection manager plugin texts of any content: the input is split at "\n"
// into texts, delivered in order as the plugin would, with a frame of time after each,
// to the sensor kit of the main scene. Devices in the found-device list let found, connect
// and reply texts reach the slots and their reply parsing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/link_fixture.h"
#include "link/link_scene.h"
#include "platform/Log.h"
#include "platform/plugin/PluginUtilities.h"

namespace {

constexpr std::size_t kMaxTexts = 64;

void DeliverAll(std::string_view input) {
  // Warnings about refused connects are expected by the thousand; they only slow the run.
  static const bool quiet = (tx::Log::SetSink([](tx::LogLevel, const std::string&) {}), true);
  (void)quiet;
  tx::RecordedToastMessage toast;
  tx::TrammeluxBluetooth::SetUtilities(&toast, nullptr);
  tx::testing::RecordingBridge bridge;
  bridge.found = {"VORN-2220-12345;00:11:22:33:44:01", "VORN-2220-54321;00:11:22:33:44:02",
                  "QK-S8-22222;00:11:22:33:44:03",     "QK-S7-33333;00:11:22:33:44:04",
                  "QK-L1-44444;00:11:22:33:44:05"};
  tx::Engine engine;
  tx::testing::LinkServices services(engine);
  services.settings.SetString("SELECTEDSENSORS", "VORN-2220-12345;QK-S8-22222;QK-S7-33333;QK-L1-44444");
  tx::testing::LinkScene scene = tx::testing::BuildLinkScene(engine);
  engine.Tick(0.02);
  scene.pen->StartMeasureLoop();
  std::size_t start = 0, count = 0;
  while (start <= input.size() && count++ < kMaxTexts) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    scene.connection->rxHandler(std::string(input.substr(start, end - start)));
    engine.Tick(0.05);
    start = end + 1;
  }
  engine.Advance(2.5, 0.5);  // time-outs and a reconcile tick
  tx::TrammeluxBluetooth::DetachUtilities(&toast, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DeliverAll(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
