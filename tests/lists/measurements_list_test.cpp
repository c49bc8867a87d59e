// The measurements list on its own: rows and titles as the active sampler decides, deleting
// and renumbering, the two file writers and their failures, name numbering and the rules
// for typed names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>

#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "frame/widgets/DisplaySelection.h"
#include "link/BluetoothConnection.h"
#include "lists/ListBase.h"
#include "lists/MeasurementsList.h"
#include "lists/SavePath.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/plugin/RecordedSharer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "programs/sensor_display/SensorDisplayScene.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"
#include "list_test_base.h"
#include "temp_folder.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;
using Unit = SettingsModel::UnitSettings;
using Measurement = MeasurementsList::Measurement;
// Stands for a sensor value without a reading, which the rows are expected to show as five dashes.
// NaN is unequal even to itself, so the tests compare the drawn texts and not the stored value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Builds what one sensor contributes to an entry. All values get the same label and the unit mm,
// so a test can tell them apart by their position alone.
SensorDataSampler::SensorValues Reading(std::string name, std::vector<float> values) {
  SensorDataSampler::SensorValues entry{std::move(name), {}};
  for (float v : values) entry.Values.push_back({"v", v, "mm"});
  return entry;
}

// The date, hour and second are fixed and only the minute varies, so minute 6 is expected as
// "09:06" in the time column.
Measurement Entry(std::string type, std::vector<SensorDataSampler::SensorValues> sensors, int minute = 5) {
  return {DateTime{2024, 3, 5, 9, minute, 30}, std::move(type), std::move(sensors)};
}

// A list with the scene's row templates, a state controller and a connection manager
// whose current sampler the test chooses; nothing else of the scene.
class MeasurementsListTest : public testing::ListTestBase {
 protected:
  // Wires by hand what the list needs. The list reaches the current sampler through the controller
  // and its connection, so changing the connection's sampler is enough to change how the list
  // draws.
  MeasurementsListTest() {
    SceneObject* rig = engine.CreateObject("Rig");
    connection = rig->CreateChild("Bluetooth")->AddComponent<BluetoothConnection>();
    controller = rig->CreateChild("States")->AddComponent<StateController>();
    controller->btConnection = connection;
    SceneObject* samplers = rig->CreateChild("Samplers");
    pen = samplers->CreateChild("Pen")->AddComponent<PenDataSampler>();
    // Only the pen sampler gets a sensor in its slot. The saves that should succeed run with this
    // sampler, because the list file has to name a sensor.
    penSlot = pen->sceneObject().CreateChild("Slot1")->AddComponent<PenSensor>();
    penSlot->btName = "VORN-2220-10001";
    pen->Sensor1(penSlot);
    level = samplers->CreateChild("Level")->AddComponent<LevelDataSampler>();
    oneAxis = samplers->CreateChild("OneAxis")->AddComponent<OneAxisTdDataSampler>();
    twoAxis = samplers->CreateChild("TwoAxis")->AddComponent<TwoAxisTdDataSampler>();

    SceneObject* canvas = CreateCanvas(engine);
    list = canvas->AddComponent<MeasurementsList>();
    list->_stateController = controller;
    list->Settings = settings;
    // Two templates, because the row layouts differ: the tests expect six texts in a regular row
    // and nine in a TD row.
    list->MeasurementRowTemplate = BuildMeasurementRow;
    list->MeasurementRowTDTemplate = BuildMeasurementTdRow;
    list->scrollviewContent = CreateUiObject(*canvas, "Content", {});
    list->Sensor1Name = Title("Sensor1Name", "P-10001");
    list->Sensor2Name = Title("Sensor2Name", "P-10002");
    list->PPHeader = Title("PPHeader", "P-P");
    // The TD titles start empty, so any text found in them later was put there after this setup.
    list->Sensor1TDName = Title("Sensor1TDName", "");
    list->Sensor2TDName = Title("Sensor2TDName", "");
    // The selector is created but not handed to the list; a test that needs a combined value
    // assigns it to displaySelection itself.
    selector = CreateUiObject(*canvas, "Selector", {})->AddComponent<DisplaySelection>();
  }

