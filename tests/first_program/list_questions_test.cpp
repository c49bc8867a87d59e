// The sensor display's list asks before it deletes (one row, or all) and drops a message
// about the last save once the user moves on (cancels the name, deletes all); a long list
// shows its count and where the rows in view are.
#include "support/app_fixture.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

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
  EXPECT_NE(TextAt(message), "");  // refused, and the keyboard asks again, saying why
  EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), TextAt(message));
  ASSERT_TRUE(ui.Cancel());
  EXPECT_EQ(TextAt(message), "");
  EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), "");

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

TEST_F(ListQuestionsTest, ALongListShowsItsCountAndWhereTheRowsInViewAre) {
  OpenListWith(9);
  const std::string dots = std::string(kList) + "/Table/ScrollDots";
  EXPECT_EQ(TextAt(std::string(kList) + "/Footer/Count"), "9 measurements");
  EXPECT_TRUE(Visible(dots));
  const auto filled = [&] {
    std::string which;
    for (int i = 1; i <= 5; ++i)
      which += engine.Find(dots + "/Dot" + std::to_string(i))->GetComponent<Image>()->sprite() == "ui/dot-filled" ? '1' : '0';
    return which;
  };
  EXPECT_EQ(filled(), "10000");  // at the top
  // Scrolled down step by step, as a finger does.
  ScrollRect* rows = engine.Find(std::string(kList) + "/Table/Rows")->GetComponent<ScrollRect>();
  for (int i = 20; i >= 0; --i) {
    rows->SetVerticalNormalizedPosition(static_cast<float>(i) / 20);
    ui.Frame();
  }
  EXPECT_EQ(filled(), "00001");  // at the bottom
  Press(std::string(kList) + "/Footer/DeleteAllButton");
  Press(std::string(kCard) + "/ConfirmButton");
  ui.Frame();
  EXPECT_EQ(TextAt(std::string(kList) + "/Footer/Count"), "");
  EXPECT_FALSE(Visible(dots));
}

}  // namespace
}  // namespace tx::testing
