// The shaft-alignment program end to end through the real main scene, on a simulated
// machine with a known misalignment and TD units with their own constants: set-up, three
// positions, the result and the corrections against the machine's own figures, the live
// move following the feet, the corrections applied and the machine measured again as
// left, and the saved result file. One-axis and two-axis units; thermal-growth targets and
// the readings check in millimetres and in inches.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Button.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/CurrentMachine.h"
#include "programs/shaft_alignment/ShaftAlignment.h"
#include "shaft_alignment/alignment_fixture.h"

namespace tx::testing {
namespace {

class AlignmentRunTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(AlignmentRunTest, MeasuresCorrectsAndMeasuresAgain) {
  const Kind& k = GetParam();
  Open(k);

  // Measuring needs the distances first: the shared panel opens.
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Footer/Message"), "Enter the machine dimensions first.");
  ASSERT_TRUE(Visible(kDimensions));
  EnterSetUp();
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Speed/Value"), "1500 rpm");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Dimensions/Value"), "S2M 250.0   C2M 125.0   M2F 150.0   F2F 250.0");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);

  // Turning: no position is taken until the shafts rest.
  machine->TurnShaft(30, Now());
  ui.Wait(1.5);
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Steady"), "Turning… wait until the shafts stand still");
  EXPECT_FALSE(ui.Press(std::string(kMeasure) + "/Footer/TakeButton"));
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "0 positions  (at least 3)");
  machine->TurnShaft(0, Now());
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As found");
  ExpectResultOfMachine();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Vertical/Grade"), "out of tolerance");
  const double frontV = Number(std::string(kResult) + "/Content/Vertical/Front");
  const double rearV = Number(std::string(kResult) + "/Content/Vertical/Rear");
  const double frontH = Number(std::string(kResult) + "/Content/Horizontal/Front");
  const double rearH = Number(std::string(kResult) + "/Content/Horizontal/Rear");

  // Live move, vertical first at 12 o'clock: the values run to zero as the feet are shimmed.
  Press(std::string(kResult) + "/Footer/MoveButton");
  machine->SetShaftAngle(0, Now());
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kMove) + "/Footer/PlaneButton/Label"), "To horizontal");
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), rearV, kShown);
  machine->ShimFeet(false, frontV);
  machine->ShimFeet(true, rearV);
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), 0, kShown);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), 0, kShown);
  // Then horizontal at 3 o'clock.
  Press(std::string(kMove) + "/Footer/PlaneButton");
  machine->SetShaftAngle(90, Now());
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), frontH, kShown);
  machine->MoveFeet(false, frontH);
  machine->MoveFeet(true, rearH);
  ui.Wait(1);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), 0, kShown);
  EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), 0, kShown);
  EXPECT_NEAR(machine->verticalOffset, 0, kShown);
  EXPECT_NEAR(machine->horizontalAngle, 0, 0.1);
  Press(std::string(kMove) + "/Footer/DoneButton");
  ui.Wait(1);

  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As left");
  ExpectResultOfMachine();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Vertical/Grade"), "excellent");
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Horizontal/Grade"), "excellent");

  // The name offered says which results the file holds (no machine chosen: "Alignment").
  Press(std::string(kResult) + "/Footer/SaveButton");
  EXPECT_EQ(engine.FindObjectOfType<ShaftAlignment>(true)->keyboard->DefaultText, "Alignment as left");
  ASSERT_TRUE(ui.Type("Pump 7"));
  ui.Wait(2);
  EXPECT_TRUE(fs::exists(Data("Pump 7.png")));
  const std::string text = ReadFile(Data("Pump 7.txt"));
  EXPECT_NE(text.find("Measurement type:\tShaft alignment\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("As found:\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("As left:\t\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Tolerance row:\t1500\t0.06\t0.050\t0.09\t0.070\t\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Units, AlignmentRunTest,
                         ::testing::Values(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false},
                                           Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The live move after the other plane was corrected: a one-axis unit reads both planes in
// one value, so the plane not being moved must count where its own move left it, not as
// found, at every angle the screen accepts. A plane moved while the units could not see it
// is not known: a one-axis unit then follows the other plane only at the hours where it sees
// that plane alone.
class AlignmentLiveMoveTest : public AlignmentTest, public ::testing::WithParamInterface<Kind> {
 protected:
  std::string Live(const char* foot) const { return TextAt(std::string(kMove) + "/Content/" + foot + "/Value"); }
  // The live values at each angle against the corrections the machine needs now.
  void ExpectLiveAt(std::initializer_list<double> angles, bool vertical) {
    for (double a : angles) {
      SCOPED_TRACE(::testing::Message() << (vertical ? "vertical at " : "horizontal at ") << a << "°");
      machine->SetShaftAngle(a, Now());
      ui.Wait(1.5);
      EXPECT_NEAR(Number(std::string(kMove) + "/Content/Front/Value"), -Foot(vertical, false), kShown);
      EXPECT_NEAR(Number(std::string(kMove) + "/Content/Rear/Value"), -Foot(vertical, true), kShown);
    }
  }
};

TEST_P(AlignmentLiveMoveTest, TheOtherPlaneIsHeldWhereItsMoveLeftIt) {
  const Kind& k = GetParam();
  MeasureAsFound(k);
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Plane"), "Vertical: shim the feet");
  // Horizontal to zero at 3 o'clock, then vertical off the hours: the values it needs still.
  Press(std::string(kMove) + "/Footer/PlaneButton");
  machine->SetShaftAngle(90, Now());
  ui.Wait(1);
  machine->MoveFeet(false, -Foot(false, false));
  machine->MoveFeet(true, -Foot(false, true));
  ui.Wait(1);
  EXPECT_EQ(Live("Front"), "+0.00");
  EXPECT_EQ(Live("Rear"), "+0.00");
  Press(std::string(kMove) + "/Footer/PlaneButton");
  ExpectLiveAt({40, 320, 20, 150, 0}, true);
  // Vertical to zero, then horizontal off the hours: zero.
  machine->ShimFeet(false, -Foot(true, false));
  machine->ShimFeet(true, -Foot(true, true));
  ui.Wait(1);
  Press(std::string(kMove) + "/Footer/PlaneButton");
  ExpectLiveAt({60, 120, 240}, false);
  if (k.twoAxis) return;

  // Shims changed while the vertical view could not follow them (3 o'clock is blind to it).
  Press(std::string(kMove) + "/Footer/PlaneButton");
  machine->SetShaftAngle(90, Now());
  ui.Wait(1.5);
  EXPECT_EQ(Live("Front"), "-----");
  machine->ShimFeet(false, 0.1);
  machine->ShimFeet(true, 0.15);
  Press(std::string(kMove) + "/Footer/PlaneButton");
  machine->SetShaftAngle(60, Now());
  ui.Wait(1.5);
  EXPECT_EQ(Live("Front"), "-----");
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Hint"),
            "Turn the shafts to 3 or 9 o'clock: the shims were not followed to their end.");
  ExpectLiveAt({88, 270}, false);
  // Back on vertical at 12 o'clock the shims are seen again, and horizontal follows anywhere.
  Press(std::string(kMove) + "/Footer/PlaneButton");
  ExpectLiveAt({0}, true);
  Press(std::string(kMove) + "/Footer/PlaneButton");
  ExpectLiveAt({60}, false);
}

INSTANTIATE_TEST_SUITE_P(Units, AlignmentLiveMoveTest,
                         ::testing::Values(Kind{"OneAxis", "QK-S8-20001", "QK-M8-20002", false},
                                           Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Units lost while measuring or moving: nothing from before the loss is shown as live or
// taken; the screens say which unit is lost, never "NaN", and go on once it is back.
TEST_F(AlignmentTest, LostUnitsShowNoValueAndNothingIsTaken) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  TakeAt(-90);
  TakeAt(0);
  const std::string info = std::string(kMeasure) + "/Content/Info/";
  const std::string take = std::string(kMeasure) + "/Footer/TakeButton";
  const std::string popup = "Overlay/ConnectionLostPopup/Card/OkButton";
  const auto bluetoothOff = [&] {
    plugin->bluetooth().SetBluetoothEnabled(false);
    ui.Wait(0.5);
    if (Visible(popup)) Press(popup);
  };
  const auto bluetoothOn = [&] {
    plugin->bluetooth().SetBluetoothEnabled(true);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(2);
  };

  machine->SetShaftAngle(90, Now());
  ui.Wait(2);
  EXPECT_EQ(TextAt(info + "Steady"), "At rest: take the position");
  bluetoothOff();
  machine->SetShaftAngle(180, Now());
  ui.Wait(3);
  EXPECT_EQ(TextAt(info + "Angles"), "S -----   M -----");
  EXPECT_EQ(TextAt(info + "Steady"), "Both units are lost: wait until they connect again.");
  EXPECT_FALSE(ui.Press(take));
  EXPECT_EQ(TextAt(info + "Positions"), "2 positions: -90°, 0°");
  bluetoothOn();
  EXPECT_EQ(TextAt(info + "Angles"), "S +180.0°   M +180.0°");
  Press(take);
  EXPECT_EQ(TextAt(info + "Positions"), "3 positions: -90°, 0°, 180°");

  // One unit gone: that one is named and shows no angle.
  plugin->bluetooth().DisconnectSuddenly("QK-S8-20001");
  ui.Wait(0.2);
  EXPECT_EQ(TextAt(info + "Angles").substr(0, 8), "S ----- ");
  EXPECT_EQ(TextAt(info + "Angles").find("NaN"), std::string::npos) << TextAt(info + "Angles");
  EXPECT_EQ(TextAt(info + "Steady"), "The S unit is lost: wait until it connects again.");
  EXPECT_FALSE(ui.Press(take));
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(2);

  // The live move: no frozen numbers while the units are lost.
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  Press(std::string(kResult) + "/Footer/MoveButton");
  machine->SetShaftAngle(0, Now());
  ui.Wait(1.5);
  const std::string front = std::string(kMove) + "/Content/Front/Value";
  EXPECT_NEAR(Number(front), -Foot(true, false), kShown);
  bluetoothOff();
  machine->ShimFeet(false, 0.2);
  ui.Wait(2);
  EXPECT_EQ(TextAt(front), "-----");
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Rear/Value"), "-----");
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Hint"), "Both units are lost: wait until they connect again.");
  bluetoothOn();
  EXPECT_NEAR(Number(front), -Foot(true, false), kShown);
}

// The set-up changed between the as-found result and the second one: the file holds one
// set-up, so the as-found feet, corrections and grades are redone with it. Nothing was moved,
// so both blocks agree.
TEST_F(AlignmentTest, TheAsFoundIsRedoneWithTheSetUpInForce) {
  MeasureAsFound({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  Press(std::string(kResult) + "/Header/BackButton");
  ui.Wait(1);
  Press(std::string(kMeasure) + "/Header/BackButton");
  ui.Wait(1);
  Press(std::string(kSetup) + "/Rows/Fixed/ChangeButton");
  Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
  Enter("M2F", "300");
  Press(std::string(kDimensions) + "/DoneButton");
  Press(std::string(kSetup) + "/Rows/FrontTarget/VerticalButton");
  ASSERT_TRUE(ui.Type("0.5"));
  Press(std::string(kSetup) + "/Rows/Speed/ChangeButton");
  ASSERT_TRUE(ui.Type("3000"));
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  for (double a : {0.0, 90.0, 180.0, 270.0}) TakeAt(a);
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "Repeat");
  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Changed"));
  ui.Wait(2);
  const std::string text = ReadFile(Data("Changed.txt"));
  const std::size_t repeat = text.find("Repeat:\t\n");
  ASSERT_NE(repeat, std::string::npos) << text;
  // A line's values in the as-found block (before the repeat) and in the repeat block.
  const auto values = [&text](const std::string& label, bool inRepeat, std::size_t repeatAt) {
    const std::size_t at = inRepeat ? text.find(label, repeatAt) : text.rfind(label, repeatAt);
    const std::size_t end = text.find('\n', at);
    return at == std::string::npos ? std::string() : text.substr(at + label.size(), end - at - label.size());
  };
  for (const char* plane : {"Vertical", "Horizontal"}) {
    for (const char* what : {" feet front, rear:\t", " corrections front, rear:\t"}) {
      const std::string label = std::string(plane) + what;
      SCOPED_TRACE(label);
      const std::string found = values(label, false, repeat);
      const std::string again = values(label, true, repeat);
      ASSERT_FALSE(found.empty()) << text;
      double f1 = 0, f2 = 0, a1 = 0, a2 = 0;
      ASSERT_EQ(std::sscanf(found.c_str(), "%lf\t%lf", &f1, &f2), 2) << found;
      ASSERT_EQ(std::sscanf(again.c_str(), "%lf\t%lf", &a1, &a2), 2) << again;
      EXPECT_NEAR(f1, a1, 0.015);
      EXPECT_NEAR(f2, a2, 0.015);
    }
    const std::string grade = std::string(plane) + " grade:\t";
    EXPECT_EQ(values(grade, false, repeat), values(grade, true, repeat));
  }
  EXPECT_NE(text.find("Fixed machine:\tM\t\n"), std::string::npos) << text;
}

// Positions added to the first set (back from the result to the measuring screen) refine the
// as-found result; only a fresh set of positions is a repeat to compare with it.
TEST_F(AlignmentTest, PositionsAddedToTheFirstSetAreNoRepeat) {
  MeasureAsFound({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  Press(std::string(kResult) + "/Header/BackButton");
  ui.Wait(1);
  TakeAt(180);
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As found");
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Quality").rfind("4 positions over 270°", 0), 0u)
      << TextAt(std::string(kResult) + "/Content/Quality");
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Repeat"), "");
  Press(std::string(kResult) + "/Footer/MeasureAgainButton");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "0 positions  (at least 3)");
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "Repeat");
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Repeat").rfind("Against the first, offset / angle: V ", 0), 0u)
      << TextAt(std::string(kResult) + "/Content/Repeat");
}

// Leaving the program drops its results: an unsaved one is asked about first; a saved one
// goes without a question.
TEST_F(AlignmentTest, LeavingWithAnUnsavedResultAsksFirst) {
  MeasureAsFound({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  const std::string card = "Overlay/ConfirmPopup/Card";
  const auto backToSetUp = [this] {
    Press(std::string(kResult) + "/Header/BackButton");
    ui.Wait(1);
    Press(std::string(kMeasure) + "/Header/BackButton");
    ui.Wait(1);
  };
  backToSetUp();
  Press(std::string(kSetup) + "/Header/BackButton");
  ui.Wait(0.5);
  ASSERT_TRUE(Visible(card));
  EXPECT_EQ(TextAt(card + "/Message"), "The as-found result is not saved; it goes when you leave.");
  Press(card + "/CancelButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible(kSetup));
  // Measuring on keeps the first result.
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "Repeat");
  CurrentMachine::Write(store, {"Pump 7", ""});
  Press(std::string(kResult) + "/Footer/SaveButton");
  EXPECT_EQ(engine.FindObjectOfType<ShaftAlignment>(true)->keyboard->DefaultText, "Pump 7 repeat");
  ASSERT_TRUE(ui.Type("Kept"));
  ui.Wait(2);
  backToSetUp();
  Press(std::string(kSetup) + "/Header/BackButton");
  ui.Wait(1);
  EXPECT_FALSE(Visible(card));
  EXPECT_TRUE(Visible("Canvas/MainMenu"));

  // Confirmed: the program is left, and the next result is a new as found.
  Press("Canvas/MainMenu/Programs/ShaftAlignment");
  ui.Wait(1);
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  backToSetUp();
  Press(std::string(kSetup) + "/Header/BackButton");
  ui.Wait(0.5);
  Press(card + "/ConfirmButton");
  ui.Wait(1);
  EXPECT_TRUE(Visible("Canvas/MainMenu"));
}

// Under the as-left result the as-found one reads in the sense of the cards above it: with
// targets, offset and angle from the targets' line, labelled.
TEST_F(AlignmentTest, TheAsFoundLineReadsLikeTheCards) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Press(std::string(kSetup) + "/Rows/FrontTarget/VerticalButton");
  ASSERT_TRUE(ui.Type("-1.25"));
  Press(std::string(kSetup) + "/Rows/RearTarget/HorizontalButton");
  ASSERT_TRUE(ui.Type("2.5"));
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  const std::string card = std::string(kResult) + "/Content/";
  const auto shown = [&](const char* plane) {
    return TextAt(card + plane + "/Offset") + " / " + TextAt(card + plane + "/Angle");
  };
  const std::string asFound =
      "As found, offset / angle: V " + shown("Vertical") + ", H " + shown("Horizontal") + " (mm, /100 mm)";
  EXPECT_EQ(TextAt(card + "Vertical/Offset").substr(0, 3), "+2.");  // from the targets' line, not +0.12
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  Press(std::string(kMove) + "/Footer/DoneButton");
  ui.Wait(1);
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Header/Title"), "As left");
  EXPECT_EQ(TextAt(card + "Repeat"), asFound);
}

// The keyboard's line over a set-up value names it, its unit, its range and what it is now,
// in the unit shown; it goes once the value is typed.
TEST_F(AlignmentTest, TheKeyboardSaysWhichValueIsTypedAndItsRange) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  const struct {
    bool mm;
    const char* button;
    std::string prompt;
  } cases[] = {
      {true, "Speed/ChangeButton", "Speed in rpm, more than 0 up to 100000; now 1500 rpm"},
      {true, "RearTarget/HorizontalButton", "Target, rear feet, horizontal in mm, \u22125 to 5; now +0.00 mm"},
      {false, "RearTarget/HorizontalButton",
       "Target, rear feet, horizontal in mils, \u2212196.9 to 196.9; now +0.0 mils"},
  };
  for (const auto& c : cases) {
    engine.FindObjectOfType<SettingsModel>()->unitSettings(c.mm ? SettingsModel::UnitSettings::mm
                                                                 : SettingsModel::UnitSettings::inch);
    Press(std::string(kSetup) + "/Rows/" + c.button);
    EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), c.prompt) << c.button;
    ASSERT_TRUE(ui.Cancel());
    EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), "") << c.button;
  }
}

