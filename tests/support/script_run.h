#pragma once
// Plays a script of docs/ with the real application, headless on simulated sensors, as a
// user's run would: a fresh folder under the build folder (kept for review) holds its
// screenshots, its data folder ("data") and its public folder ("public").
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/qt_app.h"
#include "qt/Application.h"

namespace tx::testing {

// Returns the application's exit code; `out` is emptied first. `sensors` chooses the kind of
// sensors and their options. A script given by an absolute path is played from there.
inline int PlayDocsScript(const std::string& script, const std::filesystem::path& out,
                          const std::vector<std::string>& sensors = {"--sim"}) {
  namespace fs = std::filesystem;
  QtApp();
  fs::remove_all(out);
  fs::create_directories(out);
  const fs::path before = fs::current_path();
  fs::current_path(out);
  std::vector<std::string> args = {"trammelux", "--headless"};
  args.insert(args.end(), sensors.begin(), sensors.end());
  const std::string path = script.starts_with('/') ? script : TRAMMELUX_SOURCE_DIR "/docs/" + script;
  args.insert(args.end(), {"--script", path,
                                   "--data-dir", (out / "data").string(),
                                   "--public-dir", (out / "public").string(),
                                   "--assets-dir", TRAMMELUX_SOURCE_DIR "/assets",
                                   "--wall-clock", "2024-03-05T09:00:00"});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int result = RunApplication(static_cast<int>(argv.size()), argv.data(), TRAMMELUX_SOURCE_DIR "/assets");
  fs::current_path(before);
  return result;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tx::testing