  // Looks the canvas up by name and uses the result unchecked, so it may be called only once the
  // canvas exists.
  Text* Title(const char* name, const char* text) {
    Text* t = CreateText(*engine.Find("Canvas"), name, {}, text);
    return t;
  }
  // Null is a valid choice and means that no sampler is active; the sensor type is then "----".
  void UseSampler(SensorDataSampler* sampler) { connection->SensorDataSampler(sampler); }
  // The texts of the visible rows, one vector per row.
  std::vector<std::vector<std::string>> Rows() const {
    // The filter lets every text through, so empty cells stay in the vector and a column keeps its
    // index from row to row.
    return testing::ShownRowTexts(*list->scrollviewContent, [](const std::string&) { return true; });
  }
  // Counts from zero, so Row(2) is the row numbered 3. It looks at the rows as they are now and
  // throws when there are too few, so call it again after a deletion instead of keeping the
  // pointer.
  SceneObject* Row(std::size_t index) const { return testing::ShownRows(*list->scrollviewContent).at(index); }

  // Plain pointers to components in the engine's scene; the fixture never deletes them.
  BluetoothConnection* connection = nullptr;
  StateController* controller = nullptr;
  PenDataSampler* pen = nullptr;
  PenSensor* penSlot = nullptr;
  LevelDataSampler* level = nullptr;
  OneAxisTdDataSampler* oneAxis = nullptr;
  TwoAxisTdDataSampler* twoAxis = nullptr;
  MeasurementsList* list = nullptr;
  DisplaySelection* selector = nullptr;
};

// The three entries cover a full pair, a pair whose second value is missing, and a single sensor.
// A missing reading gives dashes, whereas a missing sensor leaves its cells empty.
TEST_F(MeasurementsListTest, RegularRowsShowLengthsTheCombinedValueAndDashesForNoReading) {
  UseSampler(pen);
  // This selection fills the last column with the second value minus the first: 1.125 - 0.25 =
  // +0.875. In the second entry one operand is NaN, so the difference becomes dashes too.
  selector->selection = DisplaySelection::DisplaySelections::PMINP;
  list->displaySelection = &selector->sceneObject();
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.25f}), Reading("B", {1.125f})}));
  list->AddMeasurementToList(Entry("REL", {Reading("A", {-0.5f}), Reading("B", {kNaN})}, 6));
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.1f})}, 7));

  EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                        {"1", "09:05", "ABS", "+0.250", "+1.125", "+0.875"},
                        {"2", "09:06", "REL", "-0.500", "-----", "-----"},
                        {"3", "09:07", "ABS", "+0.100", "", ""},
                    }));
  EXPECT_TRUE(list->Sensor2Name->sceneObject().activeSelf());
  EXPECT_TRUE(list->PPHeader->sceneObject().activeSelf());

  // The entries keep their millimetres and are converted when drawn: 0.25 / 0.0254 = 9.84 and
  // 1.125 / 0.0254 = 44.29, with two decimals instead of three.
  settings->unitSettings(Unit::inch);
  // With this selection there is no combined value, so the last cell is empty and its heading is
  // hidden.
  selector->selection = DisplaySelection::DisplaySelections::PP;
  list->RedrawList();
  EXPECT_EQ(Rows()[0], (std::vector<std::string>{"1", "09:05", "ABS", "+9.84", "+44.29", ""}));
  EXPECT_FALSE(list->PPHeader->sceneObject().activeSelf());
}

