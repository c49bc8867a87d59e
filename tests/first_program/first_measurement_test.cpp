// The first program end to end, as a technician runs it: choose the unit, pick sensors in
// the drawer (or start with a stored selection), open the sensor display, measure, open the
// list, save it under a name, and find both files in the data and the public folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "support/app_fixture.h"
#include "frame/BTDeviceListItem.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "format/DateFormat.h"
#include "format/DateTimeExtension.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/UiQuery.h"

namespace tx::testing {
namespace {

// The numbers a run shows and writes, in one unit.
struct UnitCase {
  // Serves twice: as the unit written in the text file and as the suffix of the test's name.
  const char* name;
  bool mm;
  // pens: P1, P2, P2 − P1, a zeroed reading
  const char *p1, *p2, *pMinusP, *zero;
  // TD: unit 1 Y, X, angle; unit 2 Y, X, angle; the angles as the text file writes them
  const char *y1, *x1, *y2, *x2, *txtR1, *txtR2;
};

// These are the readings of Kit as they stand: the pens give 0.250 and 1.125, so the difference is
// 1.125 - 0.250 = 0.875.
const UnitCase kMillimetres{"mm", true, "+0.250", "+1.125", "+0.875", "+0.000",
                            "+0.500", "-0.250", "-0.750", "+0.125", "+12.500", "-3.500"};
// The same readings in thousandths of an inch: 0.250 / 0.0254 = 9.84 and 1.125 / 0.0254 = 44.29.
// The difference is converted from 0.875, giving 34.45. Angles are not converted and just lose a
// decimal.
const UnitCase kInches{"inch", false, "+9.84", "+44.29", "+34.45", "+0.00",
                       "+19.69", "-9.84", "-29.53", "+4.92", "+12.50", "-3.50"};

std::string Time(const DateTime& t) { return FormatDateTime(t, "HH:mm"); }
// The text file gives seconds for a point, while the list file stops at minutes.
std::string LongTime(const DateTime& t) { return FormatDateTime(t, "HH:mm:ss"); }

class FirstMeasurementTest : public FirstProgramTest, public ::testing::WithParamInterface<UnitCase> {
 protected:
  const UnitCase& unit() const { return GetParam(); }

  // Saves the open list under the name; returns the wall-clock time of the save.
  DateTime SaveAs(const std::string& name) {
    Press(std::string(kList) + "/Footer/SaveButton");
    EXPECT_TRUE(ui.Type(name));
    // Read before the wait, because this wall clock runs on the engine's time and waiting would
    // move it past the moment of the save.
    const DateTime now = clock.Now();
    ui.Wait(0.1);
    return now;
  }
  std::string DateLine(const DateTime& now) const {
    return DateTimeExtension::ToTrammeluxDateTimeString(now, unit().mm);
  }
  // For 5 March 2024 at 09:00 this gives "2024-03-05 09:00" in millimetres and "03-05-2024 09:00"
  // in inches.
  std::string TxtDate(const DateTime& now) const {
    return FormatDateTime(now, unit().mm ? "yyyy-MM-dd" : "MM-dd-yyyy") + " " + FormatDateTime(now, "HH:mm");
  }
  std::string TxtUnitLines() const {
    return std::string("Unit:\t") + unit().name + "\t\nResolution:\t" + (unit().mm ? "0.01" : "1") + "\t\n\n";
  }
  // Both files in the data folder and their public copies, byte for byte.
  void ExpectFiles(const std::string& name, const std::string& list, const std::string& txt) const {
    // ReadFile gives an empty string for a file that does not exist, so a missing file fails here
    // as a difference in content.
    EXPECT_EQ(ReadFile(Data(name + "-list.txt")), list);
    EXPECT_EQ(ReadFile(Data(name + ".txt")), txt);
    EXPECT_EQ(ReadFile(Public(name + "-list.txt")), list);
    EXPECT_EQ(ReadFile(Public(name + ".txt")), txt);
  }
};

TEST_P(FirstMeasurementTest, PenPairWithDifference) {
  Start();
  ASSERT_TRUE(Visible("Overlay/FirstStartUnitPopup"));
  ChooseUnit(unit().mm);
  EXPECT_FALSE(Visible("Overlay/FirstStartUnitPopup"));

  // The drawer searches by itself when nothing is connected.
  OpenDrawer();
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/StopSearchButton"));
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/SearchSpinner"));
  ui.Wait(4);
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/SearchButton"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/SearchSpinner"));
  EXPECT_EQ(TextAt(std::string(kSensorRows) + "VORN-2220-10001/DevicePrefix"), "P410");
  PressSensorRow("VORN-2220-10001");
  // Pens pair only with pens.
  EXPECT_FALSE(ui.Press(std::string(kSensorRows) + "QK-L1-40001"));
  PressSensorRow("VORN-2220-10002");
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(0.5);
  for (const auto& [device, battery] : {std::pair{"VORN-2220-10001", "drawer/battery-0"}, {"VORN-2220-10002", "drawer/battery-2"}}) {
    const std::string row = kSensorRows + std::string(device);
    EXPECT_EQ(TextAt(row + "/DeviceType"), "P") << device;
    EXPECT_EQ(engine.Find(row + "/Battery")->GetComponent<Image>()->sprite(), battery) << device;
  }
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/SamplingTime"));
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/SampleInterval"));
  CloseDrawer();

