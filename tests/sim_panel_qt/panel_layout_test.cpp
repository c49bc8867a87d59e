// The simulator panel as the trainee sees it, drawn offscreen at every screen shape the app
// runs on, each page in turn: its labels neither overlap nor run out of their boxes, and
// the pictures are kept in the build folder for review.
#include <filesystem>

#include "sim_panel_qt/sim_panel_fixture.h"
#include "support/layout_check.h"

namespace tx::testing {
namespace {

// The faults among the panel's own elements: what lies under the panel is hidden by it.
std::string PanelFaults(const Engine& engine) {
  std::istringstream all(LayoutFaults(engine));
  std::string faults;
  for (std::string line; std::getline(all, line);) {
    const std::size_t other = std::max(line.find(" overlaps "), line.find(" covers ") + 1);
    const bool second = line.find(" overlaps ") != std::string::npos || line.find(" covers ") != std::string::npos;
    const std::string rest = second ? line.substr(line.find(' ', other + 1) + 1) : std::string("SimPanel/");
    if (line.starts_with("SimPanel/") && rest.starts_with("SimPanel/")) faults += line + "\n";
  }
  return faults;
}

TEST_F(SimPanelTest, EveryPageHoldsAtEveryScreenShape) {
  StartWithUnits({});
  const std::filesystem::path folder = std::filesystem::path(TRAMMELUX_BINARY_DIR) / "sim_panel_screens";
  std::filesystem::create_directories(folder);
  const std::pair<int, int> shapes[] = {{800, 480},   {1024, 600}, {1280, 720}, {1280, 800},
                                        {1920, 1080}, {2560, 1600}, {720, 1280}, {800, 1280}};
  for (const auto& [w, h] : shapes) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    screen.width = w;
    screen.height = h;
    ui.Frame();
    ClosePanel();
    EXPECT_FALSE(Visible("SimPanel/Panel"));
    RenderScene(engine, QSize(w, h)).save(QString::fromStdString((folder / ("hidden-" + shape + ".png")).string()));
    EXPECT_EQ(PanelFaults(engine), "") << "hidden at " << shape;
    OpenPanel();
    for (const char* page : {"Presets", "Shaft", "Align", "Feet", "Points", "Units"}) {
      Press(std::string(kPanel) + "Tabs/" + page);
      ui.Frame();
      RenderScene(engine, QSize(w, h))
          .save(QString::fromStdString((folder / (std::string(page) + "-" + shape + ".png")).string()));
      EXPECT_EQ(PanelFaults(engine), "") << page << " at " << shape;
      // The whole panel is on the screen, its last row above the message line.
      const Rect panel = engine.Find("SimPanel/Panel")->transform().worldRect();
      EXPECT_GE(panel.y, -1) << page << " at " << shape;
      EXPECT_LE(panel.y + panel.height, static_cast<float>(h) + 1) << page << " at " << shape;
      // Landscape: along the right edge, full height; portrait: across the bottom, in its lower half.
      if (h > w) {
        EXPECT_NEAR(panel.y, 0, 1) << shape;
        EXPECT_LE(panel.height, static_cast<float>(h) / 2) << shape;
        EXPECT_TRUE(Visible("SimPanel/Sheet")) << shape;
      } else {
        EXPECT_NEAR(panel.x + panel.width, static_cast<float>(w), 1) << shape;
        EXPECT_NEAR(panel.height, static_cast<float>(h), 1) << shape;
        EXPECT_FALSE(Visible("SimPanel/Sheet")) << shape;
      }
    }
  }
}

}  // namespace
}  // namespace tx::testing