TEST_F(MeasurementsListTest, DeletingARowRenumbersTheRestAndRebindsTheirButtons) {
  UseSampler(level);
  // Each entry gets its own value, 0.01 to 0.05, so the values tell which entry went even after
  // the rows are renumbered.
  for (int i = 1; i <= 5; ++i) list->AddMeasurementToList(Entry("ABS", {Reading("L", {i * 0.01f})}, i));
  // Deletes the third row, the one showing +0.03.
  Row(2)->GetComponentInChildren<Button>()->Click();
  // The rows are read a frame after the click. The entry itself is gone from measurementsList as
  // soon as the click returns, as the second deletion below relies on.
  engine.Tick(1.0 / 60);
  std::vector<std::string> numbers, values;
  for (const auto& row : Rows()) {
    numbers.push_back(row[0]);
    values.push_back(row[3]);
  }
  // The numbers close up to 1 to 4 while the values keep their gap at 0.03, so the rows were
  // renumbered and not merely cut off at the end.
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(values, (std::vector<std::string>{"+0.01", "+0.02", "+0.04", "+0.05"}));
  EXPECT_EQ(Row(2)->name(), "Row3") << "rows are named by their number, so a path names one row";
  // The button of what is now row 3 deletes the entry that row shows.
  Row(2)->GetComponentInChildren<Button>()->Click();
  // The entries left are 0.01, 0.02 and 0.05. A button still bound to its old place, the fourth,
  // would have removed 0.05 and left 0.04 at index 2.
  EXPECT_EQ(list->measurementsList.size(), 3u);
  EXPECT_FLOAT_EQ(list->measurementsList[2].SampledSensors[0].Values[0].Value, 0.05f);
  list->DeleteAll();
  EXPECT_TRUE(Rows().empty());
  // An emptied list does not count as a list with two sensors.
  EXPECT_FALSE(list->TwoSensors());
}

// Both entries go into the same list, but the sampler is changed between them, so the second row
// is checked in the format of the sampler active when it is added.
TEST_F(MeasurementsListTest, TdRowsFollowTheSamplerActiveWhenDrawn) {
  UseSampler(twoAxis);
  list->AddMeasurementToList(Entry("ABS", {Reading("QK-S7-1", {0.5f, -0.25f, kNaN})}));
  // Plain labels (number, type) first, then the rich ones (time, S1 Y X R, S2 Y X R).
  EXPECT_EQ(Rows()[0], (std::vector<std::string>{"1", "09:05", "ABS", "+0.500", "-0.250", "-----", "-----", "", ""}));
  // The TD title reads P-10001 and not the name QK-S7-1 that the entry carries. The regular title
  // is hidden while the TD titles are in use.
  EXPECT_EQ(list->Sensor1TDName->text(), "P-10001");
  EXPECT_FALSE(list->Sensor1Name->sceneObject().activeSelf());

  UseSampler(oneAxis);
  // Here each sensor has two values, where the two-axis entry had three.
  list->AddMeasurementToList(Entry("REL", {Reading("QK-S8-1", {2.0f, 1.5f}), Reading("QK-S8-2", {-1.0f, -2.25f})}));
  // The two values of a sensor go to its first and third cells, and the middle one stays empty.
  // The third cell has one decimal, and an exact half rounds away from zero: -2.25 becomes -2.3.
  EXPECT_EQ(Rows()[1], (std::vector<std::string>{"2", "09:05", "REL", "+2.00", "", "+1.5", "-1.00", "", "-2.3"}));
}