// What the set-up says to a wrong entry: the rule as it is, a long text cut short, and
// distances that cannot be (C2M beyond S2M) named instead of "enter them first".
// A position closer than 10° to a taken one adds nothing to the fit: resting there greys
// Take out, and the program itself refuses it, whatever presses Take. Across 0° as well.
TEST_F(AlignmentTest, APositionWithinTenDegreesOfATakenOneIsRefused) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  TakeAt(0);
  TakeAt(90);
  ASSERT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "2 positions: 0°, 90°");
  ShaftAlignment& program = *engine.FindObjectOfType<ShaftAlignment>(true);
  struct Case {
    double at;
    bool taken;
  };
  // Taken ones first: a free one is taken and joins the set.
  for (const Case c : {Case{81.5, true}, Case{98.5, true}, Case{8.5, true}, Case{351.5, true}, Case{-8.5, true},
                       Case{11.6, false}, Case{101.6, false}}) {
    SCOPED_TRACE(c.at);
    const std::size_t before = program.Positions().size();
    machine->SetShaftAngle(c.at, Now());
    ui.Wait(2);
    EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Steady"),
              c.taken ? "Taken here: turn the shafts on to the next position" : "At rest: take the position");
    EXPECT_EQ(engine.Find(std::string(kMeasure) + "/Footer/TakeButton")->GetComponent<Button>()->interactable(),
              !c.taken);
    program.TakeButtonOnClick();
    EXPECT_EQ(program.Positions().size(), before + (c.taken ? 0 : 1));
    EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Message"),
              c.taken ? "This position is taken: turn the shafts on, in the same direction." : "");
  }
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Positions"), "4 positions: 0°, 90°, 12°, 102°");
}

