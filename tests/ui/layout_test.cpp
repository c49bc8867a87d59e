#include "ui/ui_fixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx::testing {
namespace {

void ExpectRect(const Rect& r, Rect want) {
  EXPECT_NEAR(r.x, want.x, 0.01f);
  EXPECT_NEAR(r.y, want.y, 0.01f);
  EXPECT_NEAR(r.width, want.width, 0.01f);
  EXPECT_NEAR(r.height, want.height, 0.01f);
}

TEST_F(UiTest, CanvasScalesSoThatItsReferenceSizeJustFits) {
  struct Case {
    int w, h;
    float scale, unitsWide, unitsHigh;
  };
  const Case cases[] = {{1280, 720, 1, 1280, 720},     {2560, 1440, 2, 1280, 720},   {1024, 768, 0.8f, 1280, 960},
                        {768, 1024, 0.6f, 1280, 1706.67f}, {800, 480, 0.625f, 1280, 768}, {800, 360, 0.5f, 1600, 720}};
  // A panel anchored to the top right corner, 100 x 50 units.
  Image* panel = CreateImage(*canvas, "Panel", {{1, 1}, {-10, -10}, {100, 50}, {1, 1}}, Color::White());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    screen.width = c.w;
    screen.height = c.h;
    Frame();
    auto* cv = canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(cv->scaleFactor(), c.scale);
    EXPECT_NEAR(canvas->transform().size().x, c.unitsWide, 0.01f);
    EXPECT_NEAR(canvas->transform().size().y, c.unitsHigh, 0.01f);
    ExpectRect(canvas->transform().worldRect(), {0, 0, float(c.w), float(c.h)});
    ExpectRect(panel->transform().worldRect(),
               {c.w - 110 * c.scale, c.h - 60 * c.scale, 100 * c.scale, 50 * c.scale});
  }
}

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenFromTheTop) {
  SceneObject* list = CreateUiObject(*canvas, "List", At(100, 100, 300, 400));
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({10, 20, 5, 7});
  layout->SetSpacing(4);
  SceneObject* a = CreateUiObject(*list, "A", At(0, 0, 50, 30));
  SceneObject* hidden = CreateUiObject(*list, "Hidden", At(0, 0, 50, 99));
  hidden->SetActive(false);
  SceneObject* b = CreateUiObject(*list, "B", {{0.5f, 0.5f}, {}, {50, 40}, {0.2f, 0.7f}});
  Frame();
  // Stretched to the width less the padding; stacked below the top padding.
  ExpectRect(a->transform().worldRect(), {110, 500 - 5 - 30, 270, 30});
  ExpectRect(b->transform().worldRect(), {110, 500 - 5 - 30 - 4 - 40, 270, 40});

  layout->SetControlChildWidth(false);
  layout->SetFitHeight(true);
  SceneObject* c = CreateUiObject(*list, "C", {{0.5f, 0.5f}, {}, {60, 20}, {0.8f, 0.1f}});
  Frame();
  // Widths are left alone, left edges at the padding.
  ExpectRect(b->transform().worldRect(), {110, b->transform().worldRect().y, 270, 40});
  ExpectRect(c->transform().worldRect(), {110, b->transform().worldRect().y - 4 - 20, 60, 20});
  // Own height fitted to the children, top edge kept.
  EXPECT_NEAR(list->transform().size().y, 5 + 30 + 4 + 40 + 4 + 20 + 7, 0.01f);
}

}  // namespace
}  // namespace tx::testing
