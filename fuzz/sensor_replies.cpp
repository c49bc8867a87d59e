// Feeds sensor replies of any content to connected slots of every kind while all four
// samplers run their loops. The input is split at "\n" into texts; a text that starts
// with "<" is delivered as it stands, any other is framed as the reply of one of the
// eight units, chosen by its first byte, with the rest as the reply's body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sensors/sensor_rig.h"

namespace {

constexpr std::size_t kMaxTexts = 64;
constexpr const char* kUnits[] = {"VORN-2220-12345", "VORN-2220-54321", "QK-L1-11111", "QK-L1-22222",
                                  "QK-S8-33333",     "QK-S8-44444",     "QK-S7-55555", "QK-S7-66666"};

void DeliverAll(std::string_view input) {
  tx::testing::FakeBridge bridge;
  for (const char* name : kUnits) bridge.found.push_back(std::string(name) + ";00:11:22:33:44:55");
  tx::Engine engine;
  tx::testing::SensorRig rig(engine);
  engine.Tick(0.02);
  tx::Sensor* slots[] = {rig.pen1, rig.pen2, rig.level1, rig.level2, rig.oneS, rig.oneM, rig.twoS, rig.twoM};
  for (int i = 0; i < 8; ++i) {
    tx::Sensor* slot = slots[i];
    rig.link->SelectedSensors.push_back(kUnits[i]);
    slot->DataSampler = slot->sceneObject().parent()->GetComponent<tx::SensorDataSampler>();
    if (!slot->Connect(kUnits[i])) __builtin_trap();
    rig.link->rxHandler("connected socket " + std::to_string(slot->btSocket) + " bt:" + kUnits[i]);
  }
  // Every slot listens, whichever sampler is current.
  for (tx::Sensor* slot : slots) slot->SubscribeToOnReceivedData();
  for (tx::SensorDataSampler* sampler :
       {static_cast<tx::SensorDataSampler*>(rig.pens), static_cast<tx::SensorDataSampler*>(rig.levels),
        static_cast<tx::SensorDataSampler*>(rig.oneAxis), static_cast<tx::SensorDataSampler*>(rig.twoAxis)})
    sampler->StartMeasureLoop();

  std::size_t start = 0, count = 0;
  while (start <= input.size() && count++ < kMaxTexts) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string_view text = input.substr(start, end - start);
    if (!text.empty() && text[0] == '<') {
      rig.link->rxHandler(std::string(text));
    } else if (!text.empty()) {
      const std::string unit = kUnits[static_cast<unsigned char>(text[0]) % 8];
      rig.link->rxHandler(tx::testing::ReplyFrom(unit.substr(unit.rfind('-') + 1), std::string(text.substr(1))));
    }
    bridge.writes.clear();
    for (tx::Sensor* slot : slots) {
      // Read what a display would read, so a bad value cannot hide in a field.
      if (auto* level = dynamic_cast<tx::LevelSensor*>(slot)) (void)level->getAdispString();
      if (auto* pen = dynamic_cast<tx::PenSensor*>(slot)) (void)pen->getMaxString();
    }
    (void)rig.pens->GetSensorValues(22);
    (void)rig.twoAxis->GetSensorValues(1);
    start = end + 1;
  }
  engine.Advance(1.5, 0.5);  // a lost reply restarts the one-axis cycle
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DeliverAll(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
