// Runs every device-name operation on a name of any content, and the address lookup of the
// Bluetooth facade on a found-device text: the input's first line is the name, the rest
// the found-device text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"
#include "link/TrammeluxBluetooth.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

void Names(std::string_view input) {
  const std::size_t newline = input.find('\n');
  const std::string name(input.substr(0, newline));
  const std::string list(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));

  const std::string type = tx::BtNameFilter::GetType(name);
  const std::string serial = tx::BtNameFilter::GetSerial(name);
  Check(tx::BtNameFilter::GetShortName(name) == tx::BtNameFilter::GetShortType(name) + serial);
  Check(tx::BtNameFilter::GetLongName(name) == type + "-" + serial);
  (void)tx::KindOfType(type);
  (void)tx::TrammeluxBluetooth::GetTypeFromName(name);

  const std::string address = tx::TrammeluxBluetooth::LookUpAddress(list, name);
  Check(address.empty() || list.find(address) != std::string::npos);
  (void)tx::TrammeluxBluetooth::AddressAfterName(list, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Names(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