// Every typed set-up value against its plausible range, in millimetres and in inches: a
// refusal names the value, its range and unit, and the old value stays on the row.
struct SetUpEntry {
  const char* row;  // the row's button, and the row whose value it sets
  std::string typed;
  const char* said;   // the set-up message after it
  const char* shown;  // the row's value after it
};
struct SetUpUnit {
  const char* name;
  bool mm;
  std::vector<SetUpEntry> entries;
};

class AlignmentSetUpNumbersTest : public AlignmentTest, public ::testing::WithParamInterface<SetUpUnit> {};

TEST_P(AlignmentSetUpNumbersTest, OutsideTheRangeIsRefusedWithItsRangeAndUnit) {
  const SetUpUnit& u = GetParam();
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false}, u.mm);
  EnterSetUp(u.mm);
  for (const SetUpEntry& e : u.entries) {
    SCOPED_TRACE(e.typed.substr(0, 20));
    const std::string row = std::string(kSetup) + "/Rows/" + std::string(e.row).substr(0, std::string(e.row).find('/'));
    Press(std::string(kSetup) + "/Rows/" + e.row);
    ASSERT_TRUE(ui.Type(e.typed));
    EXPECT_EQ(TextAt(std::string(kSetup) + "/Footer/Message"), e.said);
    EXPECT_EQ(TextAt(row + "/Value"), e.shown);
  }
}

