#include "ui/ui_fixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQuery.h"

namespace tx::testing {
namespace {

TEST_F(UiTest, DumpListsWhatIsVisibleInDrawOrder) {
  CreateText(*canvas, "Title", At(0, 600, 400, 50), "<b>Max</b>: 0.12");
  Button* save = CreateButton(*canvas, "Save", At(0, 500, 200, 72), "Save");
  save->SetInteractable(false);
  CreateToggle(*canvas, "Auto", At(0, 400, 200, 56), "Auto save", true);
  CreateInputField(*canvas, "Name", At(0, 300, 300, 72), "Name")->SetText("Pump \"4\"");
  CreateImage(*canvas, "Faded", At(0, 0, 10, 10), Color::White().WithAlpha(0));
  CreateImage(*canvas, "Offscreen", At(2000, 0, 10, 10), Color::White());
  CreateText(*canvas, "Hidden", At(0, 0, 10, 10), "x")->sceneObject().SetActive(false);
  Frame();
  // Faded has alpha 0, Offscreen starts at x = 2000 on a canvas 1280 wide and Hidden is inactive,
  // so none of them is listed. Tags are stripped, quotes in the text are escaped, and the last
  // column is - for the disabled Save button as it is for labels and images.
  EXPECT_EQ(DumpVisibleUi(engine),
            "Canvas/Title\ttext\t\"Max: 0.12\"\t-\n"
            "Canvas/Save\tbutton\t\"Save\"\t-\n"
            "Canvas/Save/Label\ttext\t\"Save\"\t-\n"
            "Canvas/Auto\ttoggle:on\t\"Auto save\"\tinteractable\n"
            "Canvas/Auto/Checkbox\timage\t\"\"\t-\n"
            "Canvas/Auto/Checkbox/Checkmark\timage\t\"\"\t-\n"
            "Canvas/Auto/Label\ttext\t\"Auto save\"\t-\n"
            "Canvas/Name\tinput\t\"Pump \\\"4\\\"\"\tinteractable\n"
            "Canvas/Name/Text\ttext\t\"Pump \\\"4\\\"\"\t-\n");
}

TEST_F(UiTest, VisibleRectIsClippedByMasksAndTheScreen) {
  ScrollRect* view = CreateScrollView(*canvas, "View", At(100, 100, 200, 100));
  SceneObject* row = CreateUiObject(*view->content(), "Row", {{0.5f, 1}, {}, {0, 150}});
  row->AddComponent<Image>();
  Frame();
  const auto visible = VisibleRect(*row);
  ASSERT_TRUE(visible);
  EXPECT_EQ(*visible, (Rect{100, 100, 200, 100}));  // 150 tall, the lower 50 clipped
  SceneObject* edge = CreateUiObject(*canvas, "Edge", At(1200, 700, 200, 100));
  // The screen ends at 1280 x 720, which leaves 1280 - 1200 = 80 by 720 - 700 = 20 of the object.
  EXPECT_EQ(*VisibleRect(*edge), (Rect{1200, 700, 80, 20}));
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_FALSE(VisibleRect(*edge));
}

TEST_F(UiTest, DriverPressesOnlyWhatAFingerCouldPress) {
  int clicks = 0;
  Button* b = CreateButton(*canvas, "Go", At(100, 100, 200, 72), "Go");
  b->onClick.Add([&] { ++clicks; });
  CreateText(*canvas, "Label", At(400, 100, 200, 72), "not a control");
  Frame();
  struct Case {
    const char* path;
    const char* why;
  };
  const Case failures[] = {
      {"Canvas/Nope", "no active object Canvas/Nope"},
      {"Canvas/Label", "Canvas/Label is not interactable"},
  };
  for (const Case& c : failures) {
    const UiResult r = driver.Press(c.path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.why);
  }
  EXPECT_TRUE(driver.Press("Canvas/Go"));
  EXPECT_EQ(clicks, 1);

  // Created later, so it lies above the button; being half transparent does not let a press
  // through.
  Image* cover = CreateImage(*canvas, "Popup", At(0, 0, 1280, 720), Color::Black().WithAlpha(0.5f));
  UiResult covered = driver.Press("Canvas/Go");
  EXPECT_EQ(covered.message, "Canvas/Go is covered by Canvas/Popup");
  cover->sceneObject().SetActive(false);
  // The button now spans x from -500 to -300, wholly left of the screen, and with the popup gone
  // that alone stops the press.
  b->transform().SetAnchoredPosition({-500, 100});
  EXPECT_EQ(driver.Press("Canvas/Go").message, "Canvas/Go is not visible");
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DriverTypesIntoTheOpenKeyboardOnly) {
  EXPECT_EQ(driver.Type("x").message, "no keyboard is open");
  EXPECT_EQ(driver.Cancel().message, "no keyboard is open");
  InputField* field = CreateInputField(*canvas, "Name", At(100, 100, 300, 72), "Name");
  field->SetText("Unknown");
  Frame();
  ASSERT_TRUE(driver.Press("Canvas/Name"));
  EXPECT_TRUE(driver.Type("Motor 2"));
  EXPECT_EQ(*driver.TextAt("Canvas/Name"), "Motor 2");
  // Cancel needs an open keyboard just as Type does, so the field is pressed again; the text then
  // stays as last typed.
  ASSERT_TRUE(driver.Press("Canvas/Name"));
  EXPECT_TRUE(driver.Cancel());
  EXPECT_EQ(*driver.TextAt("Canvas/Name"), "Motor 2");
  EXPECT_FALSE(driver.TextAt("Canvas/Missing"));
}

TEST_F(UiTest, DumpListsTheKeyboardPanelWhileItShows) {
  InputField* field = CreateInputField(*canvas, "Name", At(100, 600, 300, 72), "Name");
  field->SetText("Pump");
  Frame();
  EXPECT_EQ(DumpVisibleUi(engine).find("Keyboard"), std::string::npos);
  ASSERT_TRUE(driver.Press("Canvas/Name"));
  const std::string dump = DumpVisibleUi(engine, true);
  for (const char* line : {"\nKeyboard\timage\t\"\"\t-\t", "\nKeyboard/Field\tinput\t\"Pump\"\tinteractable\t",
                           "\nKeyboard/CancelButton\tbutton\t\"Cancel\"\tinteractable\t",
                           "\nKeyboard/DoneButton\tbutton\t\"Done\"\tinteractable\t"})
    EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
  // Each key of the grid by its own path, with its rectangle.
  for (const char* key : {"Keyboard/Keys/a\t", "Keyboard/Keys/7\t", "Keyboard/Keys/Shift\t", "Keyboard/Keys/Space\t"})
    EXPECT_NE(dump.find(std::string("\n") + key), std::string::npos) << key;
  ASSERT_TRUE(driver.Cancel());
  Frame();
  EXPECT_EQ(DumpVisibleUi(engine).find("Keyboard"), std::string::npos);
}

// A button's text comes from its label, without tags; a plain object does not borrow the text of a
// child, so its answer is empty.
TEST_F(UiTest, TextOfControlsAndLabels) {
  Button* b = CreateButton(*canvas, "B", At(0, 0, 100, 50), "<i>Save</i>");
  SceneObject* plain = CreateUiObject(*canvas, "Plain", At(0, 0, 10, 10));
  CreateText(*plain, "Inner", At(0, 0, 10, 10), "not mine");
  EXPECT_EQ(TextOf(b->sceneObject()), "Save");
  EXPECT_EQ(TextOf(*plain), "");
}

}  // namespace
}  // namespace tx::testing
