/*
 * Checks canvas scaling and vertical layout by building objects, ticking the engine and comparing
 * world rects, whose y runs upwards from the bottom left. The first two tests compare with numbers
 * worked out by hand. The last one needs none: it changes one thing in a nested list, lets
 * ordinary frames update the layout, and compares the outcome with a forced UpdateLayout.
 */
#include "ui/ui_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// The scale is the smaller of width / 1280 and height / 720, and the other dimension gains units:
// 1024 x 768 gives min(0.8, 1.07) = 0.8, so the canvas is 1280 units wide and 768 / 0.8 = 960
// high.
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
    // The panel's top right corner sits 10 units inside the screen's, so its left edge is 10 + 100
    // = 110 units from the right and its bottom 10 + 50 = 60 from the top. At 1024 x 768 that is x
    // = 1024 - 88 = 936, y = 768 - 48 = 720.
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
  // An inactive child takes neither height nor spacing: B's bottom edge is 500 - 5 - 30 - 4 - 40 =
  // 421, with a single gap of 4 below A.
  hidden->SetActive(false);
  SceneObject* b = CreateUiObject(*list, "B", {{0.5f, 0.5f}, {}, {50, 40}, {0.2f, 0.7f}});
  Frame();
  // Stretched to the width less the padding; stacked below the top padding.
  ExpectRect(a->transform().worldRect(), {110, 500 - 5 - 30, 270, 30});
  ExpectRect(b->transform().worldRect(), {110, 500 - 5 - 30 - 4 - 40, 270, 40});

  // B keeps the width of 270 it got from the first pass rather than returning to 50, while C,
  // which was never stretched, keeps its own 60. The fitted height is 110 in place of 400.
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

// Sets a rect's height in its late update, after the canvas has laid out in the same tick.
class LateGrower : public Component {
 public:
  float height = 0;

 protected:
  void LateUpdate() override {
    // A height of 0 leaves the rect alone, so the component does nothing until a case sets it.
    if (height > 0) transform().rect().sizeDelta.y = height;
  }
};

// Where every active object under root lies, in hierarchy order.
std::vector<std::pair<std::string, Rect>> Placement(SceneObject& root) {
  std::vector<std::pair<std::string, Rect>> out;
  for (const auto& child : root.children()) {
    // Objects marked for destruction may still be among the children, so they are skipped like
    // inactive ones, together with all that lies below them.
    if (!child->activeSelf() || child->destroyPending()) continue;
    out.emplace_back(child->Path(), child->transform().worldRect());
    for (auto& below : Placement(*child)) out.push_back(std::move(below));
  }
  return out;
}

TEST_F(UiTest, LayoutsFollowEveryChangeOfWhatTheyDependOn) {
  // A list of A, a fitted inner list of two rows, B and a hidden row.
  struct Rig {
    SceneObject *list, *a, *inner, *row, *b, *hidden;
    VerticalLayoutGroup *outer, *fitted;
    LateGrower* grower;
  };
  struct Case {
    const char* name;
    std::function<void(Engine&, Rig&)> change;
    int frames;  // a change made after the canvas's layout in a tick shows one tick later
  };
  const Case cases[] = {
      {"a child grows", [](Engine&, Rig& r) { r.a->transform().rect().sizeDelta.y = 55; }, 1},
      {"a row of the inner list grows", [](Engine&, Rig& r) { r.row->transform().SetSizeDelta({0, 70}); }, 1},
      {"a child is hidden", [](Engine&, Rig& r) { r.a->SetActive(false); }, 1},
      {"a hidden child is shown", [](Engine&, Rig& r) { r.hidden->SetActive(true); }, 1},
      {"a child is added first",
       [](Engine&, Rig& r) { CreateUiObject(*r.list, "New", At(0, 0, 50, 35))->SetSiblingIndex(0); }, 1},
      {"a child is destroyed", [](Engine& e, Rig& r) { e.Destroy(r.a); }, 2},
      {"the children change places", [](Engine&, Rig& r) { r.b->SetSiblingIndex(0); }, 1},
      {"the spacing changes", [](Engine&, Rig& r) { r.outer->SetSpacing(12); }, 1},
      {"the padding changes", [](Engine&, Rig& r) { r.outer->SetPadding({3, 3, 30, 3}); }, 1},
      {"the inner list's spacing changes", [](Engine&, Rig& r) { r.fitted->SetSpacing(9); }, 1},
      {"the outer list is switched on again after a child grew",
       [](Engine& e, Rig& r) {
         // The child grows while the outer layout is off, with a tick before and after, so
         // switching on again must catch up on a change made in the meantime.
         r.outer->SetEnabled(false);
         e.Tick(1.0 / 60.0);
         r.a->transform().rect().sizeDelta.y = 55;
         e.Tick(1.0 / 60.0);
         r.outer->SetEnabled(true);
       },
       1},
      {"a child grows in a late update", [](Engine&, Rig& r) { r.grower->height = 64; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r{};
    r.list = CreateUiObject(*canvas, "List", At(100, 100, 300, 400));
    r.outer = r.list->AddComponent<VerticalLayoutGroup>();
    r.outer->SetPadding({10, 20, 5, 7});
    r.outer->SetSpacing(4);
    r.a = CreateUiObject(*r.list, "A", At(0, 0, 50, 30));
    r.inner = CreateUiObject(*r.list, "Inner", At(0, 0, 50, 10));
    r.fitted = r.inner->AddComponent<VerticalLayoutGroup>();
    r.fitted->SetFitHeight(true);
    r.row = CreateUiObject(*r.inner, "Row", At(0, 0, 50, 20));
    CreateUiObject(*r.inner, "Row2", At(0, 0, 50, 25));
    r.b = CreateUiObject(*r.list, "B", At(0, 0, 50, 40));
    r.grower = r.b->AddComponent<LateGrower>();
    r.hidden = CreateUiObject(*r.list, "Hidden", At(0, 0, 50, 45));
    r.hidden->SetActive(false);
    for (int i = 0; i < 3; ++i) Frame();
    const auto before = Placement(*r.list);

    c.change(engine, r);
    for (int i = 0; i < c.frames; ++i) Frame();
    const auto shown = Placement(*r.list);
    canvas->GetComponent<Canvas>()->UpdateLayout();  // laid out from scratch
    // Rects are compared exactly. Equality shows that the frame updates missed nothing a full
    // layout would do; the inequality below catches a change without effect, which would pass the
    // first check without testing anything.
    EXPECT_EQ(shown, Placement(*r.list));
    EXPECT_NE(shown, before);
    // Removed at once, so that the next case builds its list on an empty canvas.
    engine.DestroyImmediate(r.list);
  }
}

}  // namespace
}  // namespace tx::testing
