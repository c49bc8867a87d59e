// The folders of src/ form layers: a source includes only from its own folder or from one
// below it, so each subsystem builds on those under it and never on those above.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first.
const std::vector<std::string> kLayers = {"platform", "format", "link",  "sensors",  "frame", "lists",
                                          "reports",  "scene",  "programs", "sim",  "qt"};

int LayerOf(const std::string& folder) {
  const auto it = std::find(kLayers.begin(), kLayers.end(), folder);
  return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

struct Include {
  std::string file;  // relative to src/
  std::string header;
};

std::vector<Include> IncludesOfOurs() {
  const fs::path src = fs::path(TRAMMELUX_SOURCE_DIR) / "src";
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, m, include)) found.push_back({fs::relative(entry.path(), src).generic_string(), m[1]});
    }
  }
  return found;
}

std::string TopFolder(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(IncludeOrder, EveryFolderIsALayer) {
  const fs::path src = fs::path(TRAMMELUX_SOURCE_DIR) / "src";
  for (const auto& entry : fs::directory_iterator(src))
    if (entry.is_directory()) EXPECT_GE(LayerOf(entry.path().filename().string()), 0) << entry.path();
}

TEST(IncludeOrder, NoFolderIncludesFromAFolderAboveIt) {
  const std::vector<Include> includes = IncludesOfOurs();
  ASSERT_FALSE(includes.empty());
  for (const Include& i : includes) {
    if (i.header.find('/') == std::string::npos) continue;  // generated or local to its folder
    const int from = LayerOf(TopFolder(i.file)), to = LayerOf(TopFolder(i.header));
    ASSERT_GE(to, 0) << i.file << " includes " << i.header << " from no known folder";
    EXPECT_LE(to, from) << i.file << " includes " << i.header << ", which sits above it";
  }
}

// A program's state logic never includes a screen builder (a *Scene.h) nor the main scene and
// its screen kit (scene/); its builder may include both.
TEST(IncludeOrder, ProgramLogicIncludesNoScreenBuilderNorTheKit) {
  const std::regex builder(R"(Scene(Ui)?\.h$)");
  for (const Include& i : IncludesOfOurs()) {
    const fs::path file(i.file);
    if (TopFolder(i.file) != "programs" || file.parent_path() == "programs") continue;  // the table may
    const std::string stem = file.stem().string();
    const bool isBuilder = stem.ends_with("Scene") || stem.ends_with("Scenes") || stem.ends_with("SceneUi");
    if (isBuilder) continue;
    EXPECT_FALSE(std::regex_search(i.header, builder)) << i.file << " includes " << i.header;
    EXPECT_NE(TopFolder(i.header), "scene") << i.file << " includes " << i.header;
  }
}

}  // namespace
