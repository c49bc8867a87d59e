// The machine library through the alignment set-up, as a technician uses it: a machine made
// from the set-up of a job, edited, chosen again on a later visit to fill the whole set-up,
// its results carrying its name and asset ID, its history listing them, and deleted after
// asking first.
#include <gtest/gtest.h>

#include "lists/MachineFile.h"
#include "lists/SavePath.h"
#include "shaft_alignment/alignment_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kMachines = "Canvas/Machines";
constexpr const char* kHistory = "Canvas/MachineHistory";

class MachinesTest : public AlignmentTest {
 protected:
  std::string MachineFileText(const std::string& name) {
    return ReadFile(Data(std::string(MachineFile::kFolder) + "/" + name + ".txt"));
  }
  void OpenLibrary() {
    Press(std::string(kSetup) + "/Header/MachineButton");
    ASSERT_TRUE(Visible(kMachines));
  }
};

TEST_F(MachinesTest, AMachineFromAJobFillsTheSetUpOfTheNextVisitAndNamesItsResults) {
  Open(Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true});
  EnterSetUp();
  Press(std::string(kSetup) + "/Rows/Coupling/ChangeButton");
  ASSERT_TRUE(ui.Type("120"));

  OpenLibrary();
  Press(std::string(kMachines) + "/Footer/NewButton");
  ASSERT_TRUE(ui.Type("Pump 4"));
  EXPECT_EQ(TextAt(std::string(kMachines) + "/Message"), "New machine Pump 4 from the set-up.");
  const std::string made = MachineFileText("Pump 4");
  for (const char* line : {"Name:\tPump 4\t\n", "S2M mm:\t250\t\n", "C2M mm:\t125\t\n", "M2F mm:\t150\t\n",
                           "F2F mm:\t250\t\n", "Speed rpm:\t1500\t\n", "Coupling diameter mm:\t120\t\n",
                           "Fixed machine:\tS\t\n"})
    EXPECT_NE(made.find(line), std::string::npos) << line << made;

  const std::string row = std::string(kMachines) + "/Table/Rows/Content/Machine1";
  EXPECT_EQ(TextAt(row + "/Name"), "Pump 4");
  EXPECT_EQ(TextAt(row + "/Speed"), "1500 rpm");
  Press(std::string(kMachines) + "/Footer/EditButton");  // asset ID, site, notes in turn
  ASSERT_TRUE(ui.Type("P-0042"));
  ASSERT_TRUE(ui.Type("Plant 2, hall B"));
  ASSERT_TRUE(ui.Type("Guard sticks"));
  EXPECT_EQ(TextAt(row + "/AssetId"), "P-0042");
  EXPECT_NE(MachineFileText("Pump 4").find("Notes:\tGuard sticks\t\n"), std::string::npos);

  // A later visit starts from another job's set-up: choosing the machine restores its own.
  Press(std::string(kMachines) + "/Header/BackButton");
  EXPECT_FALSE(Visible(kMachines));
  Press(std::string(kSetup) + "/Rows/Speed/ChangeButton");
  ASSERT_TRUE(ui.Type("3000"));
  Press(std::string(kSetup) + "/Rows/Coupling/ChangeButton");
  ASSERT_TRUE(ui.Type("80"));
  OpenLibrary();
  ui.Wait(0.5);  // a moment to read the list
  Press(row);
  Press(std::string(kMachines) + "/Footer/UseButton");
  EXPECT_FALSE(Visible(kMachines));
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Speed/Value"), "1500 rpm");
  EXPECT_EQ(TextAt(std::string(kSetup) + "/Rows/Coupling/Value"), "120.0");

  Press(std::string(kSetup) + "/Footer/MeasureButton");
  ui.Wait(1);
  MeasureThree();
  Press(std::string(kResult) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 4 as found"));
  ui.Wait(2);
  const std::string result = ReadFile(Data("Pump 4 as found.txt"));
  EXPECT_TRUE(result.starts_with("Asset ID:\tP-0042\t\nCoupling ID:\tPump 4\t\nFilename:\tPump 4 as found\t\n"))
      << result;


  // Its history, back on the set-up: the visit with its as-found result.
  Press(std::string(kResult) + "/Header/BackButton");
  Press(std::string(kMeasure) + "/Header/BackButton");
  ui.Wait(1);
  OpenLibrary();
  EXPECT_EQ(TextAt(row + "/Name"), "Pump 4 (in use)");
  ui.Wait(0.5);
  Press(row);
  Press(std::string(kMachines) + "/Footer/HistoryButton");
  ASSERT_TRUE(Visible(kHistory));
  EXPECT_EQ(TextAt(std::string(kHistory) + "/Footer/Machine"), "Pump 4 (P-0042): 1 result");
  const std::string visit = std::string(kHistory) + "/Table/Rows/Content/Visit1";
  EXPECT_EQ(TextAt(visit + "/Date"), "2024-03-05 09:00");
  EXPECT_EQ(TextAt(visit + "/Kind"), "Shaft alignment");
  EXPECT_TRUE(TextAt(visit + "/Result").starts_with("As found: V +0.12 mm +0.030 mm/100 mm")) << TextAt(visit + "/Result");
  EXPECT_TRUE(Visible(std::string(kHistory) + "/Trend/Plot/Bar"));
  Press(std::string(kHistory) + "/Header/BackButton");

  // Deleted after asking: the file goes, the results stay, and no machine is current.
  Press(row + "/DeleteButton");
  Press("Overlay/ConfirmPopup/Card/ConfirmButton");
  EXPECT_FALSE(fs::exists(Data(std::string(MachineFile::kFolder) + "/Pump 4.txt")));
  EXPECT_TRUE(fs::exists(Data("Pump 4 as found.txt")));
}

TEST_F(MachinesTest, ANameIsRefusedByTheRulesOfEverySaveAndAskedAgain) {
  Open(Kind{"TwoAxis", "QK-S7-30001", "QK-M7-30002", true});
  OpenLibrary();
  Press(std::string(kMachines) + "/Footer/NewButton");
  ASSERT_TRUE(ui.Type("../Pump"));
  EXPECT_EQ(TextAt(std::string(kMachines) + "/Message"), SavePath::NameProblem("../Pump").value_or("?"));
  ui.Wait(0.1);
  ASSERT_TRUE(ui.Type("Pump 9")) << "the keyboard asks again";
  EXPECT_TRUE(fs::exists(Data(std::string(MachineFile::kFolder) + "/Pump 9.txt")));
  EXPECT_EQ(FilesIn(Data(MachineFile::kFolder)), std::vector<std::string>{"Pump 9.txt"});
}

}  // namespace
}  // namespace tx::testing
