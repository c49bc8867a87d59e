#pragma once
// Lays the scene out at each tablet shape, in millimetres and in inches, keeps a picture of
// it in `folder` as <name>-<w>x<h>.png (<name>-inch-<w>x<h>.png) and checks its boxes (see
// layout_check.h); the screen's size and the unit are put back afterwards. For the *_qt
// tests, with a QtTextExtents registered.
#include <QImage>
#include <QString>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "format/UnitConverter.h"
#include "frame/SettingsModel.h"
#include "platform/Application.h"
#include "platform/ui/UiDriver.h"
#include "qt/SceneRenderer.h"
#include "support/layout_check.h"

namespace tx::testing {

inline void ExpectHoldsAtEveryShape(Engine& engine, Screen& screen, UiDriver& ui, const std::filesystem::path& folder,
                                    const std::string& name) {
  std::filesystem::create_directories(folder);
  const Screen original = screen;
  SettingsModel* settings = engine.FindObjectOfType<SettingsModel>();
  ASSERT_NE(settings, nullptr);
  const UnitSettings unit = settings->unitSettings();
  for (const UnitSettings u : {UnitSettings::mm, UnitSettings::inch}) {
    settings->unitSettings(u);
    const std::string named = name + (u == UnitSettings::inch ? "-inch" : "");
    for (const auto& [w, h] : {std::pair{800, 480}, {1024, 768}, {1280, 720}, {2560, 1600}, {768, 1024}}) {
      const std::string shape = std::to_string(w) + "x" + std::to_string(h);
      screen.width = w;
      screen.height = h;
      ui.Frame();
      RenderScene(engine, QSize(w, h)).save(QString::fromStdString((folder / (named + "-" + shape + ".png")).string()));
      EXPECT_EQ(LayoutFaults(engine), "") << named << " at " << shape;
    }
  }
  if (unit != UnitSettings::UNSET) settings->unitSettings(unit);  // an unset unit cannot be stored back
  screen = original;
  ui.Frame();
}

}  // namespace tx::testing
