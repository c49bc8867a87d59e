// The sensor display's list asks before it deletes (one row, or all) and drops a message
// about the last save once the user moves on (cancels the name, deletes all).
#include "first_program/first_program_fixture.h"

namespace tx::testing {
namespace {

class ListQuestionsTest : public FirstProgramTest {
 protected:
  static constexpr const char* kCard = "Overlay/ConfirmPopup/Card";
  void OpenListWith(int measurements) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(1));
    OpenSensorDisplay();
    for (int i = 0; i < measurements; ++i) ASSERT_TRUE(Measure());
    Press(std::string(kLive) + "/Footer/ListButton");
    ui.Wait(1);
  }
  std::string Row(int n) const { return std::string(kList) + "/Table/Rows/Content/Row" + std::to_string(n); }
  std::size_t Rows() const { return List().measurementsList.size(); }
  bool Dimmed() const { return Visible("Overlay/Dimmer"); }
};

TEST_F(ListQuestionsTest, DeletingARowOrAllAsksFirst) {
  OpenListWith(3);
  struct Step {
    std::string press;
    bool asks;           // the question is shown afterwards
    std::size_t rows;    // entries left afterwards
  };
  const Step steps[] = {
      {Row(2) + "/DeleteButton", true, 3},
      {std::string(kCard) + "/CancelButton", false, 3},
      {Row(2) + "/DeleteButton", true, 3},
      {std::string(kCard) + "/ConfirmButton", false, 2},
      {std::string(kList) + "/Footer/DeleteAllButton", true, 2},
      {std::string(kCard) + "/ConfirmButton", false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    Press(s.press);
    EXPECT_EQ(Visible(kCard), s.asks);
    EXPECT_EQ(Dimmed(), s.asks);
    EXPECT_EQ(Rows(), s.rows);
    if (s.asks && s.rows == 3) EXPECT_EQ(TextAt(std::string(kCard) + "/Title"), "Delete row 2?");
  }
}

TEST_F(ListQuestionsTest, ASaveMessageGoesAfterCancelAndAfterDeleteAll) {
  OpenListWith(1);
  const std::string message = std::string(kList) + "/Footer/Message";
  Press(std::string(kList) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("a/b"));
  ui.Wait(0.2);
  EXPECT_NE(TextAt(message), "");  // refused, and the keyboard asks again
  ASSERT_TRUE(ui.Cancel());
  EXPECT_EQ(TextAt(message), "");

  Press(std::string(kList) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("a/b"));
  ui.Wait(0.2);
  ASSERT_TRUE(ui.Cancel());
  Press(std::string(kList) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Pump 4"));
  ui.Wait(1);
  EXPECT_EQ(TextAt(message), "Saved as \u201CPump 4\u201D");
  Press(std::string(kList) + "/Footer/DeleteAllButton");
  Press(std::string(kCard) + "/ConfirmButton");
  EXPECT_EQ(TextAt(message), "");
}

}  // namespace
}  // namespace tx::testing
