#pragma once
// What the list tests share: an engine with a data folder, a public documents folder, the
// app's name and version, a fixed wall clock and settings in millimetres; and the rows a
// list shows, in order, with the texts of their labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/SettingsModel.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/plugin/RecordedSharer.h"
#include "platform/ui/Text.h"
#include "temp_folder.h"

namespace tx::testing {

class ListTestBase : public ::testing::Test {
 protected:
  ListTestBase() {
    info.persistentDataPath = data.str();
    info.productName = "Trammelux";
    info.version = "0.1.0";
    engine.services().Set<ApplicationInfo>(&info);
    engine.services().Set<Sharer>(&sharer);
    engine.services().Set<WallClock>(&clock);
    settings = engine.CreateObject("Settings")->AddComponent<SettingsModel>(&store);
    settings->unitSettings(SettingsModel::UnitSettings::mm);
  }

  TempFolder data, documents;
  ApplicationInfo info;
  MemorySettingsStore store;
  RecordedSharer sharer{documents.str()};
  OffsetWallClock clock{DateTime{2024, 3, 5, 14, 7, 0}, [] { return 0.0; }};
  Engine engine;
  SettingsModel* settings = nullptr;
};

inline std::vector<SceneObject*> ShownRows(const SceneObject& content) {
  std::vector<SceneObject*> rows;
  for (const auto& row : content.children())
    if (row->activeSelf()) rows.push_back(row.get());
  return rows;
}

// The texts of the labels of each shown row whose names pass the filter.
template <class Filter>
std::vector<std::vector<std::string>> ShownRowTexts(const SceneObject& content, Filter keep) {
  std::vector<std::vector<std::string>> rows;
  for (const SceneObject* row : ShownRows(content)) {
    std::vector<std::string> texts;
    for (const Text* t : row->GetComponentsInChildren<Text>(true))
      if (keep(t->sceneObject().name())) texts.push_back(t->text());
    rows.push_back(texts);
  }
  return rows;
}

}  // namespace tx::testing
