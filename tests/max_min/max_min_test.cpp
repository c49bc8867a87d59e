// The max/min program in the real main scene on simulated pens whose tips move by a known
// travel: captures, results, the list and its two files; a pen out of range; names that
// cannot be file names; and which sensors open the program's menu entry.
#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "format/DateFormat.h"
#include "frame/MainMenu.h"
#include "programs/max_min/MaxMinList.h"
#include "lists/SaveContext.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Button.h"
#include "sensors/PenDataSampler.h"

namespace tx::testing {
namespace {

// Scene paths from which the tests build the full path of each button and label. The second stops
// right before the pen's number, which Result appends.
constexpr const char* kPens = "Canvas/MaxMin";
constexpr const char* kResults = "Canvas/MaxMin/Values/Pen";
constexpr const char* kMaxMinList = "Canvas/MaxMinList";

// A pen whose tip sweeps offset ± amplitude once a period: a capture of a whole period or
// more records offset + amplitude and offset - amplitude.
SimulatedDeviceConfig SweepingPen(std::string name, std::string address, double offset, double amplitude,
                                  double period) {
  SimulatedDeviceConfig d = SteadyDevice(std::move(name), std::move(address), {}, 90);
  // With offset 0.25 and amplitude 0.1 the tip moves between 0.15 and 0.35, a travel of 0.2.
  d.settings.values["d"] = Signal{offset, amplitude, period, 0};
  return d;
}

class MaxMinTest : public FirstProgramTest {
 protected:
  // Replaces the first two devices of the kit and leaves the others as they are. The second pen
  // moves between -0.145 and -0.095, a travel of 0.05. Both periods fit several times into the 3 s
  // of sampling, so the extremes are reached wherever in the sweep a capture starts.
  static SimulatorConfig Pens() {
    SimulatorConfig config = Kit();
    config.devices[0] = SweepingPen("VORN-2220-10001", "00:1A:7D:DA:71:01", 0.25, 0.1, 1.0);
    config.devices[1] = SweepingPen("VORN-2220-10002", "00:1A:7D:DA:71:02", -0.12, 0.025, 0.5);
    return config;
  }