  OpenSensorDisplay();
  EXPECT_EQ(TextAt(std::string(kLive) + "/Header/Unit"), unit().mm ? "[mm]" : "[mils]");
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/SensorName"), "P410-10001");
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/SensorName"), "P410-10002");
  Press(std::string(kLive) + "/Values/Sensor2/Selector/P-P");
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/d/Number"), unit().p1);
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/d/Number"), unit().pMinusP);
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/d/Unit"), unit().mm ? "mm" : "mils");
  // The second box says it shows the difference, not the second pen.
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/SensorName"), "P2 \u2212 P1");
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/d/Caption/Label"), "\u0394");

  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Footer/ZeroButton");
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/d/Number"), unit().zero);
  ASSERT_TRUE(Measure());
  Press(std::string(kLive) + "/Footer/UnzeroButton");
  ASSERT_EQ(List().measurementsList.size(), 2u);
  const DateTime t1 = List().measurementsList[0].Time, t2 = List().measurementsList[1].Time;

  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(0.5);
  EXPECT_EQ(TextAt(std::string(kList) + "/Table/Titles/PPHeader"), "P-P");
  EXPECT_EQ(TextAt(std::string(kList) + "/Table/Titles/Sensor1Name"), "P410-10001");
  const DateTime saved = SaveAs("Pump");

  const std::string u = unit().mm ? "+0.000" : "+0.00";
  ExpectFiles("Pump",
              "Filename:\tPump\t\n"
              "Date:\t\t" + DateLine(saved) + "\t\n"
              "Application:\tTrammelux\t\n"
              "Version:\t0.1.0\t\n"
              "Meas type:\tSensor Display KVT\t\n"
              "Sensor 1, sn:\tP410 10001\t\n"
              "Sensor 2, sn:\tP410 10002\t\n"
              "\n"
              "Point#\tTime\tType\td 1\td 2\tP-P\t\n"
              "1\t" + Time(t1) + "\tABS\t" + unit().p1 + "\t" + unit().p2 + "\t" + unit().pMinusP + "\t\n"
              "2\t" + Time(t2) + "\tREL\t" + u + "\t" + u + "\t" + u + "\t\n",
              "Asset ID:\t\n"
              "Coupling ID:\t\n"
              "Filename:\tPump\t\n"
              "Date:\t" + TxtDate(saved) + "\t\n"
              "App name:\t\n"
              "Version:\t0.1.0\t\n"
              "Application:\tTrammelux\t\n"
              "Measurement type:\tSensor Display KVT\t\n"
              "\n"
              "Sensor 1, type:\tPen\t\n"
              "Sensor 1, serial no:\t10001\t\n"
              "\n"
              "Sensor 2, type:\tPen\t\n"
              "Sensor 2, serial no:\t10002\t\n"
              "\n" + TxtUnitLines() +
              "#1 Time:\t" + LongTime(t1) + "\t\n"
              "#1 Type:\tABS\t\n"
              "#1 d Sensor 1:\t" + unit().p1 + "\t\n"
              "#1 d Sensor 2:\t" + unit().p2 + "\t\n"
              "#1P-P:\t" + unit().pMinusP + "\t\n"
              "\n"
              "\n"
              "#2 Time:\t" + LongTime(t2) + "\t\n"
              "#2 Type:\tREL\t\n"
              "#2 d Sensor 1:\t" + u + "\t\n"
              "#2 d Sensor 2:\t" + u + "\t\n"
              "#2P-P:\t" + u + "\t\n"
              "\n"
              "\n");
  EXPECT_EQ(sharer.indexed.size(), 2u);
  EXPECT_EQ(TextAt(std::string(kList) + "/Footer/Message"), "Saved as \u201CPump\u201D");
}

