/*
 * Gives each test its own randomly numbered directory below the system's temp path and registers
 * it with a new engine as the persistent data path, along with a wall clock driven by engine time.
 * Helpers create, check and list files there by plain name, whereas Read takes a full path.
 */
#pragma once
// A temporary persistent data folder and an engine that knows it, for the file tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/WallClock.h"

namespace tx::testing {

class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() {
    std::random_device random;
    folder = (std::filesystem::temp_directory_path() / ("trammelux-files-" + std::to_string(random()))).string();
    std::filesystem::create_directories(folder);
    info.persistentDataPath = folder;
    engine.services().Set<ApplicationInfo>(&info);
    engine.services().Set<WallClock>(&clock);
  }
  ~DataFolderTest() override { std::filesystem::remove_all(folder); }

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  void Touch(const std::string& name, const std::string& content = "x") const {
    std::ofstream(PathOf(name), std::ios::binary) << content;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  std::string Read(const std::string& path) const {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator yields entries in no fixed order, so sorting is what lets tests compare
    // a listing element by element.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder;
  ApplicationInfo info;
  // Must stay above the clock, whose callback reads this engine's time: members are built in order
  // of declaration and destroyed in reverse.
  Engine engine;
  // 5 March 2024, 14:07:12, advancing with engine time.
  OffsetWallClock clock{DateTime{2024, 3, 5, 14, 7, 12}, [this] { return engine.time().unscaledTime(); }};
};

}  // namespace tx::testing