TEST_F(MeasurementsListTest, SensorTypeAndFormatFollowTheSamplerAndTheUnit) {
  // In a format the part before the semicolon serves positive values and the part after it
  // negative ones, so both carry a sign. Inch has one decimal fewer than mm for each sampler. The
  // two TD samplers share a type but not a format, and no sampler gives the same formats as the
  // level.
  struct Case {
    SensorDataSampler* sampler;
    const char* type;
    const char* mm;
    const char* inch;
  } cases[] = {
      {pen, "Pen", "+0.000;-0.000", "+0.00;-0.00"},       {twoAxis, "TD", "+0.000;-0.000", "+0.00;-0.00"},
      {oneAxis, "TD", "+0.00;-0.00", "+0.0;-0.0"},        {level, "Level", "+0.00;-0.00", "+0.0;-0.0"},
      {nullptr, "----", "+0.00;-0.00", "+0.0;-0.0"},
  };
  for (const Case& c : cases) {
    UseSampler(c.sampler);
    EXPECT_EQ(list->GetSensorType(), c.type);
    // The unit is set explicitly before each format check, because the previous case ends in inch.
    settings->unitSettings(Unit::mm);
    EXPECT_EQ(list->FormatFor(list->ActiveSamplerKind()), c.mm) << c.type;
    settings->unitSettings(Unit::inch);
    EXPECT_EQ(list->FormatFor(list->ActiveSamplerKind()), c.inch) << c.type;
  }
}

// The two files of a save land together or not at all: a list file that cannot be made
// takes the text file with it, and nothing is copied.
TEST_F(MeasurementsListTest, AListFileWithoutASensorToNameSavesNeitherFile) {
  UseSampler(nullptr);
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.25f})}));
  int saved = 0;
  list->OnListSaved.Add([&saved](const std::string&) { ++saved; });
  LogCapture log;
  list->saveTextFile("Pump");
  EXPECT_EQ(saved, 0);
  EXPECT_TRUE(log.Contains("Kestrun save failed: no sensor 1 to name in the list file"));
  EXPECT_TRUE(sharer.indexed.empty());
  EXPECT_TRUE(fs::is_empty(data.str()));
}

TEST_F(MeasurementsListTest, AFolderThatCannotBeWrittenLogsTheFailureAndCopiesNothing) {
  UseSampler(pen);
  info.persistentDataPath = (fs::path(data.str()) / "missing").string();
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.25f})}));
  LogCapture log;
  list->saveTextFile("Pump");
  EXPECT_TRUE(log.Contains("Save failed: cannot write " + (fs::path(data.str()) / "missing" / "Pump-list.txt").string()));
  EXPECT_TRUE(sharer.indexed.empty());
}

TEST_F(MeasurementsListTest, SaveFailuresAreShownAndTheEntriesStay) {
  UseSampler(pen);
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.25f})}));
  std::vector<std::string> saved, failed;
  list->OnListSaved.Add([&saved](const std::string& name) { saved.push_back(name); });
  list->OnListSaveFailed.Add([&failed](const std::string& why) { failed.push_back(why); });
  struct Case {
    const char* what;
    std::function<void()> breakIt, mendIt;
    std::string shown;
  } cases[] = {
      {"data folder gone", [&] { info.persistentDataPath = data / "missing"; },
       [&] { info.persistentDataPath = data.str(); },
       "\u201CPump\u201D not saved: the folder is missing."},
      {"public folder blocked by a file", [&] { WriteText(documents / "ZELMO", "not a folder"); },
       [&] { fs::remove(documents / "ZELMO"); },
       "Saved as \u201CPump\u201D, but not copied to the public folder."},
      {"no sensor to name", [&] { UseSampler(nullptr); }, [&] { UseSampler(pen); },
       "\u201CPump\u201D not saved: no sensor to name in the list file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(data.str())) fs::remove_all(entry.path());
    fs::remove_all(documents / "ZELMO");
    saved.clear();
    failed.clear();
    c.breakIt();
    list->saveTextFile("Pump");
    c.mendIt();
    EXPECT_EQ(failed, std::vector<std::string>{c.shown});
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(list->measurementsList.size(), 1u);
    fs::remove_all(documents / "ZELMO");
    for (const auto& entry : fs::directory_iterator(data.str())) fs::remove_all(entry.path());
    list->saveTextFile("Pump");  // saved again once the storage is mended
    EXPECT_EQ(saved, std::vector<std::string>{"Pump"});
    EXPECT_TRUE(fs::exists(data / "Pump-list.txt") && fs::exists(data / "Pump.txt"));
  }
}

