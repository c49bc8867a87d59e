/*
 * Drives buttons, toggles and text fields through simulated taps and an on-screen keyboard, and
 * checks the events they send and the state they show. The base fixture supplies the canvas, the
 * touches and the keyboard; a test places controls, runs a frame, then taps in canvas units
 * converted to pixels. Handlers only record what they hear, so the tests can compare counts,
 * values and order. For text fields, keyboard edits reach the field when a frame runs or when the
 * edit is ended.
 */
#include "ui/ui_fixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace tx::testing {
namespace {

class ControlsTest : public UiTest {
 protected:
  // The counter is captured by pointer, so it has to outlive the last click on the button. The
  // name doubles as the label.
  Button* AddButton(const std::string& name, UiPlace place, int* clicks) {
    Button* b = CreateButton(*canvas, name, place, name);
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(ControlsTest, TapClicksTheTopmostControl) {
  int below = 0, above = 0;
  AddButton("Below", At(100, 100, 200, 100), &below);
  AddButton("Above", At(150, 100, 200, 100), &above);  // drawn later: on top where they overlap
  Frame();
  // Below spans x 100 to 300 and Above 150 to 350. The taps at 120, 200 and 330 hit Below alone,
  // both, and Above alone; the shared spot counts for Above only, which gives 1 and 2.
  Tap(Px({120, 150}));
  Tap(Px({200, 150}));
  Tap(Px({330, 150}));
  Tap(Px({600, 150}));  // nothing there
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 2);
}

TEST_F(ControlsTest, ClickNeedsReleaseOverTheSameInteractableControl) {
  int clicks = 0;
  Button* b = AddButton("B", At(100, 100, 200, 100), &clicks);
  Frame();
  // Press and release are sent separately here, with a frame after each, so that the held state
  // and its tint can be seen in between.
  touches().Press(1, Px({150, 150}));
  Frame();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->targetGraphic()->tint(), b->colors().pressed);
  touches().Release(1, Px({500, 500}));  // lifted elsewhere
  Frame();
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicks, 0);

  b->SetInteractable(false);
  // The tint follows at once, without a frame in between.
  EXPECT_EQ(b->targetGraphic()->tint(), b->colors().disabled);
  Tap(Px({150, 150}));
  EXPECT_EQ(clicks, 0);
  b->Click();  // code obeys the same rule
  EXPECT_EQ(clicks, 0);

