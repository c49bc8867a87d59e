// Reads a simulator configuration text of any content over the default kit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/SimulatorConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::SimulatorConfig config = tx::SimulatorConfig::Default();
  std::string error;
  if (!tx::ParseSimulatorConfig(std::string_view(reinterpret_cast<const char*>(data), size), config, error) &&
      error.empty())
    __builtin_trap();  // a refusal always says why
  return 0;
}