const char* const kSpeedRange = "The speed must lie within 1 … 100000 rpm; the old value stays.";
const char* const kCouplingMm = "The coupling diameter must lie within 10 … 2000 mm; the old value stays.";
const char* const kCouplingIn = "The coupling diameter must lie within 0.394 … 78.74 in; the old value stays.";
const char* const kTargetMm = "The front feet's vertical target must lie within -10 … 10 mm; the old value stays.";
const char* const kTargetMils =
    "The front feet's vertical target must lie within -393.701 … 393.701 mils; the old value stays.";

INSTANTIATE_TEST_SUITE_P(
    Units, AlignmentSetUpNumbersTest,
    ::testing::Values(
        SetUpUnit{"Millimetres",
                  true,
                  {{"Speed/ChangeButton", "0", kSpeedRange, "1500 rpm"},
                   {"Speed/ChangeButton", "0.4", kSpeedRange, "1500 rpm"},
                   {"Speed/ChangeButton", "100001", kSpeedRange, "1500 rpm"},
                   {"Speed/ChangeButton", "1e308", kSpeedRange, "1500 rpm"},
                   {"Speed/ChangeButton", "99999999999999999999", kSpeedRange, "1500 rpm"},
                   {"Speed/ChangeButton", std::string(500, '9') + "x",
                    "The speed: “99999999999999999999…” is not a number; the old value stays.", "1500 rpm"},
                   {"Speed/ChangeButton", "inf", "The speed: “inf” is not a number; the old value stays.", "1500 rpm"},
                   {"Speed/ChangeButton", "1", "", "1 rpm"},
                   {"Speed/ChangeButton", "100000", "", "100000 rpm"},
                   {"Coupling/ChangeButton", "abc", "The coupling diameter: “abc” is not a number; the old value stays.",
                    "100.0"},
                   {"Coupling/ChangeButton", "9.9", kCouplingMm, "100.0"},
                   {"Coupling/ChangeButton", "0.0000001", kCouplingMm, "100.0"},
                   {"Coupling/ChangeButton", "2000.1", kCouplingMm, "100.0"},
                   {"Coupling/ChangeButton", "10", "", "10.0"},
                   {"Coupling/ChangeButton", "2000", "", "2000.0"},
                   {"FrontTarget/VerticalButton", "10.01", kTargetMm, "V +0.00   H +0.00"},
                   {"FrontTarget/VerticalButton", "-1e9", kTargetMm, "V +0.00   H +0.00"},
                   {"FrontTarget/VerticalButton", "-10", "", "V -10.00   H +0.00"},
                   {"FrontTarget/VerticalButton", "10", "", "V +10.00   H +0.00"},
                   {"RearTarget/HorizontalButton", "1e400",
                    "The rear feet's horizontal target must lie within -10 … 10 mm; the old value stays.",
                    "V +0.00   H +0.00"}}},
        SetUpUnit{"Inches",
                  false,
                  {{"Coupling/ChangeButton", "0.39", kCouplingIn, "3.94"},
                   {"Coupling/ChangeButton", "78.75", kCouplingIn, "3.94"},
                   {"Coupling/ChangeButton", "0.394", "", "0.39"},
                   {"FrontTarget/VerticalButton", "393.71", kTargetMils, "V +0.0   H +0.0"},
                   {"FrontTarget/VerticalButton", "-393.7", "", "V -393.7   H +0.0"}}}),
    [](const ::testing::TestParamInfo<SetUpUnit>& info) { return std::string(info.param.name); });