  b->SetInteractable(true);
  b->sceneObject().SetActive(false);
  Tap(Px({150, 150}));
  EXPECT_EQ(clicks, 0);
  b->sceneObject().SetActive(true);
  Tap(Px({150, 150}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ADisabledControlOrAnImageOnTopBlocksTheOneBelow) {
  int below = 0, above = 0;
  AddButton("Below", At(100, 100, 200, 100), &below);
  Button* cover = AddButton("Cover", At(100, 100, 200, 100), &above);
  // A control that is not interactable still takes the tap. It ignores it itself but does not pass
  // it on to what lies underneath.
  cover->SetInteractable(false);
  Frame();
  Tap(Px({150, 150}));
  EXPECT_EQ(below, 0);

  // With the cover gone, the half-transparent image is the only thing left on top, so it alone
  // must account for the blocked tap. Once it is no raycast target, the same tap reaches the
  // button.
  cover->sceneObject().SetActive(false);
  Image* dimmer = CreateImage(*canvas, "Dimmer", At(0, 0, 1280, 720), Color::Black().WithAlpha(0.5f));
  Tap(Px({150, 150}));
  EXPECT_EQ(below, 0);
  dimmer->SetRaycastTarget(false);
  Tap(Px({150, 150}));
  EXPECT_EQ(below, 1);
}

TEST_F(ControlsTest, TapsWorkOnAScaledScreen) {
  // Twice the 1280 x 720 size gives a scale of 2. The taps below are raw pixels, not passed
  // through Px, so that the conversion to units is what gets tested.
  screen.width = 2560;
  screen.height = 1440;
  int clicks = 0;
  AddButton("B", At(100, 100, 200, 100), &clicks);
  Frame();
  Tap({250, 250});  // (125, 125) units: on the button
  EXPECT_EQ(clicks, 1);
  Tap({250, 150});  // (125, 75) units: below it, though on it in unscaled pixels
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ToggleFlipsAndGroupsAreExclusive) {
  Toggle* a = CreateToggle(*canvas, "A", At(0, 0, 200, 56), "A", true);
  Toggle* b = CreateToggle(*canvas, "B", At(0, 100, 200, 56), "B", false);
  std::vector<std::string> seen;
  a->onValueChanged.Add([&](bool on) { seen.push_back(std::string("a") + (on ? "1" : "0")); });
  b->onValueChanged.Add([&](bool on) { seen.push_back(std::string("b") + (on ? "1" : "0")); });
  Frame();
  EXPECT_TRUE(a->graphic()->enabled());
  Tap(Px({100, 28}));
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(a->graphic()->enabled());
  Tap(Px({100, 28}));
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1"}));

  // When the toggles join, a is on and b is off, which already suits an exclusive group. The tap
  // on b then reports a going off before b coming on, an order that handlers may rely on.
  auto* group = canvas->AddComponent<ToggleGroup>();
  a->SetGroup(group);
  b->SetGroup(group);
  seen.clear();
  Tap(Px({100, 128}));  // b on: a goes off
  EXPECT_EQ(seen, (std::vector<std::string>{"a0", "b1"}));
  Tap(Px({100, 128}));  // the one that is on stays on
  EXPECT_TRUE(b->isOn());
  group->SetAllowSwitchOff(true);
  Tap(Px({100, 128}));
  EXPECT_FALSE(group->AnyTogglesOn());

  seen.clear();
  // Skipping the notification leaves out only the handlers: the check mark and the group's list of
  // active toggles still follow the new value.
  b->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(b->graphic()->enabled());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
}

class InputFieldTest : public UiTest {
 protected:
  // The handlers note every change and every end of an edit in order, and the closing frame lets
  // the new field settle before a test taps it.
  InputFieldTest() {
    field = CreateInputField(*canvas, "Name", At(100, 100, 400, 72), "Type a name");
    field->onValueChanged.Add([this](std::string t) { changed.push_back(t); });
    field->onEndEdit.Add([this](std::string t) { ended.push_back(t); });
    Frame();
  }
  void Open() {
    // This is the middle of the field: 100 + 400 / 2 across and 100 + 72 / 2 up.
    Tap(Px({300, 136}));
    ASSERT_NE(keyboard().active(), nullptr);
  }
  InputField* field;
  std::vector<std::string> changed, ended;
};

TEST_F(InputFieldTest, TypingShowsLiveAndDoneKeepsTheText) {
  field->SetTextWithoutNotify("Pump");
  EXPECT_TRUE(changed.empty());
  Open();
  EXPECT_TRUE(field->isFocused());
  // The session starts from the field's text with all of it selected. The caret therefore has to
  // go to the end first, or inserting " 4" would replace "Pump" instead of extending it.
  EXPECT_EQ(keyboard().active()->text(), "Pump");
  (void)keyboard().MoveCaret(CaretMove::End);
  (void)keyboard().Insert(" 4");
  Frame();
  EXPECT_EQ(field->text(), "Pump 4");
  EXPECT_EQ(field->textComponent()->text(), "Pump 4");
  (void)keyboard().Submit();
  Frame();
  EXPECT_FALSE(field->isFocused());
  // The live update has already reported the text, so finishing the edit sends no second change
  // for the same value.
  EXPECT_EQ(changed, std::vector<std::string>{"Pump 4"});
  EXPECT_EQ(ended, std::vector<std::string>{"Pump 4"});
}

TEST_F(InputFieldTest, CancelRestoresAndLostFocusKeeps) {
  field->SetText("old");
  changed.clear();
  Open();
  (void)keyboard().SetText("new");
  Frame();
  (void)keyboard().Cancel();
  Frame();
  EXPECT_EQ(field->text(), "old");
  // The field had already shown "new" live, so going back to "old" counts as another change. The
  // end of the edit then reports the restored text, not the typed one.
  EXPECT_EQ(changed, (std::vector<std::string>{"new", "old"}));
  EXPECT_EQ(ended, std::vector<std::string>{"old"});

  Open();
  (void)keyboard().SetText("kept");
  Frame();
  Tap(Px({900, 600}));  // a tap elsewhere takes the focus away
  EXPECT_EQ(field->text(), "kept");
  EXPECT_EQ(ended, (std::vector<std::string>{"old", "kept"}));
  EXPECT_EQ(keyboard().active(), nullptr);
}

TEST_F(InputFieldTest, PlaceholderShowsWhileEmpty) {
  // The placeholder depends on both the text and the focus, and it must follow the silent setter
  // as well as the notifying one.
  EXPECT_TRUE(field->placeholder()->enabled());
  field->SetText("x");
  EXPECT_FALSE(field->placeholder()->enabled());
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(field->placeholder()->enabled());
  Open();  // the caret takes its place while editing
  EXPECT_FALSE(field->placeholder()->enabled());
  (void)keyboard().Cancel();
  Frame();
  EXPECT_TRUE(field->placeholder()->enabled());
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTheText) {
  struct Case {
    ContentType type;
    int limit;
    std::string typed, kept;
  };
  // A limit of 0 means no limit. Whole numbers drop the letter, the point and any minus that is
  // not first; decimals keep the first point only, so "-1.5.2x" becomes "-1.52". The limit counts
  // characters, not bytes: "Läg" is three characters but four bytes in UTF-8.
  const Case cases[] = {
      {ContentType::IntegerNumber, 0, "-12a3.5", "-1235"},
      {ContentType::IntegerNumber, 0, "4-2", "42"},
      {ContentType::DecimalNumber, 0, "-1.5.2x", "-1.52"},
      {ContentType::Standard, 3, "Läget", "Läg"},
      {ContentType::Standard, 0, "<b>x</b>", "<b>x</b>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetContentType(c.type);
    field->SetCharacterLimit(c.limit);
    field->SetText(c.typed);
    EXPECT_EQ(field->text(), c.kept);
  }
  EXPECT_FALSE(field->textComponent()->richText());  // typed markup is shown as typed
}

TEST_F(InputFieldTest, DisablingWhileEditingEndsTheEdit) {
  Open();
  // Ending the edit must not wait for a frame: focus, keyboard and end event are checked straight
  // after the call.
  field->SetEnabled(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(keyboard().active(), nullptr);
  EXPECT_EQ(ended.size(), 1u);
  // On a device without this keyboard, a tap on the enabled field must not leave it focused with
  // nothing to type on.
  keyboard().SetSupported(false);
  field->SetEnabled(true);
  Tap(Px({300, 136}));
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, AChangeHandlerThatEndsTheEditEndsItOnce) {
  // A handler may stop the editing itself, typed live or with the keyboard already done.
  field->onValueChanged.Add([this](std::string t) {
    // This runs inside the field's own change notification, so the call re-enters the field while
    // it is still handling the text. The end event must still come once.
    if (t.size() >= 3) field->DeactivateInputField();
  });
  Open();
  (void)keyboard().Insert("abc");
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});

  field->SetTextWithoutNotify("");
  ended.clear();
  Open();
  (void)keyboard().SetText("xyz");
  (void)keyboard().Submit();
  // No frame has run since the typing, so this call has to fetch "xyz" from the session itself.
  // Doing so fires the change handler, which calls it again from within, and still only one end
  // may be reported.
  field->DeactivateInputField();  // before the field has seen the typed text
  EXPECT_EQ(field->text(), "xyz");
  EXPECT_EQ(ended, std::vector<std::string>{"xyz"});
}

TEST_F(InputFieldTest, KeyboardPanelButtonsFinishTheEdit) {
  Open();
  (void)keyboard().SetText("by tap");
  Frame();
  // The panel's done button sits at the bottom right corner.
  Tap(Px({1280 - 40, 40}));
  EXPECT_EQ(field->text(), "by tap");
  ASSERT_EQ(ended.size(), 1u);
  Open();
  (void)keyboard().SetText("dropped");
  Frame();
  // The cancel button is 184 units left of the done spot, at x 1056. It brings back the text this
  // second edit opened with, which is the result of the first.
  Tap(Px({1280 - 40 - 184, 40}));  // cancel
  EXPECT_EQ(field->text(), "by tap");
}

}  // namespace
}  // namespace tx::testing
