#pragma once
// Serves simulated units on pseudo-terminals, so the app can reach them through a real
// operating-system transport (its serial bridge) as it reaches units bound with rfcomm or
// plugged in over USB. Each unit of the configuration gets a terminal of its own; a frame
// written there is read by the unit's firmware (VirtualDevice) and answered on the same
// terminal after the unit's reply delay. Time is the real time since Start.
//
// With a link folder, each terminal is also reached through a link named after the unit,
// which stays the same when the unit is unplugged and plugged in again (a new terminal).
// The server runs on a thread of its own; its operations may be called from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "link/FrameSplitter.h"
#include "sim/SimulatorConfig.h"

namespace tx {

class PtyDeviceServer {
 public:
  PtyDeviceServer(const SimulatorConfig& config, std::string linkFolder = {});
  ~PtyDeviceServer();
  PtyDeviceServer(const PtyDeviceServer&) = delete;
  PtyDeviceServer& operator=(const PtyDeviceServer&) = delete;

  // Opens the terminals and starts serving; false with the reason when that fails.
  [[nodiscard]] bool Start(std::string& error);
  void Stop();

  struct Port {
    std::string name;      // the unit's device name
    std::string terminal;  // /dev/pts/N, empty while unplugged
    std::string path;      // the link when there is a link folder, else the terminal
  };
  [[nodiscard]] std::vector<Port> ports() const;

  // --- faults
  // The terminal closes, as a unit switched off or a cable pulled: the app's port hangs up.
  bool Unplug(const std::string& name);
  // A new terminal for the unit, behind the same link.
  bool Replug(const std::string& name);
  // A silent unit reads its frames but never answers.
  void SetSilent(const std::string& name, bool silent);
  // Writes the bytes to the app as they are: garbage, a frame cut short, a frame for another.
  void Inject(const std::string& name, const std::string& bytes);

  // Replies written since Start.
  [[nodiscard]] std::uint64_t replies() const;

 private:
  struct Unit;
  struct Due {
    double at;
    std::size_t unit;
    std::uint64_t plug;  // the terminal it was asked on; a reply never reaches a later one
    std::string bytes;
    bool reply;  // an answer of the firmware, not injected bytes
  };

  bool Open(Unit& unit, std::string& error);
  void Close(Unit& unit);
  void Loop();
  void Read(std::size_t index);
  void WriteDue();
  void Wake();
  double Now() const;
  Unit* ByName(const std::string& name);

  SimulatorConfig config_;
  std::string linkFolder_;
  std::vector<std::unique_ptr<Unit>> units_;
  std::vector<Due> due_;
  mutable std::mutex mutex_;
  std::thread thread_;
  int wake_[2] = {-1, -1};
  bool stopping_ = false;
  std::mt19937 random_;
  std::uint64_t replies_ = 0;
  double startedAt_ = 0;
};

}  // namespace tx