TEST_P(FirstMeasurementTest, TwoAxisTdPair) {
  // A selection kept from an earlier run: the app connects it at start.
  store.SetString(BluetoothConnection::kSelectedSensorsKey, "QK-S7-30001;QK-SR306-50002");
  Start();
  ChooseUnit(unit().mm);
  ASSERT_TRUE(WaitForConnected(2));
  ui.Wait(1);
  OpenSensorDisplay();
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/SensorName"), "S7-30001");
  EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor2/SensorName"), "SR306-50002");
  // The angle row shows the angle symbol instead of a label, and degrees in every unit.
  ASSERT_TRUE(engine.Find(std::string(kLive) + "/Values/Sensor1")->child(3));
  SceneObject* rows = engine.Find(std::string(kLive) + "/Values/Sensor1");
  SceneObject* r = rows->child(3);
  EXPECT_TRUE(VisibleRect(*r->Find("Caption/AngleSymbol")).has_value());
  EXPECT_EQ(TextOf(*r->Find("Number")), "+12.5");
  EXPECT_EQ(TextOf(*rows->child(1)->Find("Number")), unit().y1);
  // Each row has its own path and its unit beside the number.
  const std::string length = unit().mm ? "mm" : "mils";
  for (const auto& [row, shown, unitText] : {std::tuple{"Y", unit().y1, length}, std::tuple{"X", unit().x1, length},
                                             std::tuple{"R", "+12.5", std::string("\u00B0")}}) {
    EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/" + row + "/Number"), shown) << row;
    EXPECT_EQ(TextAt(std::string(kLive) + "/Values/Sensor1/" + row + "/Unit"), unitText) << row;
  }
  EXPECT_FALSE(engine.Find(std::string(kLive) + "/Values/Sensor2/Selector"));

  ASSERT_TRUE(Measure());
  const DateTime t1 = List().measurementsList[0].Time;
  Press(std::string(kLive) + "/Footer/ListButton");
  ui.Wait(0.5);
  EXPECT_TRUE(Visible(std::string(kList) + "/Table/Titles/ValueTypeTD"));
  EXPECT_FALSE(Visible(std::string(kList) + "/Table/Titles/ValueTypeRegular"));
  EXPECT_EQ(TextAt(std::string(kList) + "/Table/Titles/Sensor2TDName"), "SR306-50002");
  const DateTime saved = SaveAs("Shaft");

  const UnitCase& c = unit();
  ExpectFiles("Shaft",
              "Filename:\tShaft\t\n"
              "Date:\t\t" + DateLine(saved) + "\t\n"
              "Application:\tTrammelux\t\n"
              "Version:\t0.1.0\t\n"
              "Meas type:\tSensor Display KVT\t\n"
              "Sensor 1, sn:\tS7 30001\t\n"
              "Sensor 2, sn:\tSR306 50002\t\n"
              "\n"
              "Point#\tTime\tType\tSY\tSX\tSR\tMY\tMX\tMR\t\n"
              "1\t" + Time(t1) + "\tABS\t" + c.y1 + "\t" + c.x1 + "\t+12.5\t" + c.y2 + "\t" + c.x2 + "\t-3.5\t\n"
              "\n",
              "Asset ID:\t\n"
              "Coupling ID:\t\n"
              "Filename:\tShaft\t\n"
              "Date:\t" + TxtDate(saved) + "\t\n"
              "App name:\t\n"
              "Version:\t0.1.0\t\n"
              "Application:\tTrammelux\t\n"
              "Measurement type:\tSensor Display KVT\t\n"
              "\n"
              "Sensor 1, type:\tTD\t\n"
              "Sensor 1, serial no:\t30001\t\n"
              "\n"
              "Sensor 2, type:\tTD\t\n"
              "Sensor 2, serial no:\t50002\t\n"
              "\n" + TxtUnitLines() +
              "#1 Time:\t" + LongTime(t1) + "\t\n"
              "#1 Type:\tABS\t\n"
              "#1 d Sensor 1 Y:\t" + c.y1 + "\t\n"
              "#1 d Sensor 1 X:\t" + c.x1 + "\t\n"
              "#1 d Sensor 1 Angle:\t" + c.txtR1 + "\t\n"
              "#1 d Sensor 2 Y:\t" + c.y2 + "\t\n"
              "#1 d Sensor 2 X:\t" + c.x2 + "\t\n"
              "#1 d Sensor 2 Angle:\t" + c.txtR2 + "\t\n"
              "\n"
              "\n");
}

