#pragma once
// The companion plugin's event texts, as the connection manager reads them: one place for
// every bridge that reports a search, a link or the adapter.
#include <string>
#include <string_view>

namespace tx::plugin_event {

inline constexpr std::string_view kDiscoveryStarted = "discovery started";
inline constexpr std::string_view kDiscoveryFinished = "discovery finished";
inline constexpr std::string_view kAdapterMissing = "Error: Bluetooth adapter not available";
inline constexpr std::string_view kNotEnabled = "Error: Bluetooth not enabled";
// BlueZ is not on the system bus (not installed, or its service stopped).
inline constexpr std::string_view kNotRunning = "Error: Bluetooth not running";
inline constexpr std::string_view kEnabled = "Bluetooth enabled";
inline constexpr std::string_view kStateOn = "BT state: on";
inline constexpr std::string_view kStateOff = "BT state: off";

// "found bt:" name ";" address
inline std::string Found(std::string_view name, std::string_view address) {
  return "found bt:" + std::string(name) + ";" + std::string(address);
}
inline std::string Connected(int socket, std::string_view name) {
  return "connected socket " + std::to_string(socket) + " bt:" + std::string(name);
}
inline std::string ConnectFailed(int socket, std::string_view name) {
  return "connect socket failed " + std::to_string(socket) + " bt:" + std::string(name);
}
inline std::string Disconnected(std::string_view name, int socket) {
  return "disconnected bt:" + std::string(name) + " socket " + std::to_string(socket);
}

}  // namespace tx::plugin_event
