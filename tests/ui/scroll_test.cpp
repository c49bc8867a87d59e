#include "ui/ui_fixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQuery.h"

namespace tx::testing {
namespace {

// A 300 x 400 view at (100, 100) holding 20 rows of 50 units: 1000 units of content.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    scroll = CreateScrollView(*canvas, "List", At(100, 100, 300, 400));
    for (int i = 0; i < 20; ++i) {
      Button* row = CreateButton(*scroll->content(), "Row" + std::to_string(i), {{0.5f, 1}, {}, {0, 50}}, "r");
      row->onClick.Add([this, i] { clicked.push_back(i); });
    }
    scroll->onValueChanged.Add([this](Vector2 p) { positions.push_back(p.y); });
    Frame();
  }
  float ContentTop() const {
    const Rect r = scroll->content()->transform().worldRect();
    return r.y + r.height;
  }
  ScrollRect* scroll;
  std::vector<int> clicked;
  std::vector<float> positions;
};

TEST_F(ScrollTest, NormalisedPositionFollowsTheContent) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
  EXPECT_NEAR(ContentTop(), 500, 0.01f);
  struct Case {
    float set, top;
  };
  // 600 units are hidden: y = 0 moves the content up by all of them.
  const Case cases[] = {{0, 1100}, {0.5f, 800}, {1, 500}, {-3, 1100}, {7, 500}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(ContentTop(), c.top, 0.01f) << c.set;
  }
  EXPECT_EQ(positions, (std::vector<float>{0, 0.5f, 1, 0, 1}));
  scroll->SetVerticalNormalizedPosition(1);  // no change: no event
  EXPECT_EQ(positions.size(), 5u);
}

TEST_F(ScrollTest, DragScrollsWithinReachAndClicksNothing) {
  driver.Drag(Px({250, 200}), Px({250, 380}), 0.5);  // finger up by 180 units
  EXPECT_TRUE(clicked.empty());
  EXPECT_GT(ContentTop(), 500 + 170);
  EXPECT_FALSE(positions.empty());
  driver.Wait(5);  // coasting ends
  EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
  const float settled = ContentTop();
  driver.Wait(1);
  EXPECT_EQ(ContentTop(), settled);

  // A long fling stops at the end of the content.
  driver.Drag(Px({250, 110}), Px({250, 490}), 0.1);
  driver.Drag(Px({250, 110}), Px({250, 490}), 0.1);
  driver.Wait(5);
  EXPECT_NEAR(ContentTop(), 1100, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
  driver.Drag(Px({250, 110}), Px({250, 490}), 0.1);
  EXPECT_NEAR(ContentTop(), 1100, 0.01f);
}

TEST_F(ScrollTest, TapOnARowClicksItAndHiddenRowsCannotBeTapped) {
  Tap(Px({250, 475}));  // the first row: top 50 units of the view
  EXPECT_EQ(clicked, std::vector<int>{0});
  // Row 10 lies below the view, clipped away: not visible, not reachable.
  SceneObject* row10 = engine.Find("Canvas/List/Content/Row10");
  EXPECT_FALSE(VisibleRect(*row10));
  EXPECT_FALSE(driver.Press("Canvas/List/Content/Row10"));
  Tap(Px({250, 50}));  // below the view, where row 10 would be without the clip
  EXPECT_EQ(clicked, std::vector<int>{0});
  scroll->SetVerticalNormalizedPosition(0);
  Frame();
  EXPECT_TRUE(driver.Press("Canvas/List/Content/Row19"));
  EXPECT_EQ(clicked, (std::vector<int>{0, 19}));
}

TEST_F(ScrollTest, WheelScrollsTheViewUnderThePointer) {
  touches().Wheel(Px({250, 300}), -2);  // towards the user: further down the list
  Frame();
  EXPECT_NEAR(ContentTop(), 500 + 2 * scroll->scrollSensitivity(), 0.01f);
  touches().Wheel(Px({900, 300}), -2);  // not over the view
  Frame();
  EXPECT_NEAR(ContentTop(), 500 + 2 * scroll->scrollSensitivity(), 0.01f);
}

TEST_F(ScrollTest, ThePositionReportedFollowsRowsAddedAndRemoved) {
  scroll->SetVerticalNormalizedPosition(0.5f);  // 300 of the 600 hidden units above the view
  positions.clear();
  for (int i = 20; i < 30; ++i) CreateButton(*scroll->content(), "Row" + std::to_string(i), {{0.5f, 1}, {}, {0, 50}}, "r");
  Frame();
  // 1500 units, 1100 hidden, the top still 300 units above the view.
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_NEAR(positions.back(), 800.0f / 1100.0f, 1e-5);
  for (int i = 4; i < 30; ++i) engine.Destroy(engine.Find("Canvas/List/Content/Row" + std::to_string(i)));
  Frame();
  Frame();
  // 200 units now fit the view.
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions.back(), 1, 1e-5);
}

TEST_F(ScrollTest, ContentThatFitsStaysAtTheTop) {
  for (int i = 6; i < 20; ++i) engine.Destroy(engine.Find("Canvas/List/Content/Row" + std::to_string(i)));
  Frame();
  Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
  driver.Drag(Px({250, 200}), Px({250, 380}), 0.3);
  driver.Wait(2);
  EXPECT_NEAR(ContentTop(), 500, 0.01f);
}

}  // namespace
}  // namespace tx::testing
