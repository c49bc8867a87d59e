// trammelux-sim-ports: serves the simulator's units on pseudo-terminals, so the app can be
// tried over a real operating-system transport without units:
//
//   trammelux-sim-ports [--sim-config FILE] [--links DIR]
//
// prints one line NAME=PATH per unit, ready to be handed to `trammelux --serial`, and
// serves until it is interrupted. With --links, PATH is a link in DIR named after the unit.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "sim/PtyDeviceServer.h"
#include "sim/SimulatorConfig.h"

namespace {

int Usage(const std::string& why) {
  std::cerr << "trammelux-sim-ports: " << why << "\n"
            << "Usage: trammelux-sim-ports [--sim-config FILE] [--links DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, links;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const bool hasValue = i + 1 < args.size() && !args[i + 1].empty();
    if (args[i] == "--sim-config" && hasValue) configPath = args[++i];
    else if (args[i] == "--links" && hasValue) links = args[++i];
    else if (args[i] == "--help" || args[i] == "-h") return Usage("serves the simulator's units on terminals"), 0;
    else return Usage("unknown or incomplete option " + args[i]);
  }
  tx::SimulatorConfig config = tx::SimulatorConfig::Default();
  std::string error;
  if (!configPath.empty() && !tx::LoadSimulatorConfig(configPath, config, error))
    return Usage(configPath + ": " + error);

  // Wait for the end with the signals blocked, so no thread of the server takes them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  tx::PtyDeviceServer server(config, links);
  if (!server.Start(error)) return Usage(error);
  for (const auto& port : server.ports()) std::cout << port.name << "=" << port.path << "\n";
  std::cout.flush();
  int signal = 0;
  sigwait(&stop, &signal);
  server.Stop();
  return 0;
}
