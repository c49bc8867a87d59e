// The report browser with thousands of files: it lists them all at once but makes rows only
// as they scroll into view, so opening it costs the same work for 1,000 files as for 10,000,
// and a jump far down the list makes its rows over several frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "reports/Documentation.h"
#include "support/app_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kContent = "Canvas/Documentation/Browser/Content";

class BrowserListingTest : public FirstProgramTest {
 protected:
  BrowserListingTest() {
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    screen.height = 2000;  // a portrait tablet: the first files show below the head
  }

  // Photos named Shot-00001.png and on; all written in the same second, listed newest first
  // by their time and then in folder order.
  void StorePhotos(int count) {
    for (int i = 1; i <= count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Shot-%05d.png", i);
      std::ofstream(Data(name)) << "";
    }
  }
  void OpenBrowser(int files) {
    StorePhotos(files);
    Start();
    ChooseUnit(true);
    Press("Canvas/MainMenu/Programs/Documentation");
    ui.Wait(1);
  }
  std::size_t RowsMade() const {
    std::size_t rows = 0;
    for (const auto& child : engine.Find(kContent)->children())
      rows += child->tag() == Documentation::kListItemTag && child->activeSelf();
    return rows;
  }
  // The numbers of the file rows in view.
  std::vector<int> RowsInView() const {
    std::vector<int> shown;
    for (const auto& child : engine.Find(kContent)->children())
      if (child->tag() == Documentation::kListItemTag && VisibleRect(*child))
        shown.push_back(std::stoi(child->name().substr(4)));
    return shown;
  }
  ScrollRect& Scroll() const { return *engine.Find(kContent)->GetComponentInParent<ScrollRect>(); }
  float ContentHeight() const { return engine.Find(kContent)->transform().size().y; }
};

// One run of the browser, to compare two folders in one test.
class BrowserRun final : public BrowserListingTest {
 public:
  void TestBody() override {}
  using BrowserListingTest::ContentHeight;
  using BrowserListingTest::OpenBrowser;
  using BrowserListingTest::RowsMade;
  using FirstProgramTest::Visible;
};

TEST(BrowserListing, OpeningMakesTheSameFewRowsForAThousandAndTenThousandFiles) {
  std::vector<std::size_t> made;
  std::vector<float> perFile;
  for (int files : {1000, 10000}) {
    SCOPED_TRACE(files);
    BrowserRun test;
    test.OpenBrowser(files);
    made.push_back(test.RowsMade());
    // The content makes room for every file, made into a row or not.
    perFile.push_back(test.ContentHeight() / static_cast<float>(files));
    EXPECT_TRUE(test.Visible(std::string(kContent) + "/File1"));
  }
  EXPECT_GT(made[0], 0u);
  EXPECT_LT(made[0], 100u);
  EXPECT_EQ(made[1], made[0]);
  EXPECT_NEAR(perFile[1], 88, 1);  // a file row's height
}

TEST_F(BrowserListingTest, RowsAreMadeAsTheyScrollIntoViewAndTicksReachEveryFile) {
  OpenBrowser(3000);
  const std::size_t first = RowsMade();
  // Half way down: the rows there are made over a few frames, none too many in one.
  Scroll().SetVerticalNormalizedPosition(0.5f);
  std::size_t most = 0, before = RowsMade();
  for (int frame = 0; frame < 60; ++frame) {
    ui.Frame();
    most = std::max(most, RowsMade() - before);
    before = RowsMade();
  }
  const std::vector<int> shown = RowsInView();
  ASSERT_FALSE(shown.empty());
  EXPECT_GT(shown.front(), 1400);
  EXPECT_LT(shown.back(), 1600);
  // The rows above and down to a view below this one, no more.
  EXPECT_GE(RowsMade(), static_cast<std::size_t>(shown.back()));
  EXPECT_LE(RowsMade(), static_cast<std::size_t>(shown.back()) + first);
  EXPECT_LE(most, 60u);

  // Select all ticks the files not made into rows yet: they show ticked when they come.
  Press("Canvas/Documentation/Footer/SelectAllButton");
  Scroll().SetVerticalNormalizedPosition(0);
  ui.Wait(2);
  const SceneObject* last = engine.Find(std::string(kContent) + "/File3000");
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->Find("Check")->GetComponent<Toggle>()->isOn());
}

}  // namespace
}  // namespace tx::testing
