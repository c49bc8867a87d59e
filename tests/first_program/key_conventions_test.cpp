// The keys every desktop honours, through the real scene: Escape closes the topmost popup,
// drawer, keyboard or preview and never confirms anything; Return or Space press the
// screen's main action (and never the yes of a risky question); Backspace outside a text
// field and Alt+Left go back; Tab and Shift+Tab move between the text fields.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/input/KeyInput.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/ui/InputField.h"
#include "support/app_fixture.h"

namespace tx::testing {
namespace {

constexpr const char* kCard = "Overlay/ConfirmPopup/Card";
constexpr const char* kMenu = "Canvas/MainMenu/Programs/SensorDisplay";
constexpr const char* kBrowser = "Canvas/Documentation/Browser/Content";

class KeyConventionsTest : public FirstProgramTest {
 protected:
  void Key(KeyCode code, bool shift = false, bool alt = false, std::string text = {}) {
    KeyPress key;
    key.code = code;
    key.shift = shift;
    key.alt = alt;
    key.text = std::move(text);
    KeyInput::Of(engine).Press(key);
    ui.Frame();
  }
  void StartConnected() {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001");
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(1));
  }
  void OpenListWithTwoRows() {
    OpenSensorDisplay();
    ASSERT_TRUE(Measure());
    ASSERT_TRUE(Measure());
    Press(std::string(kLive) + "/Footer/ListButton");
    ui.Wait(1);
  }
  OnScreenKeyboard& Keyboard() { return OnScreenKeyboard::Of(engine); }
  const InputField* Field(const std::string& path) const {
    const SceneObject* o = engine.Find(path);
    return o ? o->GetComponent<InputField>() : nullptr;
  }
  bool Focused(const std::string& path) const {
    const InputField* field = Field(path);
    return field && field->isFocused();
  }
};

TEST_F(KeyConventionsTest, EscapeClosesTheDrawerAndTheKeyboardWithoutKeepingWhatWasTyped) {
  StartConnected();
  OpenDrawer();
  const std::string input = std::string(kDrawer) + "/SamplingTime/Input";
  Press(input);
  ASSERT_NE(Keyboard().active(), nullptr);
  Key(KeyCode::Character, false, false, "7");
  Key(KeyCode::Escape);  // the keyboard first: the topmost
  EXPECT_EQ(Keyboard().active(), nullptr);
  EXPECT_EQ(TextAt(input), "3");
  EXPECT_TRUE(Visible(std::string(kDrawer) + "/Header/CloseButton"));
  Key(KeyCode::Escape);  // then the drawer
  ui.Wait(0.6);
  EXPECT_FALSE(Visible(std::string(kDrawer) + "/Header/CloseButton"));
  EXPECT_TRUE(Visible(kMenu));
  Key(KeyCode::Escape);  // nothing left to close: the main menu stays
  ui.Wait(0.6);
  EXPECT_TRUE(Visible(kMenu));
}

TEST_F(KeyConventionsTest, NoKeySaysYesToADeleteQuestion) {
  StartConnected();
  OpenListWithTwoRows();
  const std::string deleteRow = std::string(kList) + "/Table/Rows/Content/Row2/DeleteButton";
  // Back is out of reach behind the question: the question stays.
  Press(deleteRow);
  Key(KeyCode::Backspace);
  ui.Wait(0.3);
  EXPECT_TRUE(Visible(kCard));
  Press(std::string(kCard) + "/CancelButton");
  for (KeyCode code : {KeyCode::Escape, KeyCode::Return, KeyCode::Space}) {
    SCOPED_TRACE(static_cast<int>(code));
    Press(deleteRow);
    ASSERT_TRUE(Visible(kCard));
    Key(code);
    ui.Wait(0.3);
    EXPECT_FALSE(Visible(kCard));
    EXPECT_EQ(List().measurementsList.size(), 2u);
    EXPECT_TRUE(Visible(std::string(kList) + "/Footer/SaveButton"));  // still on the list
  }
}

TEST_F(KeyConventionsTest, ReturnAndSpacePressMeasureOnTheSensorDisplay) {
  StartConnected();
  OpenSensorDisplay();
  for (KeyCode code : {KeyCode::Return, KeyCode::Space}) {
    SCOPED_TRACE(static_cast<int>(code));
    const std::size_t before = List().measurementsList.size();
    Key(code);
    for (int i = 0; i < 100 && List().measurementsList.size() == before; ++i) ui.Wait(0.1);
    EXPECT_EQ(List().measurementsList.size(), before + 1);
  }
}

TEST_F(KeyConventionsTest, BackspaceAndAltLeftGoBackButBackspaceInAFieldDeletesACharacter) {
  StartConnected();
  for (bool alt : {false, true}) {
    SCOPED_TRACE(alt ? "Alt+Left" : "Backspace");
    OpenSensorDisplay();
    ASSERT_FALSE(Visible(kMenu));
    Key(alt ? KeyCode::Left : KeyCode::Backspace, false, alt);
    ui.Wait(1);
    EXPECT_TRUE(Visible(kMenu));
  }
  Key(KeyCode::Left);  // without Alt it is no Back
  OpenSensorDisplay();
  Key(KeyCode::Left);
  ui.Wait(1);
  EXPECT_FALSE(Visible(kMenu));

  Press(std::string(kLive) + "/Header/BackButton");
  ui.Wait(1);
  OpenDrawer();
  const std::string input = std::string(kDrawer) + "/SamplingTime/Input";
  Press(input);
  Key(KeyCode::End);
  Key(KeyCode::Backspace);
  ASSERT_NE(Keyboard().active(), nullptr);
  EXPECT_EQ(Keyboard().active()->text(), "");
}

TEST_F(KeyConventionsTest, TabAndShiftTabMoveBetweenTheReportsFields) {
  Start();
  ChooseUnit(true);
  Press("Canvas/MainMenu/Programs/Documentation");
  ui.Wait(1);
  const std::string title = std::string(kBrowser) + "/Head/Title";
  const std::string site = std::string(kBrowser) + "/Info2/Input";
  Key(KeyCode::Tab);
  EXPECT_TRUE(Focused(title));
  Key(KeyCode::Tab);
  Key(KeyCode::Tab);
  EXPECT_TRUE(Focused(site));
  EXPECT_FALSE(Focused(title));
  Key(KeyCode::Character, false, false, "North");
  Key(KeyCode::Tab, true);  // back to the date
  ui.Frame();
  EXPECT_TRUE(Focused(std::string(kBrowser) + "/Info1/Input"));
  EXPECT_EQ(TextAt(site), "North");
  Key(KeyCode::Escape);
  EXPECT_EQ(Keyboard().active(), nullptr);
  Key(KeyCode::Tab, true);  // from the field last left, backwards
  EXPECT_TRUE(Focused(title));
}

TEST_F(KeyConventionsTest, EscapeClosesThePicturePreview) {
  screen.height = 2000;  // a portrait tablet: the files show below the report's head
  Start();
  ChooseUnit(true);
  std::ofstream(Data("Shot.png")) << "";
  Press("Canvas/MainMenu/Programs/Documentation");
  ui.Wait(1);
  Press(std::string(kBrowser) + "/File1/ViewButton");
  ui.Wait(0.5);
  const std::string close = "Overlay/PictureViewer/CloseButton";
  ASSERT_TRUE(Visible(close)) << ui.Dump();
  Key(KeyCode::Escape);
  ui.Wait(0.3);
  EXPECT_FALSE(Visible(close));
  EXPECT_TRUE(Visible(std::string(kBrowser) + "/File1"));
}

}  // namespace
}  // namespace tx::testing