// A name typed with a file's ending is the name of a list: it is numbered against the lists
// there are, and its two files never share a name or replace another list's files.
TEST_F(MeasurementsListTest, ANameTypedWithAFileEndingNeverReplacesAListsFiles) {
  UseSampler(pen);
  list->AddMeasurementToList(Entry("ABS", {Reading("A", {0.25f})}));
  // Endings are taken off repeatedly, so X-list.txt.txt becomes X, which is taken and gives X(1).
  // "X-list" has no .txt and stays a name of its own, but its text file would be X-list.txt, which
  // belongs to list X, so it becomes X-list(1). Nothing named b exists, so b keeps its name.
  struct Case {
    std::string typed, saved;
  } cases[] = {
      {"X-list.txt", "X(1)"},        {"X.txt", "X(1)"},   {"X-list.txt.txt", "X(1)"}, {"X.txt-list.txt", "X(1)"},
      {"b-list.txt", "b"},           {"b.txt", "b"},      {"X-list", "X-list(1)"},    {"X", "X(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const auto& entry : fs::directory_iterator(data.str())) fs::remove_all(entry.path());
    // The known contents of list X show afterwards whether either of its files was overwritten.
    WriteText(data / "X-list.txt", "the list X");
    WriteText(data / "X.txt", "the text of X");
    list->saveTextFile(c.typed);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data.str())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Exactly two new files may appear beside those of X. Both lists are sorted because a
    // directory is read in no fixed order.
    std::vector<std::string> expected = {"X-list.txt", "X.txt", c.saved + "-list.txt", c.saved + ".txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(ReadText(data / "X-list.txt"), "the list X");
    EXPECT_EQ(ReadText(data / "X.txt"), "the text of X");
    // Each kind of file starts with its own heading, ten characters long with the tab, so this
    // shows that both writers ran and neither took the other's name.
    EXPECT_EQ(ReadText(data / (c.saved + "-list.txt")).substr(0, 10), "Filename:\t");
    EXPECT_EQ(ReadText(data / (c.saved + ".txt")).substr(0, 10), "Asset ID:\t");
  }
}

TEST(ListBaseNames, TakenNamesGetTheFirstFreeNumber) {
  TempFolder folder;
  EXPECT_EQ(SavePath::FreeName(folder.str(), "Pump"), "Pump");
  WriteText(folder / "Pump-list.txt", "");
  EXPECT_EQ(SavePath::FreeName(folder.str(), "Pump"), "Pump(1)");
  WriteText(folder / "Pump(1).txt", "");
  EXPECT_EQ(SavePath::FreeName(folder.str(), "Pump"), "Pump(2)");
  WriteText(folder / "Fan.txt", "");
  EXPECT_EQ(SavePath::FreeName(folder.str(), "Fan"), "Fan(1)");
}

TEST(ListBaseNames, OnlyPlainFileNamesAreAccepted) {
  struct Case {
    std::string name;
    bool accepted;
  } cases[] = {
      {"Pump 4", true},      {"Pump..4", true},       {".hidden", true},     {"Pumpe ÄÖ", true},
      {"", false},           {".", false},            {"..", false},         {"....", false},
      {"../up", false},      {"a/b", false},          {"a\\b", false},       {"/abs", false},
      {"tab\there", false},  {"bell\x07", false},     {"del\x7f", false},    {std::string(200, 'x'), true},
      {std::string(201, 'x'), false},
      {"Pump.txt", true},    {"Pump-list.txt", true}, {".txt", false},      {"-list.txt", false},
      {".txt-list.txt", false}, {"...txt", false},
      {"   ", false},         {" \t ", false},        {" Pump ", true},      {"  .txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!SavePath::NameProblem(c.name).has_value(), c.accepted) << c.name;
}

}  // namespace
}  // namespace tx