// --- naming the list

class SavingTest : public FirstProgramTest {
 protected:
  // Two connected pens, one measurement, the list open.
  void StartAtTheList() {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    OpenSensorDisplay();
    ASSERT_TRUE(Measure());
    Press(std::string(kLive) + "/Footer/ListButton");
    ui.Wait(0.5);
  }
  void PressSave() { Press(std::string(kList) + "/Footer/SaveButton"); }
  NativeKeyboardController& Keyboard() const { return *List().keyboard; }
  // Null while no keyboard is open. The tests ask again after each step instead of keeping the
  // pointer, as a session ends when its name is accepted or cancelled.
  const KeyboardSession* Session() { return OnScreenKeyboard::Of(engine).active(); }
  // Every file below the test's root folder, as paths relative to it.
  std::vector<std::string> AllFiles() const {
    std::vector<std::string> files;
    // Folders are skipped, so a root that holds nothing but the empty data folder gives an empty
    // list.
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    // Directory iteration has no fixed order, and the tests compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(SavingTest, CancellingTheNameWritesNothing) {
  StartAtTheList();
  PressSave();
  ASSERT_NE(Session(), nullptr);
  // The keyboard opens with a suggested name, so cancelling must write nothing even though a
  // usable name is already there.
  EXPECT_EQ(Session()->text(), "SensorDisplay");
  ASSERT_TRUE(ui.Cancel());
  ui.Wait(0.5);
  // Settings are kept in the memory store, so choosing the unit and the sensors leaves no file
  // here either.
  EXPECT_EQ(AllFiles(), std::vector<std::string>{});
  EXPECT_FALSE(Keyboard().enabled());
  // A listener left behind would also be called when a later keyboard session finishes.
  EXPECT_FALSE(Keyboard().OnFinished.HasListeners());
  EXPECT_EQ(Session(), nullptr);
  EXPECT_TRUE(sharer.indexed.empty());
}

TEST_F(SavingTest, TheSameNameTwiceIsNumberedAndNoPublicFileIsReplaced) {
  fs::create_directories(Public(""));
  // Just one half of the pair is taken. The save must still move both public files to the next
  // number, so that the halves keep the same name.
  std::ofstream(Public("Pump-list.txt")) << "an earlier list\n";
  StartAtTheList();
  PressSave();
  ASSERT_TRUE(ui.Type("Pump"));
  PressSave();
  ASSERT_TRUE(ui.Type("Pump"));
  ui.Wait(0.1);

  // Sorted by bytes, "(" comes before "-" and "-" before ".", which puts the numbered pair first.
  EXPECT_EQ(FilesIn(root / "data"),
            (std::vector<std::string>{"Pump(1)-list.txt", "Pump(1).txt", "Pump-list.txt", "Pump.txt"}));
  // The number is added before the text is built, so the file states the name it was saved under
  // in the data folder.
  EXPECT_NE(ReadFile(Data("Pump(1)-list.txt")).find("Filename:\tPump(1)\t\n"), std::string::npos);
  EXPECT_EQ(ReadFile(Public("Pump-list.txt")), "an earlier list\n");
  // The first save's pair took the next free public name, the second's the one after.
  EXPECT_EQ(FilesIn(root / "public" / "ZELMO"),
            (std::vector<std::string>{"Pump(1)(1)-list.txt", "Pump(1)(1).txt", "Pump(1)-list.txt", "Pump(1).txt",
                                      "Pump-list.txt"}));
  // The copies are byte for byte the data files, so public Pump(1)-list.txt still says "Filename:
  // Pump" inside.
  EXPECT_EQ(ReadFile(Public("Pump(1)-list.txt")), ReadFile(Data("Pump-list.txt")));
  EXPECT_EQ(ReadFile(Public("Pump(1).txt")), ReadFile(Data("Pump.txt")));
  EXPECT_EQ(ReadFile(Public("Pump(1)(1)-list.txt")), ReadFile(Data("Pump(1)-list.txt")));
  EXPECT_EQ(sharer.indexed.size(), 4u);
}

TEST_F(SavingTest, AFailedSaveIsShownAndTheListStaysToBeSavedAgain) {
  StartAtTheList();
  const std::string message = std::string(kList) + "/Footer/Message";
  const std::string row = std::string(kList) + "/Table/Rows/Content/Row1";
  struct Case {
    fs::path blocked;  // a file where the folder should be
    std::string shown;
  } cases[] = {
      {root / "data", "\u201CPump\u201D not saved: the folder is missing."},
      {root / "public" / "ZELMO", "Saved as \u201CPump\u201D, but not copied to the public folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    fs::remove_all(c.blocked);
    fs::create_directories(c.blocked.parent_path());
    std::ofstream(c.blocked) << "not a folder";
    PressSave();
    ASSERT_TRUE(ui.Type("Pump"));
    ui.Wait(0.1);
    EXPECT_EQ(TextAt(message), c.shown);
    EXPECT_TRUE(Visible(row));
    fs::remove(c.blocked);
    fs::create_directories(c.blocked);
  }
  for (const auto& entry : fs::directory_iterator(root / "data")) fs::remove_all(entry.path());
  PressSave();
  ASSERT_TRUE(ui.Type("Pump"));
  ui.Wait(0.1);
  EXPECT_EQ(TextAt(message), "Saved as \u201CPump\u201D");
  EXPECT_TRUE(Visible(row));
  EXPECT_EQ(FilesIn(root / "data"), (std::vector<std::string>{"Pump-list.txt", "Pump.txt"}));
}

// What saves cut off by a kill left behind: the app's hidden temporary files and the
// "<file>.tmp" of earlier versions, in the data folder and in the public folder.
TEST_F(SavingTest, WhatAKilledSaveLeftIsClearedAtStartAndAtTheNextSave) {
  // Leaves four files in each of the two folders, covering both forms of temporary name. The tag
  // tells files left before the start from those left while the app runs.
  const auto leave = [this](const std::string& tag) {
    for (const fs::path& folder : {root / "data", root / "public" / "ZELMO"}) {
      fs::create_directories(folder);
      for (const std::string& name : {"." + tag + "-list.txt.trammelux-Ab12Cd34.tmp", tag + "-list.txt.tmp",
                                      tag + ".txt.tmp", std::string("settings.txt.tmp")})
        std::ofstream(folder / name) << "cut off";
    }
  };
  fs::create_directories(Public(""));
  // Ends in .tmp but matches none of the names the app makes, so clearing by that extension alone
  // would wrongly take it.
  std::ofstream(Data("notes.tmp")) << "not ours to remove";
  std::ofstream(Public("Old-list.txt")) << "an earlier list\n";
  leave("Start");
  StartAtTheList();
  // Nothing has been saved yet, so just the two foreign files may remain.
  EXPECT_EQ(AllFiles(), (std::vector<std::string>{"data/notes.tmp", "public/ZELMO/Old-list.txt"}));
  // These appear after the start has done its clearing, so the save below is what has to remove
  // them.
  leave("Later");
  PressSave();
  ASSERT_TRUE(ui.Type("Pump"));
  ui.Wait(0.1);
  // Capitals sort before small letters, hence Pump ahead of notes.
  EXPECT_EQ(AllFiles(), (std::vector<std::string>{"data/Pump-list.txt", "data/Pump.txt", "data/notes.tmp",
                                                  "public/ZELMO/Old-list.txt", "public/ZELMO/Pump-list.txt",
                                                  "public/ZELMO/Pump.txt"}));
}

// The app in a child process saves the list again and again until it is killed; whenever the
// kill lands, the files are whole and the next start leaves no temporary file anywhere.
TEST_F(SavingTest, AKillWhileSavingLeavesWholeFilesAndTheNextStartClearsTheRest) {
  // Finished files end in .txt and temporary ones in .tmp, so any other ending counts as left
  // over.
  const auto stale = [this] {
    std::vector<std::string> left;
    for (const std::string& file : AllFiles())
      if (!file.ends_with("-list.txt") && !file.ends_with(".txt")) left.push_back(file);
    return left;
  };
  // The fixed seed repeats the same delays in each run; where in a write the kill lands still
  // depends on the machine.
  std::mt19937 random(11);
  // About every other kill cuts a write off; a few rounds, then on until one has.
  int cutOff = 0;
  // At least 3 rounds, then more while no write has been cut off, up to 24.
  for (int round = 0; round < 3 || (cutOff == 0 && round < 24); ++round) {
    // The child says when its first save is done, so the kill lands among saves however long
    // the start takes on a loaded machine.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child gets its own copy of the fixture but works in the same folders on disk. The scene
    // is started in the child, so the parent's engine stays unused until the Start after the loop.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // This start also clears what the previous round left, so the leftovers counted after the
      // kill belong to this round.
      StartAtTheList();
      List().saveTextFile("Pump");
      const char done = 1;
      (void)!::write(ready[1], &done, 1);
      // A repeated name is numbered, so files pile up as Pump, Pump(1) and so on. The loop has no
      // exit: if the child returned, it would run the fixture's destructor and delete the folders
      // the parent is checking.
      for (;;) List().saveTextFile("Pump");  // the keyboard's answer, as fast as it comes
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own writing end, so a child that dies early makes this read return
    // 0 instead of blocking for good.
    const bool started = ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    // Waits 0 to 39 ms, so the kills land at different points of the saves.
    if (started) std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
    ::kill(child, SIGKILL);
    // Waiting for the child's end makes sure that nothing is writing any more when the files are
    // looked at.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the child ended before its first save";
    ASSERT_TRUE(WIFSIGNALED(status));
    // Adds at most 1 per round, however many files were left.
    cutOff += stale().empty() ? 0 : 1;
  }
  // Without a cut-off write the checks below would pass without having tested anything.
  EXPECT_GT(cutOff, 0) << "no kill landed during a write";
  Start();
  EXPECT_EQ(stale(), std::vector<std::string>{});
  std::size_t lists = 0;
  for (const std::string& file : AllFiles()) {
    // A whole file is recognised by its two ends: its first label and the line ending or blank
    // line that closes it. A file cut off early would lack the second.
    const std::string text = ReadFile(root / file);
    if (file.ends_with("-list.txt")) {
      ++lists;
      EXPECT_TRUE(text.starts_with("Filename:\t") && text.ends_with("\t\n")) << file;
    } else {
      EXPECT_TRUE(text.starts_with("Asset ID:\t") && text.ends_with("\n\n")) << file;
    }
  }
  // The loop above also passes when it finds no files, so at least one list is required.
  EXPECT_GT(lists, 0u);
}

TEST_F(SavingTest, ANameThatIsNoPlainFileNameIsRefusedAndAskedForAgain) {
  StartAtTheList();
  const std::vector<std::string> before = AllFiles();
  struct Case {
    std::string typed, message;
  } cases[] = {
      {"../escape", "A name cannot contain / or \\."},
      {"sub/dir", "A name cannot contain / or \\."},
      {"back\\slash", "A name cannot contain / or \\."},
      {"..", "A name cannot be only dots."},
      {"...", "A name cannot be only dots."},
      {"", "Type a name."},
      {std::string(201, 'a'), "The name is too long."},
  };
  const std::string message = std::string(kList) + "/Footer/Message";
  const Rect keyboard = LayoutKeyboardPanel(ScreenSizeOf(engine)).panel;
  PressSave();
  for (const Case& c : cases) {
    ASSERT_TRUE(ui.Type(c.typed)) << c.typed;
    ui.Wait(0.1);
    EXPECT_EQ(TextAt(message), c.message) << c.typed;
    // The reason stays in sight above the reopened keyboard.
    const std::optional<Rect> shown = VisibleRect(*engine.Find(message));
    ASSERT_TRUE(shown) << c.typed;
    EXPECT_GE(shown->y, keyboard.y + keyboard.height) << c.typed;
    // The keyboard is open again with what was typed, ready to be corrected.
    ASSERT_NE(Session(), nullptr) << c.typed;
    EXPECT_EQ(Session()->text(), c.typed);
    EXPECT_EQ(AllFiles(), before) << c.typed;
  }
  ASSERT_TRUE(ui.Type("Pump .. 2"));
  ui.Wait(0.1);
  EXPECT_EQ(TextAt(message), "Saved as \u201CPump .. 2\u201D");
  EXPECT_EQ(Session(), nullptr);
  EXPECT_EQ(FilesIn(root / "data"), (std::vector<std::string>{"Pump .. 2-list.txt", "Pump .. 2.txt"}));
  EXPECT_EQ(FilesIn(root / "public" / "ZELMO"), (std::vector<std::string>{"Pump .. 2-list.txt", "Pump .. 2.txt"}));
}

// The suffix comes from the unit's name, as in PenPairWithDifference/mm. GoogleTest accepts
// letters, digits and underscores there, and two cases may not share a name.
INSTANTIATE_TEST_SUITE_P(Units, FirstMeasurementTest, ::testing::Values(kMillimetres, kInches),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tx::testing