  // The selected sensors connect by themselves; then the program is opened from the menu.
  void StartWith(const std::string& selection, SimulatorConfig config = Pens(), bool mm = true) {
    // The selection must be stored before the start, so that the program finds it there and
    // connects the sensors by itself.
    store.SetString(BluetoothConnection::kSelectedSensorsKey, selection);
    Start(std::move(config));
    ChooseUnit(mm);
    // Names are separated by semicolons, so one semicolon means two sensors. An empty selection
    // would still count as one. A failed ASSERT leaves only this helper, not the test that called
    // it.
    ASSERT_TRUE(WaitForConnected(static_cast<std::size_t>(std::count(selection.begin(), selection.end(), ';') + 1)));
    ui.Wait(2.5);
    Press("Canvas/MainMenu/Programs/MaxMin");
    ui.Wait(1.0);
  }
  // Starts a capture and waits for its result: the sampling time (3 s) and the pens' start.
  void Capture() {
    Press(std::string(kPens) + "/Footer/StartButton");
    ui.Wait(4.5);
  }
  // Reads the number shown on screen for one pen, counted from 1; the second argument is Delta,
  // Max or Min.
  std::string Result(int pen, const char* what) const {
    return TextAt(kResults + std::to_string(pen) + "/Results/" + what + "/Number");
  }
  // Gives the live list and not a copy, so a test can clear its entries as well as read them.
  MaxMinList& Results() const { return *engine.FindObjectOfType<MaxMinList>(true); }
  SimulatedBluetooth& sim() const { return plugin->bluetooth(); }
  // Expects the program's own screen to be open. The save button brings up the on-screen keyboard,
  // and typing the name completes the save.
  void OpenListAndSave(const std::string& name) {
    Press(std::string(kPens) + "/Footer/ListButton");
    ui.Wait(1.0);
    Press(std::string(kMaxMinList) + "/Footer/SaveButton");
    ASSERT_TRUE(ui.Type(name));
    ui.Wait(0.5);
  }
  // Takes the time from the entry itself, because the clock has moved on by the time the files are
  // checked.
  std::string Stamp(std::size_t entry, const char* pattern) const {
    return FormatDateTime(Results().measurementsList.at(entry).Time, pattern);
  }
};

TEST_F(MaxMinTest, TwoPensCaptureAndTheFilesHoldTheTravelSetInTheSimulator) {
  StartWith("VORN-2220-10001;VORN-2220-10002");
  EXPECT_EQ(TextAt(std::string(kPens) + "/Header/Unit"), "[mm]");
  EXPECT_EQ(TextAt(std::string(kResults) + "1/SensorName"), "P410-10001");
  EXPECT_EQ(TextAt(std::string(kResults) + "2/SensorName"), "P410-10002");
  EXPECT_TRUE(Visible(std::string(kPens) + "/Footer/StartButton"));

  Press(std::string(kPens) + "/Footer/StartButton");
  ui.Wait(1.0);
  // While the pens record: dashes, the countdown, no settings button.
  EXPECT_EQ(Result(1, "Delta"), "-----");
  EXPECT_EQ(TextAt(std::string(kPens) + "/Footer/WaitSpinner/Label"), "Recording 3 s");
  EXPECT_FALSE(Visible("Canvas/SettingsButton"));
  ui.Wait(3.5);
  const std::vector<std::string> shown = {Result(1, "Delta"), Result(1, "Max"), Result(1, "Min"),
                                          Result(2, "Delta"), Result(2, "Max"), Result(2, "Min")};
  EXPECT_EQ(shown, (std::vector<std::string>{"0.200", "+0.350", "+0.150", "0.050", "-0.095", "-0.145"}));
  EXPECT_FALSE(Visible(std::string(kPens) + "/Footer/WaitSpinner"));
  EXPECT_TRUE(Visible("Canvas/SettingsButton"));
  Press(std::string(kPens) + "/Footer/SaveToListButton");

  // A second capture with the second pen shown as the difference to the first.
  Press(std::string(kResults) + "2/SensorName/Selector/P-P");
  Capture();
  EXPECT_EQ(TextAt(std::string(kResults) + "2/SensorName"), "P2 \u2212 P1");
  EXPECT_EQ(TextAt(std::string(kResults) + "2/Live/Caption/Label"), "\u0394");
  Press(std::string(kPens) + "/Footer/SaveToListButton");
  ASSERT_EQ(Results().measurementsList.size(), 2u);
  OpenListAndSave("Shaft 7");
  EXPECT_EQ(TextAt(std::string(kMaxMinList) + "/Footer/Message"), "Saved as \u201CShaft 7\u201D");

  const std::string row = "\t0.200\t+0.350\t+0.150\t0.050\t-0.095\t-0.145\t\n";
  EXPECT_EQ(ReadFile(Data("Shaft 7-list.txt")),
            "Filename:\tShaft 7\t\n"
            "Date:\t2024-03-05 " + FormatDateTime(LocalNow(engine), "HH:mm") + "\t\n"
            "Application:\tTrammelux\t\n"
            "Version:\t0.1.0\t\n"
            "Meas type:\tMax Min KVT\t\n"
            "Sensor 1, sn:\t10001\t\n"
            "Sensor 2, sn:\t10002\t\n"
            "\n"
            "Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\tSensor 2 \u0394\t2 max\t2 min\t\n"
            "1\t" + Stamp(0, "HH:mm") + row +
            "2\t" + Stamp(1, "HH:mm") + row);
  const std::string block = " Diff Sensor 1:\t0.200\t\n#N Max Sensor 1:\t+0.350\t\n#N Min Sensor 1:\t+0.150\t\n"
                            "#N Diff Sensor 2:\t0.050\t\n#N Max Sensor 2:\t-0.095\t\n#N Min Sensor 2:\t-0.145\t\n\n";
  const auto numbered = [&block](const std::string& n) {
    std::string text = "#" + n + block;
    for (std::size_t at; (at = text.find("#N")) != std::string::npos;) text.replace(at, 2, "#" + n);
    return text;
  };
  const std::string txt = ReadFile(Data("Shaft 7.txt"));
  EXPECT_NE(txt.find("Sensor 1, type:\tP1\t\nSensor 1, serial no:\t10001\t\n\n"
                     "Sensor 2, type:\tP1\t\nSensor 2, serial no:\t10002\t\n\n"
                     "Unit:\tmm\t\nResolution:\t0.01\t\n\n"
                     "#1 Time:\t" + Stamp(0, "HH:mm:ss") + "\t\n" + numbered("1") +
                     "#2 Time:\t" + Stamp(1, "HH:mm:ss") + "\t\n" + numbered("2")),
            std::string::npos)
      << txt;
  EXPECT_EQ(ReadFile(Public("Shaft 7-list.txt")), ReadFile(Data("Shaft 7-list.txt")));
  EXPECT_EQ(ReadFile(Public("Shaft 7.txt")), txt);
}

TEST_F(MaxMinTest, InMilsASecondCaptureReplacesTheFirstAndOnlyAddedResultsAreListed) {
  StartWith("VORN-2220-10001;VORN-2220-10002", Pens(), false);
  EXPECT_EQ(TextAt(std::string(kPens) + "/Header/Unit"), "[mils]");
  Capture();
  Results().measurementsList.clear();  // nothing added yet: the list stays empty
  // Halves the sweep of the first pen only. Had the first capture been kept, the travel would
  // still read 0.2 / 0.0254 = 7.87 mils instead of 3.94.
  sim().Device("VORN-2220-10001")->SetValue("d", Signal{0.25, 0.05, 1.0, 0});
  Capture();
  // 0.1 mm of travel is 3.94 mils; the extremes 0.30 and 0.20 mm are 11.81 and 7.87 mils.
  EXPECT_EQ((std::vector<std::string>{Result(1, "Delta"), Result(1, "Max"), Result(1, "Min")}),
            (std::vector<std::string>{"3.94", "+11.81", "+7.87"}));
  // Two captures have run by now, yet an entry appears only when the button below is pressed.
  EXPECT_TRUE(Results().measurementsList.empty());
  Press(std::string(kPens) + "/Footer/SaveToListButton");
  ASSERT_EQ(Results().measurementsList.size(), 1u);
  EXPECT_NEAR(Results().measurementsList[0].p1Delta, 0.1, 1e-6);  // kept in millimetres
  // The second pen's sweep was not changed, so its travel is still 0.05 mm.
  EXPECT_NEAR(Results().measurementsList[0].p2Delta, 0.05, 1e-6);
}

TEST_F(MaxMinTest, LeavingRightAfterAResultLeavesTheSamplerAtRest) {
  StartWith("VORN-2220-10001;VORN-2220-10002");
  Press(std::string(kPens) + "/Footer/StartButton");
  PenDataSampler& pens = *engine.FindObjectOfType<PenDataSampler>();
  // Looks every 0.05 s, for at most 5 s, so that the back button is pressed almost as soon as the
  // result appears. A longer fixed wait could miss that moment.
  for (int i = 0; i < 100 && Result(1, "Delta") == "-----"; ++i) ui.Wait(0.05);
  // Tells a result from a loop that ran out; without it the test could leave during the recording
  // and check something else.
  ASSERT_NE(Result(1, "Delta"), "-----");
  // Back to the menu before the live values resume: nothing starts the pens' loop later.
  Press(std::string(kPens) + "/Header/BackButton");
  // Gives a delayed start of the pens time to happen, which the check of their state would then
  // reveal.
  ui.Wait(2.0);
  EXPECT_EQ(Controller().CurrentState->id, 0);
  EXPECT_EQ(pens.comState(), SensorDataSampler::ComStates::INACTIVE);
}

TEST_F(MaxMinTest, APenOutOfRangeShowsAndStoresNoResult) {
  SimulatorConfig config = Pens();
  // The tip moves between 3.7 and 4.1 mm, so only the upper end lies beyond the range.
  config.devices[0] = SweepingPen("VORN-2220-10001", "00:1A:7D:DA:71:01", 3.9, 0.2, 1.0);  // beyond +4 mm
  StartWith("VORN-2220-10001", config);
  EXPECT_FALSE(Visible(std::string(kResults) + "2"));
  Capture();
  // The travel needs both extremes, so it has no value when the maximum has none. The minimum was
  // measured within the range and is still shown.
  EXPECT_EQ(Result(1, "Delta"), "-----");
  EXPECT_EQ(Result(1, "Max"), "-----");
  EXPECT_EQ(Result(1, "Min"), "+3.700");
  Press(std::string(kPens) + "/Footer/SaveToListButton");
  OpenListAndSave("Over");
  const std::string list = ReadFile(Data("Over-list.txt"));
  // The stored row has dashes for all three values, so the minimum seen on screen is not kept
  // either. With one pen connected the columns of sensor 2 are missing from both heading and row.
  EXPECT_NE(list.find("Point#\tTime\tSensor 1 \u0394\t1 max\t1 min\t\t\n1\t" + Stamp(0, "HH:mm") +
                      "\t-----\t-----\t-----\t\n"),
            std::string::npos)
      << list;
}

TEST_F(MaxMinTest, ANameThatCannotBeAFileNameIsRefusedAndTheListKept) {
  StartWith("VORN-2220-10001;VORN-2220-10002");
  Capture();
  Press(std::string(kPens) + "/Footer/SaveToListButton");
  Press(std::string(kPens) + "/Footer/ListButton");
  ui.Wait(1.0);
  Press(std::string(kMaxMinList) + "/Footer/SaveButton");
  const struct {
    std::string typed, message;
  } cases[] = {
      {"", "Type a name."},
      {"   ", "Type a name."},
      {"../Shaft", "A name cannot contain / or \\."},
      {"a/b", "A name cannot contain / or \\."},
      {"..", "A name cannot be only dots."},
      {std::string(300, 'x'), "The name is too long."},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(ui.Type(c.typed)) << c.typed;
    ui.Wait(0.1);
    EXPECT_EQ(TextAt(std::string(kMaxMinList) + "/Footer/Message"), c.message) << c.typed;
    // Asked again with what was typed, and nothing written anywhere.
    ASSERT_NE(OnScreenKeyboard::Of(engine).active(), nullptr) << c.typed;
    EXPECT_EQ(OnScreenKeyboard::Of(engine).active()->text(), c.typed);
    EXPECT_EQ(FilesIn(root / "data"), std::vector<std::string>{}) << c.typed;
    EXPECT_FALSE(fs::exists(root / "public"));
  }
  ASSERT_TRUE(ui.Type("Shaft"));
  ui.Wait(0.5);
  EXPECT_EQ(FilesIn(root / "data"), (std::vector<std::string>{"Shaft-list.txt", "Shaft.txt"}));
  EXPECT_EQ(Results().measurementsList.size(), 1u);
}

// The entry opens with pens or level units connected, not with TD units, not with nothing.
struct EntryCase {
  // Becomes the last part of the test's name, so it must be unique and consist of letters, digits
  // or underscores.
  const char* name;
  const char* selection;
  bool enabled;
};

// The usual fixture plus the parameter, so each entry case runs in a program started afresh.
class MaxMinEntryTest : public FirstProgramTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MaxMinEntryTest, FollowsTheMenuRule) {
  const EntryCase& c = GetParam();
  store.SetString(BluetoothConnection::kSelectedSensorsKey, c.selection);
  Start();
  ChooseUnit(true);
  // With nothing selected there is no connection to wait for, and waiting for one would fail the
  // test.
  if (*c.selection) ASSERT_TRUE(WaitForConnected(1));
  ui.Wait(2.5);
  Button* entry = engine.Find("Canvas/MainMenu/Programs/MaxMin")->GetComponent<Button>();
  EXPECT_EQ(entry->interactable(), c.enabled);
  // A disabled entry is not pressed; for the enabled ones the test goes on to check that the
  // program really opens.
  if (!c.enabled) return;
  Press("Canvas/MainMenu/Programs/MaxMin");
  ui.Wait(1.0);
  EXPECT_TRUE(Visible(std::string(kPens) + "/Header/Title"));
}

// The last argument names the runs after their sensors, giving for example FollowsTheMenuRule/Td
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Sensors, MaxMinEntryTest,
                         ::testing::Values(EntryCase{"Nothing", "", false}, EntryCase{"Pen", "VORN-2220-10001", true},
                                           EntryCase{"Level", "QK-L1-40001", true},
                                           EntryCase{"Td", "QK-S7-30001", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