TEST_F(AlignmentTest, SetUpMessagesSayWhatIsWrong) {
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  const std::string message = std::string(kSetup) + "/Footer/Message";
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Speed/Value"), "1500 rpm");
  Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
  Enter("C2M", "300");
  Press(std::string(kDimensions) + "/DoneButton");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  EXPECT_EQ(TextAt(message), "C2M is longer than S2M: the coupling lies between the units, so C2M is at most S2M.");
}

// The fit's residual is shown where it says something, in the unit of the settings: three
// one-axis positions fit exactly.
class AlignmentResidualTest : public AlignmentTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AlignmentResidualTest, IsShownWhereItSaysSomething) {
  const bool mm = GetParam();
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false}, mm);
  EnterSetUp(mm);
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Quality"), "3 positions over 180°");
  Press(std::string(kResult) + "/Header/BackButton");
  ui.Wait(1);
  TakeAt(135);  // off the hours: the residual stands for the readings check
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  const std::string quality = TextAt(std::string(kResult) + "/Content/Quality");
  EXPECT_NE(quality.find(mm ? " µm" : " mils"), std::string::npos) << quality;
  EXPECT_EQ(quality.find(mm ? " mils" : " µm"), std::string::npos) << quality;
  const std::string check = TextAt(std::string(kResult) + "/Content/Check");
  EXPECT_NE(check.find(mm ? " µm" : " mils"), std::string::npos) << check;
}

