// The max/min list on its own: its rows in the unit of the settings, deleting and
// renumbering, and a save that writes both files into the data folder and the public one.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "frame/SettingsModel.h"
#include "programs/max_min/MaxMinList.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "platform/plugin/RecordedSharer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "list_test_base.h"
#include "temp_folder.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;
using Unit = SettingsModel::UnitSettings;
using Rows = std::vector<std::vector<std::string>>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The seconds are fixed at 30, as the rows show hours and minutes; the minute tells the results
// apart.
MaxMinList::ListRow Result(int minute, double d1, double max1, double min1, double d2 = kNaN, double max2 = kNaN,
                           double min2 = kNaN) {
  return {DateTime{2024, 3, 5, 9, minute, 30}, d1, max1, min1, d2, max2, min2};
}

// Eight labels and a delete button, as the program's row.
SceneObject* TestRow(Engine&, SceneObject* parent) {
  SceneObject* row = CreateUiObject(*parent, "Row", {{0.5f, 1}, {}, {0, 64}, {0.5f, 1}});
  // The names matter: VisibleRows keeps labels whose names start with Cell, so a text inside the
  // button is not taken for a cell. In order the eight hold the number, the time and then delta,
  // maximum and minimum of pen 1 and of pen 2.
  for (int i = 0; i < 8; ++i) CreateText(*row, "Cell" + std::to_string(i), {}, "");
  CreateButton(*row, "DeleteButton", {}, "");
  return row;
}

class MaxMinListTest : public testing::ListTestBase {
 protected:
  // The base constructor has already set up the services and the settings. The list gets its
  // references after AddComponent returns, and the tests add rows once these are in place.
  MaxMinListTest() {
    SceneObject* canvas = CreateCanvas(engine);
    list = canvas->AddComponent<MaxMinList>();
    list->Settings = settings;
    list->MeasurementRowTemplate = TestRow;
    list->scrollviewContent = CreateUiObject(*canvas, "Content", {});
    list->P1Name = CreateText(*canvas, "P1Name", {}, "P-10001");
    list->P2Name = CreateText(*canvas, "P2Name", {}, "P-10002");
  }

  Rows VisibleRows() const {
    return testing::ShownRowTexts(*list->scrollviewContent, [](const std::string& name) { return name.starts_with("Cell"); });
  }
  // The index counts shown rows from 0, so RowAt(2) is the row numbered 3; an index past the end
  // throws instead of reading beyond the vector.
  SceneObject* RowAt(std::size_t index) const { return testing::ShownRows(*list->scrollviewContent).at(index); }

  MaxMinList* list = nullptr;
};

TEST_F(MaxMinListTest, RowsShowBothPensInTheUnitOfTheSettings) {
  EXPECT_EQ(list->DefaultFilename, "MaxMinDisplay");
  list->AddMeasurementToList(Result(5, 0.0254, 0.0254, 0.0, 0.127, -0.127, -0.254));
  list->AddMeasurementToList(Result(6, 0.2, 0.35, 0.15));
  // One row with a pen 2 result is enough, although the second row has none.
  EXPECT_TRUE(list->TwoSensors());
  EXPECT_EQ(VisibleRows(), (Rows{{"1", "09:05", "0.025", "+0.025", "+0.000", "0.127", "-0.127", "-0.254"},
                                 {"2", "09:06", "0.200", "+0.350", "+0.150", "-----", "-----", "-----"}}));
  // Unit and both formats are changed before the redraw, which then rewrites the existing rows:
  // 0.127 mm becomes 0.127 / 0.0254 = 5.00 mils.
  settings->unitSettings(Unit::inch);
  list->formatstring = "+0.00;-0.00";
  list->shortformatstring = "0.00";
  list->RedrawList();
  EXPECT_EQ(VisibleRows()[0], (std::vector<std::string>{"1", "09:05", "1.00", "+1.00", "+0.00", "5.00", "-5.00", "-10.00"}));
  // The rows keep millimetres whatever the unit shown.
  EXPECT_DOUBLE_EQ(list->measurementsList[0].p1Delta, 0.0254);
}

TEST_F(MaxMinListTest, DeletingARowRenumbersTheRestAndRebindsTheirButtons) {
  for (int i = 1; i <= 5; ++i) list->AddMeasurementToList(Result(i, i * 0.01, i * 0.01, 0));
  RowAt(2)->GetComponentInChildren<Button>()->Click();
  engine.Tick(1.0 / 60);
  std::vector<std::string> numbers, deltas;
  for (const auto& row : VisibleRows()) {
    numbers.push_back(row[0]);
    deltas.push_back(row[2]);
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(deltas, (std::vector<std::string>{"0.010", "0.020", "0.040", "0.050"}));
  EXPECT_EQ(RowAt(2)->name(), "Row3");
  // The row at index 2 now holds 0.04, the former fourth. A button still bound to its old index 3
  // would remove 0.05 instead and leave 0.04 at the end, which the check below would catch.
  RowAt(2)->GetComponentInChildren<Button>()->Click();
  ASSERT_EQ(list->measurementsList.size(), 3u);
  EXPECT_DOUBLE_EQ(list->measurementsList[2].p1Delta, 0.05);
  EXPECT_FALSE(list->TwoSensors());
  list->DeleteAll();
  EXPECT_TRUE(VisibleRows().empty());
  EXPECT_TRUE(list->measurementsList.empty());
}

TEST_F(MaxMinListTest, ASaveWritesBothFilesUnderTheNumberedNameAndPublishesThem) {
  // Just the list file of this name exists, not Shaft.txt, yet both new files must move on to
  // Shaft(1) so that they stay a pair.
  WriteText(data / "Shaft-list.txt", "an older list\n");
  list->AddMeasurementToList(Result(5, 0.2, 0.35, 0.15, 0.08, -0.08, -0.16));
  std::vector<std::string> saved;
  list->OnListSaved.Add([&saved](const std::string& name) { saved.push_back(name); });
  list->saveTextFile("Shaft");
  EXPECT_EQ(saved, std::vector<std::string>{"Shaft(1)"});
  EXPECT_EQ(ReadText(data / "Shaft-list.txt"), "an older list\n");
  // The formats are left at the defaults of the struct, so the comparison holds as long as those
  // agree with what the list uses for millimetres.
  MaxMinListFileData expected;
  expected.rows = list->measurementsList;
  expected.p1Title = "P-10001";
  expected.p2Title = "P-10002";
  expected.stamp = {DateTime{2024, 3, 5, 14, 7, 0}, "Trammelux", "0.1.0", "yyyy-MM-dd", "HH:mm"};
  EXPECT_EQ(ReadText(data / "Shaft(1)-list.txt"), MaxMinListFileText(expected, "Shaft(1)"));
  EXPECT_EQ(ReadText(data / "Shaft(1).txt"), MaxMinTxtFileText(expected, "Shaft(1)"));
  // The list file is published first and the text file second; the size is asserted because the
  // entries are indexed below.
  ASSERT_EQ(sharer.indexed.size(), 2u);
  EXPECT_EQ(ReadText(sharer.indexed[0].path), ReadText(data / "Shaft(1)-list.txt"));
  EXPECT_EQ(fs::path(sharer.indexed[1].path).filename(), "Shaft(1).txt");
  EXPECT_EQ(sharer.indexed[1].mimeType, "text/*");
  // Saving keeps the list.
  EXPECT_EQ(list->measurementsList.size(), 1u);
}

}  // namespace
}  // namespace tx
