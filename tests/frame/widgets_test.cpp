/*
 * Widgets are built from bare scene objects and driven from outside: through setters, raised
 * events, simulated touches, an on-screen keyboard and an engine clock that moves only when a test
 * advances it. The popup, swipe, scroll and selector tests wire the fields first and then tick
 * once before the first event, so that the widgets can start. Results are read from active flags,
 * sprites, texts and recorded callbacks. Tables of cases run on one widget, so a case inherits
 * what the one before left behind; for the battery popup and the scroll dots their order matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "frame/widgets/BluetoothConnectionPopup.h"
#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/LowBatteryPopup.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ScreenDimmer.h"
#include "frame/widgets/SwipableRow.h"
#include "frame/widgets/SwipeDetect.h"
#include "frame/widgets/ZelmoABSpriteAnimation.h"
#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoAbListRow.h"
#include "frame/widgets/ZelmoScrollbar.h"
#include "link/BluetoothConnection.h"
#include "platform/Engine.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/LevelSensor.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"

namespace tx {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kFrame = 1.0 / 60.0;
using Unit = SettingsModel::UnitSettings;

// ---------------------------------------------------------------- tolerance box

class ColorBoxTest : public ::testing::Test {
 protected:
  ColorBoxTest() {
    SceneObject* root = engine.CreateObject("Box");
    box = root->AddComponent<ZelmoAbColorErrorBox>();
    box->BackGroundWithinTol = root->CreateChild("Within");
    box->BackGroundOneTol = root->CreateChild("One");
    box->BackGroundTwoTol = root->CreateChild("Two");
    box->BackGroundWithinTolOk = box->BackGroundWithinTol->CreateChild("Ok");
    box->BackGroundOneTolNok = box->BackGroundOneTol->CreateChild("Nok");
    box->BackGroundTwoTolNok = box->BackGroundTwoTol->CreateChild("Nok");
    box->ValueLabel = root->CreateChild("Value")->AddComponent<Text>();
  }
  // Which band shows: "within", "one", "two", or "" when none.
  std::string Band() const {
    // Names are joined rather than returned at the first hit: two bands shown at once give
    // "withinone", which matches no expected value.
    std::string shown;
    if (box->BackGroundWithinTol->activeSelf()) shown += "within";
    if (box->BackGroundOneTol->activeSelf()) shown += "one";
    if (box->BackGroundTwoTol->activeSelf()) shown += "two";
    return shown;
  }
  Engine engine;
  ZelmoAbColorErrorBox* box = nullptr;
};

TEST_F(ColorBoxTest, BandsInMillimetresAndMils) {
  // The limits are inclusive and apply to the size of the value: within up to the tolerance, one
  // up to twice it, two beyond. The unrounded value decides, so 0.0501 is already "one" although
  // its text is +0.050. For inch the tolerance in millimetres is turned into mils: 1 mm is 39.3701
  // mils, so 39.37 is within and 39.371 is not, and twice that, 78.74016, lies between the sizes
  // of the last two cases. UNSET counts as millimetres.
  const struct {
    double tolerance;
    Unit unit;
    double value;
    const char* band;
    const char* text;
  } cases[] = {
      {0.05, Unit::mm,    0.0,      "within", "+0.000"},
      {0.05, Unit::mm,    0.05,     "within", "+0.050"},
      {0.05, Unit::mm,    0.0501,   "one",    "+0.050"},
      {0.05, Unit::mm,    0.1,      "one",    "+0.100"},
      {0.05, Unit::mm,    0.1001,   "two",    "+0.100"},
      {0.05, Unit::mm,    -0.2,     "two",    "-0.200"},
      {0.05, Unit::mm,    kNaN,     "within", "-----"},
      {1,    Unit::UNSET, 1.5,      "one",    "+1.500"},
      {1,    Unit::inch,  39.37,    "within", "+39.370"},
      {1,    Unit::inch,  39.371,   "one",    "+39.371"},
      {1,    Unit::inch,  78.7401,  "one",    "+78.740"},
      {1,    Unit::inch,  -78.7402, "two",    "-78.740"},
  };
  for (const auto& c : cases) {
    box->Tolerance = c.tolerance;
    // The same box is reused, so each call also has to hide the band of the case before. The two
    // halves of the format serve positive and negative values.
    box->SetValue(c.value, "+0.000;-0.000", c.unit);
    EXPECT_EQ(Band(), c.band) << c.value;
    EXPECT_EQ(box->ValueLabel->text(), c.text) << c.value;
    EXPECT_TRUE(box->ValueLabel->sceneObject().activeSelf());
  }
}

TEST_F(ColorBoxTest, OverlaysOfShownBandsFollowTheColourSwitch) {
  // The tolerance is left at its default, under which 0.5, 5 and 1.5 fall into three different
  // bands.
  box->ShowToleranceColor = true;
  box->SetValue(0.5, "0.0", Unit::mm);
  EXPECT_TRUE(box->BackGroundWithinTolOk->activeSelf());
  box->SetValue(5, "0.0", Unit::mm);
  EXPECT_TRUE(box->BackGroundTwoTolNok->activeSelf());
  box->ShowToleranceColor = false;
  box->SetValue(1.5, "0.0", Unit::mm);
  EXPECT_FALSE(box->BackGroundOneTolNok->activeSelf());
  EXPECT_TRUE(box->BackGroundTwoTolNok->activeSelf());  // a hidden band's overlay is left alone
  box->Inactivate();
  EXPECT_EQ(Band(), "");
  EXPECT_FALSE(box->ValueLabel->sceneObject().activeSelf());
}

// ---------------------------------------------------------------- buttons and rows

TEST(GuidableButton, LooksAndVisibility) {
  Engine engine;
  SceneObject* object = engine.CreateObject("Measure");
  auto* image = object->AddComponent<Image>();
  auto* button = object->AddComponent<ZelmoAbGuidableButton>();
  button->NormalImage = "normal";
  button->GuidedImage = "guided";
  button->PressedImage = "pressed";
  button->SetDisabled(true);
  EXPECT_FALSE(object->activeSelf());
  // Guiding a disabled button brings it back; SetPressed, further down, changes only the picture.
  button->SetGuided(true);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(image->sprite(), "guided");
  button->SetPressed(true);
  EXPECT_EQ(image->sprite(), "pressed");
  // The guided look does not survive: after disabling and releasing, the picture is the normal
  // one.
  button->SetDisabled(true);
  button->SetPressed(false);  // visibility stays
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(image->sprite(), "normal");
  button->SetGuided(false);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(image->sprite(), "normal");
}

TEST(ListRow, CheckMarkFollowsAndEveryChangeIsReported) {
  Engine engine;
  SceneObject* object = engine.CreateObject("Row");
  auto* row = object->AddComponent<ZelmoAbListRow>();
  row->checkMark = object->CreateChild("Check");
  auto* mark = row->checkMark->AddComponent<Image>();
  row->CheckBox = object->CreateChild("Box");
  std::vector<bool> reported;
  // Records the value of each report, so repeats show too: Check, Check, ToggleCheckmark and
  // Uncheck give true, true, false, false, though the second and the last change nothing.
  row->OnCheckedChanged.Add([&](bool on) { reported.push_back(on); });
  row->Check();
  row->Check();
  EXPECT_TRUE(mark->enabled());
  row->ToggleCheckmark();
  EXPECT_FALSE(mark->enabled());
  row->Uncheck();
  EXPECT_EQ(reported, (std::vector<bool>{true, true, false, false}));
  row->SetUnselectable();
  EXPECT_FALSE(row->CheckBox->activeSelf());
}

// ---------------------------------------------------------------- popups

class PopupTest : public ::testing::Test {
 protected:
  PopupTest() {
    manager = engine.CreateObject("Bluetooth")->AddComponent<BluetoothConnection>();
    SceneObject* samplerObject = engine.CreateObject("Pens");
    pens = samplerObject->AddComponent<PenDataSampler>();
    pen = samplerObject->CreateChild("P1")->AddComponent<PenSensor>();
    pen->btConnection = manager;
    pens->Sensor1(pen);
    pens->Sensor2(samplerObject->CreateChild("P2")->AddComponent<PenSensor>());
    SceneObject* canvas = engine.CreateObject("Canvas");
    dimmer = canvas->AddComponent<ScreenDimmer>();
    dimmer->Dimmer = canvas->CreateChild("Dimmer");
  }
  template <class Popup>
  Popup* MakePopup(const char* name, SensorDataSampler* watched) {
    // The caller ticks once after this, so the popup starts with all its fields set. watched has
    // the base type so that a test can also pass a sampler without pens.
    SceneObject* object = engine.CreateObject(name);
    auto* popup = object->AddComponent<Popup>();
    popup->PopupComponent = object->CreateChild("Panel");
    popup->PopupComponent->SetActive(false);
    popup->ScreenDimmer = dimmer;
    popup->SensorData = watched;
    return popup;
  }
  void Status(Sensor::connectionStates status) {
    // The status is set before the event goes out, because the popup goes by the pen's status when
    // the event arrives. The text "event" names no state, so it cannot be what the popup decides
    // by.
    pen->connectStatus(status);
    manager->OnConnectionChanged.Raise(std::string("event"));
  }
  void Battery(int percent) {
    pen->batterylevel = percent;
    pens->OnUpdatedBatteryValue.Raise();
  }
  Engine engine;
  BluetoothConnection* manager = nullptr;
  PenDataSampler* pens = nullptr;
  PenSensor* pen = nullptr;
  ScreenDimmer* dimmer = nullptr;
};

using Link = Sensor::connectionStates;
using State = ZelmoAbPopup::PopupState;

TEST_F(PopupTest, ConnectionPopupShowsOnLossAndRearmsOnlyAfterReconnecting) {
  auto* popup = MakePopup<BluetoothConnectionPopup>("Lost", pens);
  engine.Tick(kFrame);
  Status(Link::disconnected);
  EXPECT_TRUE(popup->shown());
  EXPECT_EQ(popup->popupState, State::ACTIVE);
  EXPECT_TRUE(dimmer->dimmed());
  Status(Link::connecting);  // neither lost nor back: no change
  EXPECT_TRUE(popup->shown());
  Status(Link::isconnected);
  EXPECT_FALSE(popup->shown());
  EXPECT_EQ(popup->popupState, State::INACTIVE);
  EXPECT_FALSE(dimmer->dimmed());

  Status(Link::disconnected);
  // Dismiss hides the popup but does not rearm it. Another loss stays silent until a connected
  // status has come in between.
  popup->Dismiss();
  EXPECT_FALSE(popup->shown());
  EXPECT_FALSE(dimmer->dimmed());
  Status(Link::disconnected);
  EXPECT_FALSE(popup->shown());  // dismissed: stays away
  Status(Link::isconnected);
  Status(Link::disconnected);
  EXPECT_TRUE(popup->shown());
}

TEST_F(PopupTest, LowBatteryShowsBelowTwentyAndRearmsAboveFifty) {
  auto* popup = MakePopup<LowBatteryPopup>("Battery", pens);
  engine.Tick(kFrame);
  // Both limits are strict: 20 does not show and 50 does not rearm. 30 leaves an open popup open,
  // and 51 closes it. After the dismissal at 15 the popup stays away through 19, 50 and 19; 51
  // rearms it, so the last 19 shows it again.
  const struct {
    int percent;
    bool dismissFirst;
    bool shown;
  } steps[] = {
      {20, false, false}, {19, false, true},  {30, false, true},  {51, false, false},
      {15, false, true},  {15, true, false},  {19, false, false}, {50, false, false},
      {19, false, false}, {51, false, false}, {19, false, true},
  };
  for (const auto& s : steps) {
    if (s.dismissFirst) popup->Dismiss();
    Battery(s.percent);
    EXPECT_EQ(popup->shown(), s.shown) << s.percent;
  }
}

TEST_F(PopupTest, PopupsIgnoreSamplersThatAreNotPenSamplers) {
  SceneObject* levelObject = engine.CreateObject("Levels");
  auto* levels = levelObject->AddComponent<LevelDataSampler>();
  auto* level = levelObject->CreateChild("L1")->AddComponent<LevelSensor>();
  level->btConnection = manager;
  levels->Sensor1(level);
  auto* lost = MakePopup<BluetoothConnectionPopup>("Lost", levels);
  auto* battery = MakePopup<LowBatteryPopup>("Battery", levels);
  engine.Tick(kFrame);
  // 5 percent is a level that would open the battery popup for a pen, so staying closed comes from
  // the kind of sampler.
  level->batterylevel = 5;
  levels->OnUpdatedBatteryValue.Raise();
  manager->OnConnectionChanged.Raise(std::string("disconnected bt:"));
  EXPECT_FALSE(lost->shown());
  EXPECT_FALSE(battery->shown());
}

// ---------------------------------------------------------------- swipes

class SwipeTest : public ::testing::Test {
 protected:
  SwipeTest() {
    swipe = engine.CreateObject("Swipe")->AddComponent<SwipeDetect>();
    swipe->OnSwipe.Add([this](SwipeDetect::SwipeDirection d) { seen.push_back(d); });
    engine.Tick(kFrame);
  }
  // A stroke of one finger through the points, one point per frame, lifted at the last.
  void Stroke(std::vector<Vector2> points) {
    // Needs at least one point. The last point comes with the release, so a stroke of two points
    // has no move at all and its whole distance arrives at once.
    TouchInput& touches = TouchInput::Of(engine);
    touches.Press(0, points.front());
    engine.Tick(kFrame);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      touches.Move(0, points[i]);
      engine.Tick(kFrame);
    }
    touches.Release(0, points.back());
    engine.Tick(kFrame);
  }
  std::vector<SwipeDetect::SwipeDirection> Take() { return std::exchange(seen, {}); }

  Engine engine;
  SwipeDetect* swipe = nullptr;
  std::vector<SwipeDetect::SwipeDirection> seen;
};

using Dir = SwipeDetect::SwipeDirection;
using Dirs = std::vector<Dir>;

TEST_F(SwipeTest, ThresholdsAndDirections) {
  // Each stroke starts at (100, 100), with y growing upward. The larger axis has to exceed 20: 21
  // px is a swipe and 20 px is not. At (130, 130) both axes are 30, so neither leads and nothing
  // is reported.
  const struct {
    Vector2 to;
    Dirs expected;
  } cases[] = {
      {{125, 105}, {Dir::RIGHT}}, {{75, 95}, {Dir::LEFT}},  {{103, 130}, {Dir::UP}},
      {{97, 70}, {Dir::DOWN}},    {{120, 100}, {}},          {{130, 130}, {}},  // 20 px; 45 degrees
      {{100, 121}, {Dir::UP}},
  };
  for (const auto& c : cases) {
    Stroke({{100, 100}, c.to});
    EXPECT_EQ(Take(), c.expected) << c.to.x << "," << c.to.y;
  }
}

TEST_F(SwipeTest, OneLongStrokeSwipesSeveralTimes) {
  // Each swipe moves the starting point to where it was seen. From 100 to 130 and from 130 to 160
  // give two RIGHT; 165 is only 5 further and leaves the start at 160; the release at (165, 140)
  // is then 5 across and 40 up, hence UP.
  Stroke({{100, 100}, {130, 100}, {160, 100}, {165, 100}, {165, 140}});
  EXPECT_EQ(Take(), (Dirs{Dir::RIGHT, Dir::RIGHT, Dir::UP}));
}

TEST_F(SwipeTest, OnlyAfterReleaseWhenAsked) {
  swipe->detectSwipeOnlyAfterRelease = true;
  TouchInput& touches = TouchInput::Of(engine);
  touches.Press(0, {100, 100});
  engine.Tick(kFrame);
  touches.Move(0, {160, 100});
  engine.Tick(kFrame);
  // 60 px would be plenty for a swipe, but the finger is still down. The release reports one RIGHT
  // for the full 70 px.
  EXPECT_TRUE(Take().empty());
  touches.Release(0, {170, 100});
  engine.Tick(kFrame);
  EXPECT_EQ(Take(), (Dirs{Dir::RIGHT}));
}

TEST(SwipableRow, SlidesAsideAndBackWhenSwipedOverIt) {
  Engine engine;
  SceneObject* canvas = CreateCanvas(engine);
  SceneObject* row = CreateUiObject(*canvas, "Row", {{0.5f, 0.5f}, {0, 0}, {400, 70}, {0.5f, 1}});
  auto* swipe = row->AddComponent<SwipableRow>();
  SceneObject* content = CreateUiObject(*row, "Content", {{0.5f, 0.5f}, {0, 0}, {400, 70}});
  swipe->MovableTarget = content;
  swipe->Offset = 120;
  engine.Tick(kFrame);
  const float x0 = content->transform().localPosition().x;
  const float rowY = content->transform().position().y;

  TouchInput& touches = TouchInput::Of(engine);
  auto stroke = [&](float fromX, float toX, float y) {
    touches.Press(0, {fromX, y});
    engine.Tick(kFrame);
    touches.Release(0, {toX, y});
    engine.Advance(0.2, kFrame);
  };
  // 100 is more than the row's height of 70, so this stroke falls outside it; 30 lies inside.
  stroke(600, 500, rowY - 100);  // below the row: ignored
  EXPECT_FALSE(swipe->isOffset);
  stroke(600, 500, rowY - 30);
  EXPECT_TRUE(swipe->isOffset);
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 120, 1e-3);
  // A second swipe the same way must not add another 120.
  stroke(600, 500, rowY - 30);  // already aside
  EXPECT_NEAR(content->transform().localPosition().x, x0 - 120, 1e-3);
  stroke(500, 600, rowY - 30);
  EXPECT_FALSE(swipe->isOffset);
  EXPECT_NEAR(content->transform().localPosition().x, x0, 1e-3);
}

// ---------------------------------------------------------------- picture sequence

class SpriteAnimationTest : public ::testing::Test {
 protected:
  // The clock reads the engine's unscaled time, so advancing the engine also moves the wall clock.
  // The engine member is declared before the clock and so exists first.
  SpriteAnimationTest() : clock(DateTime{2024, 3, 5, 14, 7}, [this] { return engine.time().unscaledTime(); }) {
    engine.services().Set<WallClock>(&clock);
    parent = engine.CreateObject("Spinner");
    image = parent->AddComponent<Image>();
    animation = parent->CreateChild("Animation")->AddComponent<ZelmoABSpriteAnimation>();
    animation->parentGO = parent;
    animation->imageComp = image;
    for (int i = 0; i < 8; ++i) animation->Sprites.push_back("frame" + std::to_string(i));
  }
  Engine engine;
  OffsetWallClock clock;
  SceneObject* parent = nullptr;
  Image* image = nullptr;
  ZelmoABSpriteAnimation* animation = nullptr;
};

TEST_F(SpriteAnimationTest, RunsByTheWallClock) {
  constexpr double kStep = 0.05;
  engine.Tick(kStep);
  EXPECT_EQ(image->sprite(), "frame0");
  // Four ticks of 0.05 reach 0.2 and only the fifth passes it, so a picture lasts 0.25 s at this
  // step. Further down, six such spans lead from frame2 to index 8, which wraps to 0.
  engine.Advance(0.2, kStep);  // exactly PicTime later: not yet past it
  EXPECT_EQ(image->sprite(), "frame0");
  engine.Tick(kStep);
  EXPECT_EQ(image->sprite(), "frame1");
  animation->forceUpdate();
  EXPECT_EQ(image->sprite(), "frame2");
  engine.Advance(6 * 0.25, kStep);  // one picture every fifth frame
  EXPECT_EQ(image->sprite(), "frame0");  // wrapped round
}

TEST_F(SpriteAnimationTest, OneSpinShowsEachPictureOnceThenHidesTheParent) {
  animation->DoOneSpin();
  const double start = engine.time().time();
  std::optional<double> lastShown, hidden;
  while (!hidden && engine.time().time() - start < 3) {
    engine.Tick(kFrame);
    const double t = engine.time().time() - start;
    if (!lastShown && image->sprite() == "frame7") lastShown = t;
    if (!parent->activeSelf()) hidden = t;
  }
  ASSERT_TRUE(lastShown && hidden);
  // With 0.2 s a picture, the eighth appears after 7 × 0.2 = 1.4 s and has its own 0.2 s before
  // the parent goes at 1.6 s.
  EXPECT_NEAR(*lastShown, 1.4, kFrame + 1e-9);
  EXPECT_NEAR(*hidden, 1.6, kFrame + 1e-9);
  EXPECT_FALSE(animation->DoAutoUpdate());
}

TEST_F(SpriteAnimationTest, AutoUpdateStopsAOneSpinAndDisablingShowsTheDisabledPicture) {
  animation->DisabledSprite = "idle";
  animation->DoOneSpin();
  // Stops well inside the spin, which would hide the parent at 1.6 s. The 2 s that follow go past
  // that moment.
  engine.Advance(0.5, kFrame);
  animation->DoAutoUpdate(true);
  engine.Advance(2.0, kFrame);
  EXPECT_TRUE(parent->activeSelf());  // the spin never got to hide it
  animation->SetEnabled(false);
  EXPECT_EQ(image->sprite(), "idle");
}

// ---------------------------------------------------------------- scroll dots

TEST(ZelmoScrollbar, DotsFollowTheScrollPosition) {
  Engine engine;
  SceneObject* list = engine.CreateObject("List");
  auto* scroll = list->AddComponent<ScrollRect>();
  SceneObject* dots = engine.CreateObject("Dots");
  auto* bar = dots->AddComponent<ZelmoScrollbar>();
  bar->scrollRect = scroll;
  bar->EmptyCircle = "empty";
  bar->FilledCircle = "filled";
  std::vector<Image*> images;
  for (int i = 0; i < 4; ++i) images.push_back(dots->CreateChild("Dot")->AddComponent<Image>());
  auto filled = [&] {
    // -1 means no dot is filled and 99 more than one, so a single index also proves that no other
    // dot is filled.
    int index = -1;
    for (int i = 0; i < 4; ++i)
      if (images[i]->sprite() == "filled") index = index < 0 ? i : 99;
    return index;
  };
  engine.Tick(kFrame);
  EXPECT_EQ(filled(), 0);  // at start, as at the top
  // The filled dot depends on the one before as well as on y: 0.0 sent twice gives dot 2 and then
  // dot 3, and 0.5 keeps dot 3 while 0.45 goes to dot 1. The steps have to stay in this order.
  const struct {
    float y;
    int dot;
  } steps[] = {{0.75f, 0}, {0.7f, 1}, {0.4f, 1}, {0.25f, 1}, {0.2f, 2}, {0.0f, 2}, {0.0f, 3}, {0.5f, 3}, {0.45f, 1}};
  for (const auto& s : steps) {
    scroll->onValueChanged.Raise(Vector2{0, s.y});
    EXPECT_EQ(filled(), s.dot) << s.y;
  }
}

// ---------------------------------------------------------------- keyboard

TEST(NativeKeyboardController, OneAnswerPerOpening) {
  Engine engine;
  auto* controller = engine.CreateObject("Keyboard")->AddComponent<NativeKeyboardController>();
  // Disabled first, so that DefaultText is in place when enabling opens the keyboard.
  controller->SetEnabled(false);
  std::vector<std::optional<std::string>> answers;
  controller->OnFinished.Add([&](std::optional<std::string> text) { answers.push_back(text); });
  OnScreenKeyboard& keyboard = OnScreenKeyboard::Of(engine);

  controller->DefaultText = "Pump 3";
  controller->SetEnabled(true);
  ASSERT_NE(keyboard.active(), nullptr);
  EXPECT_EQ(keyboard.active()->text(), "Pump 3");
  engine.Advance(0.2);
  EXPECT_TRUE(answers.empty());  // waits while visible
  keyboard.MoveCaret(CaretMove::End);
  keyboard.Insert(" north");
  keyboard.Submit();
  engine.Advance(0.2);
  EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"Pump 3 north"}));
  EXPECT_FALSE(controller->enabled());

  // Both ways of closing without submitting have to answer with an empty optional, which differs
  // from a submitted empty text. Having disabled itself after the last answer, the controller can
  // be opened again by enabling it.
  for (auto close : {&OnScreenKeyboard::Cancel, &OnScreenKeyboard::DropFocus}) {
    answers.clear();
    controller->SetEnabled(true);
    (keyboard.*close)();  // the back key, or another field taking the focus
    engine.Advance(0.2);
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_FALSE(controller->enabled());
  }

  answers.clear();
  controller->SetEnabled(true);
  // Disabling from outside differs from the two closings above: it gives no answer, not even an
  // empty one.
  controller->SetEnabled(false);  // withdrawn: the keyboard closes without an answer
  engine.Advance(0.2);
  EXPECT_EQ(keyboard.active(), nullptr);
  EXPECT_TRUE(answers.empty());
}

TEST(NativeKeyboardController, NoKeyboardOpensWhereTheDeviceHasNone) {
  Engine engine;
  // Set before the component exists, so an opening at creation would already find no support.
  OnScreenKeyboard::Of(engine).SetSupported(false);
  engine.CreateObject("Keyboard")->AddComponent<NativeKeyboardController>();
  EXPECT_EQ(OnScreenKeyboard::Of(engine).active(), nullptr);
}

// ---------------------------------------------------------------- two-pen selector

TEST(DisplaySelection, TogglesChooseHowTwoPensCombine) {
  Engine engine;
  SceneObject* object = engine.CreateObject("Selector");
  auto* selector = object->AddComponent<DisplaySelection>();
  std::vector<Toggle*> toggles;
  for (const char* name : {"PP", "PminP", "PplusP"}) {
    toggles.push_back(object->CreateChild(name)->AddComponent<Toggle>());
    toggles.back()->onValueChanged.Add(selector, &DisplaySelection::OnValueChanged);
  }
  engine.Tick(kFrame);
  // The inputs 1 and 3 give a different result for each choice: 3 - 1 = 2, 1 + 3 = 4, and 3 for
  // P|P, which is also the choice when no toggle is on.
  const struct {
    int on;  // -1: none on
    const char* text;
    double value;  // GetValue(1, 3)
  } cases[] = {{1, "P-P", 2.0}, {2, "P+P", 4.0}, {0, "P|P", 3.0}, {-1, "P|P", 3.0}};
  for (const auto& c : cases) {
    // Toggles are set silently, so the selector does not see the moments in between; the single
    // call below makes it read the finished set.
    for (int i = 0; i < 3; ++i) toggles[i]->SetIsOnWithoutNotify(false);
    if (c.on >= 0) toggles[c.on]->SetIsOnWithoutNotify(true);
    selector->OnValueChanged(true);
    EXPECT_EQ(selector->GetSelection(), c.text);
    EXPECT_DOUBLE_EQ(selector->GetValue(1.0, 3.0), c.value);
  }
}

}  // namespace
}  // namespace tx