INSTANTIATE_TEST_SUITE_P(Units, AlignmentResidualTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Millimetres" : "Inches"); });

// Thermal-growth targets typed on the set-up screen in the unit of the settings, kept in
// the settings, aimed at by the corrections of both planes and written in the file; four
// positions at the hours show the readings check.
struct TargetsCase {
  const char* name;
  bool mm;
  const char* typed[4];  // front vertical, front horizontal, rear vertical, rear horizontal
  double targets[4];     // the same in mm
  const char* front;
  const char* check;
  const char* fileTargets;
  const char* fileCheck;
};

class AlignmentTargetsTest : public AlignmentTest, public ::testing::WithParamInterface<TargetsCase> {};

TEST_P(AlignmentTargetsTest, CorrectionsAimAtTheTargetsAndFourHoursAreChecked) {
  const TargetsCase& t = GetParam();
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false}, t.mm);
  EnterSetUp(t.mm);
  const char* buttons[] = {"FrontTarget/VerticalButton", "FrontTarget/HorizontalButton", "RearTarget/VerticalButton",
                           "RearTarget/HorizontalButton"};
  for (int i = 0; i < 4; ++i) {
    Press(std::string(kSetup) + "/Rows/" + buttons[i]);
    ASSERT_TRUE(ui.Type(t.typed[i]));
  }
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/FrontTarget/Value"), t.front);
  // Distances in mm or inches, targets in mm or mils: the header names both.
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Header/Unit"), t.mm ? "[mm]" : "[in, mils]");
  // Kept: leaving the program and coming back finds them.
  Press(std::string(kSetup) + "/Header/BackButton");
  ui.Wait(1);
  Press("Canvas/MainMenu/Programs/ShaftAlignment");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/FrontTarget/Value"), t.front);

  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  for (double a : {0.0, 90.0, 180.0, 270.0}) TakeAt(a);
  // Resting where a position was taken asks to turn on, not to take it again.
  EXPECT_EQ(TextAt(std::string(kMeasure) + "/Content/Info/Steady"), "Taken here: turn the shafts on to the next position");
  EXPECT_FALSE(ui.Press(std::string(kMeasure) + "/Footer/TakeButton"));
  Press(std::string(kMeasure) + "/Footer/ResultButton");
  ui.Wait(1);
  const double perShown = t.mm ? 1.0 : 0.0254;  // mm per shown unit
  for (const auto& [plane, vertical] : {std::pair{"Vertical", true}, std::pair{"Horizontal", false}}) {
    SCOPED_TRACE(plane);
    const std::string card = std::string(kResult) + "/Content/" + plane + "/";
    const double front = t.targets[vertical ? 0 : 1];
    const double rear = t.targets[vertical ? 2 : 3];
    EXPECT_NEAR(Number(card + "Front") * perShown, -(Foot(vertical, false) - front), kShown);
    EXPECT_NEAR(Number(card + "Rear") * perShown, -(Foot(vertical, true) - rear), kShown);
    // Shown and graded: the offset from the line through the targets (front at z = 275).
    const double targetAngle = (rear - front) / machine->footDistance;
    const double offset = vertical ? machine->verticalOffset : machine->horizontalOffset;
    EXPECT_NEAR(Number(card + "Offset") * perShown, offset - (front - targetAngle * 275), kShown);
  }
  EXPECT_EQ(TextAt(std::string(kResult) + "/Content/Check"), t.check);

  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Hot pump"));
  ui.Wait(2);
  const std::string text = ReadFile(Data("Hot pump.txt"));
  EXPECT_NE(text.find(t.fileTargets), std::string::npos) << text;
  EXPECT_NE(text.find(t.fileCheck), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Units, AlignmentTargetsTest,
    ::testing::Values(
        TargetsCase{"Millimetres", true, {"-0.05", "0.03", "-0.08", "-0.02"}, {-0.05, 0.03, -0.08, -0.02},
                    "V -0.05   H +0.03", "Readings check passed: 12+6 = 3+9 (0.00 mm apart)",
                    "Vertical targets front, rear:\t-0.05\t-0.08\t\nHorizontal targets front, rear:\t+0.03\t-0.02\t\n",
                    "Readings check:\t12+6 = 3+9\tpassed\t0.00\t\n"},
        TargetsCase{"Inches", false, {"-2.0", "1.2", "-3.1", "-0.8"}, {-0.0508, 0.03048, -0.07874, -0.02032},
                    "V -2.0   H +1.2", "Readings check passed: 12+6 = 3+9 (0.0 mils apart)",
                    "Vertical targets front, rear:\t-2.0\t-3.1\t\nHorizontal targets front, rear:\t+1.2\t-0.8\t\n",
                    "Readings check:\t12+6 = 3+9\tpassed\t0.0\t\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The words of the corrections as a technician reads them: a machine that stands low gets
// shims added, one that stands to the right (seen from S towards M) moves left; when M stays
// and S moves, S's feet get the opposite. Where M moves, doing what the words say brings
// the simulated machine onto the line.
struct SignCase {
  const char* name;
  bool mStays;
  double vertical, horizontal;  // M's offset, mm, parallel
  const char* verticalAction;
  const char* horizontalAction;
};

class AlignmentSignTest : public AlignmentTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(AlignmentSignTest, TheWordsSayWhatBringsTheMachineOntoTheLine) {
  const SignCase& c = GetParam();
  machine->verticalOffset = c.vertical;
  machine->horizontalOffset = c.horizontal;
  machine->verticalAngle = machine->horizontalAngle = 0;
  Open({"OneAxis", "QK-S8-20001", "QK-M8-20002", false});
  EnterSetUp();
  if (c.mStays) Press(std::string(kSetup) + "/Rows/Fixed/ChangeButton");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Fixed/Value"), c.mStays ? "M stays, S moves" : "S stays, M moves");
  // The distances to the feet and the corrections are those of the machine that moves.
  const std::string moves = c.mStays ? "S" : "M";
  Press(std::string(kSetup) + "/Rows/Dimensions/ChangeButton");
  EXPECT_EQ(TextAt(std::string(kDimensions) + "/M2F/Meaning"),
            c.mStays ? "S unit to S's front feet" : "M unit to the front feet");
  EXPECT_EQ(TextAt(std::string(kDimensions) + "/F2F/Meaning"),
            c.mStays ? "S's front feet to its rear feet" : "front feet to rear feet");
  Press(std::string(kDimensions) + "/DoneButton");
  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  const std::string card = std::string(kResult) + "/Content/";
  for (const char* foot : {"FrontAction", "RearAction"}) {
    EXPECT_EQ(TextAt(card + "Vertical/" + foot), c.verticalAction) << foot;
    EXPECT_EQ(TextAt(card + "Horizontal/" + foot), c.horizontalAction) << foot;
  }
  for (const char* plane : {"Vertical/", "Horizontal/"}) {
    EXPECT_EQ(TextAt(card + plane + "CaptionFront"), moves + " front feet");
    EXPECT_EQ(TextAt(card + plane + "CaptionRear"), moves + " rear feet");
  }
  Press(std::string(kResult) + "/Footer/MoveButton");
  ui.Wait(1);
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Front/Caption"), moves + " front feet");
  EXPECT_EQ(TextAt(std::string(kMove) + "/Content/Rear/Caption"), moves + " rear feet");
  Press(std::string(kMove) + "/Header/BackButton");
  ui.Wait(1);
  if (c.mStays) return;
  // Shims and moves as the words say, by the amounts shown.
  const auto amount = [this, &card](const std::string& value, const char* action) {
    const double shown = std::fabs(Number(card + value));
    const std::string word = TextAt(card + action);
    return word == "add shims" || word == "move right" ? shown : word == "in place" ? 0.0 : -shown;
  };
  machine->ShimFeet(false, amount("Vertical/Front", "Vertical/FrontAction"));
  machine->ShimFeet(true, amount("Vertical/Rear", "Vertical/RearAction"));
  machine->MoveFeet(false, amount("Horizontal/Front", "Horizontal/FrontAction"));
  machine->MoveFeet(true, amount("Horizontal/Rear", "Horizontal/RearAction"));
  EXPECT_NEAR(machine->verticalOffset, 0, kShown);
  EXPECT_NEAR(machine->horizontalOffset, 0, kShown);
}

INSTANTIATE_TEST_SUITE_P(
    Signs, AlignmentSignTest,
    ::testing::Values(SignCase{"MLow", false, -0.20, 0, "add shims", "in place"},
                      SignCase{"MHigh", false, 0.20, 0, "remove shims", "in place"},
                      SignCase{"MRight", false, 0, 0.10, "in place", "move left"},
                      SignCase{"MLeftAndLow", false, -0.15, -0.10, "add shims", "move right"},
                      SignCase{"MLowSMoves", true, -0.20, 0, "remove shims", "in place"},
                      SignCase{"MRightSMoves", true, 0, 0.10, "in place", "move right"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
