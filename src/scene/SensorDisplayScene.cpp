/*
 * Builds the sensor display in two variants from one template: a live panel with value boxes and a
 * list panel with the stored measurements. BuildDisplay creates the state below scene.states and
 * the panels on the canvas, then connects the buttons to the state, the list and the controller.
 * Boxes, value rows, selectors and list rows are not built at that point: the state and the list
 * receive the builder functions at the end and create them when needed. ValueBoxesLayout then fits
 * the live boxes to the panel, with sizes that must agree with those builders. Titles and rows of
 * the list share one column table per kind.
 */
#include "scene/SensorDisplayScene.h"

#include <algorithm>
#include <string>

#include "frame/AppView.h"
#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "lists/MeasurementsList.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "programs/SensorDisplay.h"
#include "scene/MainScene.h"
#include "scene/SensorDisplaySceneUi.h"

namespace tx {
namespace {

const Color kInk = Color::FromRgb(kInkRgb);
const Color kAccent = Color::FromRgb(kAccentRgb);
const Color kMuted = Color::FromRgb(look::kMuted);
constexpr float kMargin = 24;
constexpr float kGap = 16;
constexpr float kListRowHeight = 64;
// The list's message line sits between the table and the footer, where the keyboard that
// asks for a name leaves it in sight.
constexpr float kMessageHeight = 48;

// Lays the value boxes out: side by side, equally wide, top-aligned, and their value rows
// as tall and their numbers as large as the panel allows, so that live values read from
// arm's length.
class ValueBoxesLayout : public Component {
 public:
  // These sums repeat sizes set in the builders below and have to change with them. The 92 units
  // here are the padding of 16 and 20, the SensorName line of 48 and one spacing of 8 from
  // BuildSensorValuesBox.
  static constexpr float kBoxChrome = 16 + 20 + 48 + 8;  // padding, caption, spacing
  // The height of the object made by BuildDisplaySelection, plus one spacing.
  static constexpr float kSelectorHeight = 72 + 8;
  static constexpr float kMaxRowHeight = 200;
  // What a box's width loses before the number begins: 136 inside the row, as set in
  // BuildSensorValueRow, and the box's padding of 24 on both sides.
  static constexpr float kLabelWidth = 112 + 48 + 24;     // caption column, padding, margin
  static constexpr float kDigitWidth = 0.62f;             // of a bold digit, in font sizes

 protected:
  // Collects the boxes afresh on each update, so that added, removed, shown or hidden boxes and a
  // resized panel need no notice to this class.
  void Update() override {
    std::vector<SceneObject*> boxes;
    // Hidden boxes are left out, so they take no width and leave no hole.
    for (const auto& child : sceneObject().children())
      if (child->activeSelf()) boxes.push_back(child.get());
    // Without boxes the count minus one below would wrap around, as it is unsigned, and the
    // division would be by zero.
    if (boxes.empty()) return;
    const Vector2 size = transform().size();
    // The gaps come off first: in a panel 1232 wide two boxes get 608 each, and the second begins
    // at 624.
    const float each = (size.x - kGap * static_cast<float>(boxes.size() - 1)) / static_cast<float>(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      RectLayout& r = boxes[i]->transform().rect();
      // Anchor and pivot are the top left corner, so the position is a plain distance from the
      // panel's corner, whatever size the box had before.
      r.anchorMin = r.anchorMax = {0, 1};
      r.pivot = {0, 1};
      r.anchoredPosition = {static_cast<float>(i) * (each + kGap), 0};
      // Just the width is set here. The box's height follows from its rows through its
      // VerticalLayoutGroup, which is why FitRows sizes the rows and not the box.
      r.sizeDelta.x = each;
      FitRows(*boxes[i], each, size.y);
    }
  }

 private:
  // Shares the panel's height among the rows, then picks the largest number size that fits both
  // the row's height and the box's width.
  static void FitRows(SceneObject& box, float width, float height) {
    const std::vector<ZelmoSensorValue*> rows = box.GetComponentsInChildren<ZelmoSensorValue>();
    if (rows.empty()) return;
    const bool selector = box.GetComponentInChildren<DisplaySelection>() != nullptr;
    const float n = static_cast<float>(rows.size());
    // The rows are 8 apart, which makes one gap fewer than rows. Three rows without a selector in
    // a height of 600 leave 600 - 92 - 16 = 492, so each row gets 164.
    const float free = height - kBoxChrome - (selector ? kSelectorHeight : 0) - 8 * (n - 1);
    // The lower limit is the height of the row's caption, and it holds even if the rows then need
    // more than the panel offers. The upper limit keeps a single row from filling the whole panel.
    const float rowHeight = std::clamp(free / n, 96.0f, kMaxRowHeight);
    for (ZelmoSensorValue* row : rows) {
      row->transform().rect().sizeDelta.y = rowHeight;
      // A row without a number text still gets its height.
      if (!row->Value) continue;
      // Short texts count as seven characters, so that the size does not jump while a reading
      // gains or loses a digit.
      const float characters = std::max(7.0f, static_cast<float>(row->Value->text().size()));
      // In a box 608 wide, seven characters allow (608 - 184) / (7 * 0.62), about 97.7. A row of
      // 164 would allow 118, so the width decides here.
      const float byWidth = (width - kLabelWidth) / (characters * kDigitWidth);
      row->Value->SetFontSize(std::clamp(std::min(rowHeight * 0.72f, byWidth), 56.0f, 144.0f));
    }
  }
};

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

// A full-screen panel on the page colour, hidden until its view shows it, drawn below the
// settings button.
SceneObject* CreatePanel(const MainScene& scene, std::string name) {
  Image* page = CreateImage(*scene.canvas, std::move(name), {}, Color::FromRgb(look::kPage));
  SceneObject& panel = page->sceneObject();
  StretchInParent(panel);
  // Each new panel takes the button's current index and pushes the button one further. After
  // several panels the button therefore still lies above them all, with the latest panel directly
  // under it.
  if (scene.settingsButton && scene.settingsButton->parent() == scene.canvas)
    panel.SetSiblingIndex(scene.settingsButton->siblingIndex());
  panel.SetActive(false);
  return &panel;
}

// The bar along the top with the screen's title, a unit caption and a back button.
Button* CreateHeader(SceneObject& panel, const std::string& title, Text*& unitLabel, const std::string& backCaption) {
  Image* bar = CreateBar(panel, "Header", true, look::kBarHeight, Color::White());
  SceneObject& b = bar->sceneObject();
  // The settings button of the main scene sits in the top left corner.
  Label(b, "Title", Left(128, 520, 64), title, 38, TextAnchor::MiddleLeft, true);
  // The label goes back through the reference because the two variants treat it differently: one
  // keeps it in its state, the other hides it.
  unitLabel = Label(b, "Unit", Right(-248, 160, 64), "[mm]", 32, TextAnchor::MiddleRight, false, kMuted);
  return CreateIconButton(b, "BackButton", Right(-kMargin, 200, 72), backCaption, "display/back", false);
}

// Columns of the list: where each title and cell sits, from the left of the table.
struct Column {
  // Fixed units from the row's left edge, so titles and cells line up as long as the title bar and
  // the rows begin at the same x.
  float x, width;
  TextAnchor alignment;
};
// The order is that of the names in BuildMeasurementRow: number, time, type, the two sensors and
// the combined value. BuildListTitles uses the same indexes, so a new column has to be added in
// all three places.
constexpr Column kRegular[] = {{16, 56, TextAnchor::MiddleLeft},    {80, 100, TextAnchor::MiddleLeft},
                               {188, 96, TextAnchor::MiddleLeft},   {296, 260, TextAnchor::MiddleRight},
                               {576, 260, TextAnchor::MiddleRight}, {856, 240, TextAnchor::MiddleRight}};
// An angle ("+179.9") fills an angle column; the gap before it keeps it apart from X.
constexpr Column kTd[] = {{16, 52, TextAnchor::MiddleLeft},    {72, 92, TextAnchor::MiddleLeft},
                          {168, 84, TextAnchor::MiddleLeft},   {256, 140, TextAnchor::MiddleRight},
                          {408, 140, TextAnchor::MiddleRight}, {572, 124, TextAnchor::MiddleRight},
                          {716, 140, TextAnchor::MiddleRight}, {868, 140, TextAnchor::MiddleRight},
                          {1032, 124, TextAnchor::MiddleRight}};

Text* Cell(SceneObject& row, std::string name, const Column& c, float size, bool bold = false) {
  // Anchored at the middle of the left edge, so one column entry serves both a row 64 high and the
  // title bar, which is 88 high. The text starts empty and is filled in later.
  return Label(row, std::move(name), Left(c.x, c.width, kListRowHeight), "", size, c.alignment, bold);
}

SceneObject* CreateListRow(SceneObject* parent, const std::string& name) {
  Image* row = CreateImage(*parent, name, {{0.5f, 1}, {}, {0, kListRowHeight}, {0.5f, 1}}, Color::White());
  CreateImage(row->sceneObject(), "Rule", {{0.5f, 0}, {}, {0, 2}, {0.5f, 0}}, Color::FromRgb(look::kRule))
      ->transform()
      .SetAnchors({0, 0}, {1, 0});
  return &row->sceneObject();
}

void AddDeleteButton(SceneObject& row) {
  // The button covers the last 72 units of the row. The last angle column ends at 1156, so a row
  // needs a width of at least 1228 to keep the two apart.
  CreateIconOnlyButton(row, "DeleteButton", Right(-8, 64, 64), "display/delete", kMuted);
}

// --- the panels

struct LivePanel {
  // Plain pointers for BuildDisplay to wire; the objects themselves belong to the canvas.
  SceneObject* panel;
  Button *back, *zero, *unzero, *half, *list, *measure;
};

// Builds the live screen and also stores in the state the objects that it shows, hides or fills
// while running. Click handlers are not added here but in BuildDisplay.
LivePanel BuildLivePanel(const MainScene& scene, SensorDisplayBase& state, Text*& unitLabel) {
  LivePanel p{};
  p.panel = CreatePanel(scene, "SensorDisplay");
  p.back = CreateHeader(*p.panel, "Sensor display", unitLabel, "Menu");

  SceneObject* values = CreateUiObject(*p.panel, "Values", {});
  values->transform().Stretch();
  // The same area as a kit content area: 4 above the middle and 264 less than the panel's height,
  // which leaves 24 units to both header and footer.
  values->transform().rect().anchoredPosition = {0, (look::kFooterHeight - look::kBarHeight) / 2};
  values->transform().SetSizeDelta({-2 * kMargin, -(look::kBarHeight + look::kFooterHeight + 2 * kMargin)});
  values->AddComponent<ValueBoxesLayout>();
  // The boxes have to become direct children of this object, as the layout added above looks no
  // deeper.
  state.ValuesPanel = values;

  SceneObject& footer = CreateBar(*p.panel, "Footer", false, look::kFooterHeight, Color::White())->sceneObject();
  const float h = look::kButtonHeight;
  p.zero = CreateButton(footer, "ZeroButton", Left(kMargin, 200, h), "Zero", Color::FromRgb(look::kQuiet));
  // Lies exactly on top of the Zero button. The state gets both objects, as one of them has to be
  // hidden at a time.
  p.unzero = CreateButton(footer, "UnzeroButton", Left(kMargin, 200, h), "Unzero", Color::FromRgb(look::kQuiet));
  p.half = CreateButton(footer, "HalfButton", Left(kMargin + 200 + kGap, 200, h), "Half", Color::FromRgb(look::kQuiet));
  for (Button* b : {p.zero, p.unzero, p.half}) {
    CaptionOf(*b)->SetColor(kInk);
    CaptionOf(*b)->SetFontSize(30);
  }
  p.measure = CreateIconButton(footer, "MeasureButton", Right(-kMargin, 280, h), "Measure", "display/save", true);
  // The Measure button takes 24 to 304 units from the right, so this one ends at 320, one gap
  // further.
  p.list = CreateIconButton(footer, "ListButton", Right(-kMargin - 280 - kGap, 200, h), "List", "display/list", false);

  // Has the same place as the Measure button and is created after it, so it covers the button
  // while it is shown.
  Image* waiting = CreateImage(footer, "WaitSpinner", Right(-kMargin, 280, h), Color::FromRgb(look::kAccentSoft));
  waiting->SetCornerRadius(12);
  CreateSpinner(waiting->sceneObject(), "Spinner", Left(20, 48, 48), kAccent);
  // The spinner covers 20 to 68, so the text begins at 80 and ends 10 before the right edge.
  Label(waiting->sceneObject(), "Label", Left(80, 190, h), "Measuring…", 30, TextAnchor::MiddleLeft, true, kAccent);
  waiting->sceneObject().SetActive(false);

  // The state receives scene objects, which it can show and hide, except for the Half button,
  // which it receives as a Button.
  state.MeasureButton = &p.measure->sceneObject();
  state.ZeroButton = &p.zero->sceneObject();
  state.UnzeroButton = &p.unzero->sceneObject();
  state.HalfButton = p.half;
  state.WaitSpinner = &waiting->sceneObject();
  return p;
}

struct ListPanel {
  SceneObject* panel;
  MeasurementsList* list;
  Button *back, *save, *deleteAll;
  Text* message;
};

// Prepares two sets of titles in one bar: one line for plain sensors and two lines for TD units.
// The plain set starts visible and the TD set hidden. The list gets a pointer to each part it has
// to switch or fill.
void BuildListTitles(SceneObject& table, MeasurementsList& list) {
  Image* titles = CreateImage(table, "Titles", TopLeft(0, 0, 0, 88), Color::FromRgb(look::kQuiet));
  titles->transform().SetAnchors({0, 1}, {1, 1});
  SceneObject& t = titles->sceneObject();
  const float size = 26;

  // Stretched over the bar, so that its columns count from the same left edge as those placed in
  // the bar itself.
  SceneObject* regular = CreateUiObject(t, "ValueTypeRegular", {});
  regular->transform().Stretch();
  const char* fixed[] = {"#", "Time", "Type"};
  // The three fixed titles use one string both as object name and as text.
  for (int i = 0; i < 3; ++i) Cell(*regular, fixed[i], kRegular[i], size, true)->SetText(fixed[i]);
  list.ValueTypeRegular = regular;
  // The sensor titles are children of the bar and not of ValueTypeRegular, so hiding that group
  // does not hide them; the list has to switch them one by one.
  list.Sensor1Name = Cell(t, "Sensor1Name", kRegular[3], size, true);
  list.Sensor2Name = Cell(t, "Sensor2Name", kRegular[4], size, true);
  list.PPHeader = Cell(t, "PPHeader", kRegular[5], size, true);

  SceneObject* td = CreateUiObject(t, "ValueTypeTD", {});
  td->transform().Stretch();
  for (int i = 0; i < 3; ++i) Cell(*td, fixed[i], kTd[i], size, true)->SetText(fixed[i]);
  td->SetActive(false);
  list.ValueTypeTD = td;
  // The upper line carries a unit's name, from 6 to 42 below the bar's top. The lower line covers
  // 46 to 82, so the two do not touch in a bar 88 high.
  const auto upper = [&](const char* name, float x, float width) {
    Text* text = Label(t, name, {{0, 1}, {x, -6}, {width, 36}, {0, 1}}, "", size, TextAnchor::MiddleCenter, true);
    text->sceneObject().SetActive(false);
    return text;
  };
  const auto lower = [&](const char* name, const Column& c, const char* text) {
    Text* label = Label(t, name, {{0, 0}, {c.x, 6}, {c.width, 36}, {0, 0}}, text, size, c.alignment, true, kMuted);
    label->sceneObject().SetActive(false);
    return label;
  };
  // The name is centred over its unit's three columns, from the left of Y to the right of R: 256
  // to 696, a width of 440. The second unit spans 716 to 1156.
  list.Sensor1TDName = upper("Sensor1TDName", kTd[3].x, kTd[5].x + kTd[5].width - kTd[3].x);
  list.Sensor2TDName = upper("Sensor2TDName", kTd[6].x, kTd[8].x + kTd[8].width - kTd[6].x);
  list.Sensor1Y = lower("Sensor1Y", kTd[3], "Y");
  list.Sensor1X = lower("Sensor1X", kTd[4], "X");
  list.Sensor1NameAngle = lower("Sensor1NameAngle", kTd[5], "R [°]");
  list.Sensor2Y = lower("Sensor2Y", kTd[6], "Y");
  list.Sensor2X = lower("Sensor2X", kTd[7], "X");
  list.Sensor2NameAngle = lower("Sensor2NameAngle", kTd[8], "R [°]");
}

// Builds the list screen around a MeasurementsList, which sits on the panel itself and is given
// its controller, row builders, titles, content object and keyboard here.
ListPanel BuildListPanel(const MainScene& scene, Text*& unitLabel) {
  ListPanel p{};
  p.panel = CreatePanel(scene, "SensorDisplayList");
  p.back = CreateHeader(*p.panel, "Measurements", unitLabel, "Live");
  p.list = p.panel->AddComponent<MeasurementsList>();
  p.list->_stateController = scene.controller;
  // Both row builders are handed over, so that the list can create rows for plain sensors or for
  // TD units.
  p.list->MeasurementRowTemplate = BuildMeasurementRow;
  p.list->MeasurementRowTDTemplate = BuildMeasurementTdRow;

  Image* table = CreateImage(*p.panel, "Table", {}, Color::White());
  table->SetCornerRadius(12);
  StretchInParent(table->sceneObject());
  // The table has to leave room for the message line as well as the footer: 160 below and 104
  // above. In a panel 1080 high it reaches from 184 above the bottom to 128 below the top.
  const float below = look::kFooterHeight + kMessageHeight;
  table->transform().rect().anchoredPosition = {0, (below - look::kBarHeight) / 2};
  table->transform().SetSizeDelta({-2 * kMargin, -(look::kBarHeight + below + 2 * kMargin)});
  BuildListTitles(table->sceneObject(), *p.list);
  // The rows begin 88 below the table's top, right under the title bar. The spread anchors and the
  // height offset of -88 make them end at the table's bottom edge, so the number 88 has to match
  // the bar's height in three places.
  ScrollRect* rows = CreateScrollView(table->sceneObject(), "Rows", TopLeft(0, -88, 0, 0));
  rows->transform().SetAnchors({0, 0}, {1, 1});
  rows->transform().SetSizeDelta({0, -88});
  static_cast<Image*>(rows->sceneObject().GetComponent<Image>())->SetColor(Color::White());
  // Rows belong below the scrolling content and not below the scroll view, or they would not move
  // with it.
  p.list->scrollviewContent = rows->content();

  SceneObject& footer = CreateBar(*p.panel, "Footer", false, look::kFooterHeight, Color::White())->sceneObject();
  p.deleteAll = CreateIconButton(footer, "DeleteAllButton", Left(kMargin, 240, look::kButtonHeight), "Delete all",
                                 "display/delete", false);
  p.save = CreateIconButton(footer, "SaveButton", Right(-kMargin, 240, look::kButtonHeight), "Save", "display/save", true);
  // The line reaches from 12 to 60 above the footer. The table begins 72 above it, so 12 units
  // stay free between them.
  p.message = Label(footer, "Message", {{0.5f, 1}, {0, kMargin / 2}, {0, kMessageHeight}, {0.5f, 0}}, "", 28,
                    TextAnchor::MiddleCenter, true, kAccent);
  p.message->transform().SetAnchors({0, 1}, {1, 1});
  p.message->transform().SetSizeDelta({-2 * kMargin, kMessageHeight});

  // The keyboard that asks for the list's name; it opens when the list enables it.
  SceneObject* keyboard = p.panel->CreateChild("NameKeyboard");
  auto* controllerOfKeyboard = keyboard->AddComponent<NativeKeyboardController>();
  controllerOfKeyboard->SetEnabled(false);
  p.list->keyboard = controllerOfKeyboard;
  return p;
}

AppView* AddScreenView(SceneObject& state, const char* name, SceneObject* panel) {
  auto* view = state.CreateChild(name)->AddComponent<AppView>();
  view->GUIPanel = panel;
  return view;
}

// Builds a whole display for a state class, which has to be SensorDisplayBase or derive from it,
// as BuildLivePanel takes it by that type. The unit labels are returned by reference, because what
// happens to them is up to the caller.
template <class State>
State* BuildDisplay(MainScene& scene, const char* name, Text*& unitLabel, Text*& listUnitLabel) {
  SceneObject* stateObject = scene.states->CreateChild(name);
  auto* state = stateObject->AddComponent<State>();
  state->SettingsButton = scene.settingsButton;
  state->SensorValuesBoxTemplate = BuildSensorValuesBox;
  state->SensorValuesTemplate = BuildSensorValueRow;
  state->DisplaySelectionTemplate = BuildDisplaySelection;

  // The panels come before the views and the handlers below, which need their objects.
  const LivePanel live = BuildLivePanel(scene, *state, unitLabel);
  const ListPanel list = BuildListPanel(scene, listUnitLabel);
  state->list = list.list;

  // Each view is preceded by its transition, in the order way in, live, way to list, list. Keep
  // this order when adding a phase, and keep each transition directly before its view.
  stateObject->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "Live", live.panel);
  stateObject->CreateChild("WayToList")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "List", list.panel);

  StateController* controller = scene.controller;
  // Each handler is added together with the object it captures, as the second argument; the two
  // have to stay the same object.
  live.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);
  live.zero->onClick.Add([state] { state->zero(); }, state);
  live.unzero->onClick.Add([state] { state->unzero(); }, state);
  live.half->onClick.Add([state] { state->Half(); }, state);
  live.measure->onClick.Add(state, &State::OnMeasureButtonClicked);
  live.list->onClick.Add(state, &State::OnListButtonClicked);
  // The list's back button calls the same method as the List button of the live panel, so
  // OnListButtonClicked has to serve both directions.
  list.back->onClick.Add(state, &State::OnListButtonClicked);
  MeasurementsList* measurements = list.list;
  list.save->onClick.Add(measurements, &MeasurementsList::OnSaveButtonClicked);
  list.deleteAll->onClick.Add(measurements, &MeasurementsList::OnDeleteAllButtonClicked);
  // The local structs end with this function, so the handlers below capture this pointer and not
  // the struct.
  Text* message = list.message;
  // Shared by both failure events, so a refused name and a failed save look alike. The colour is
  // set each time because a successful save before it may have left the line in the ink colour.
  const auto warn = [message](const std::string& why) {
    message->SetColor(kAccent);
    message->SetText(why);
  };
  measurements->OnFileNameRefused.Add(warn, message);
  measurements->OnListSaveFailed.Add(warn, message);
  measurements->OnListSaved.Add(
      [message](const std::string& name) {
        message->SetColor(kInk);
        message->SetText("Saved as \u201C" + name + "\u201D");
      },
      message);
  return state;
}

}  // namespace

// ---------------------------------------------------------------- templates

SceneObject* BuildSensorValuesBox(Engine& engine, SceneObject* parent) {
  // The name carries the next number among the visible boxes: with two active children the new one
  // is Sensor3. Hidden children do not count.
  int count = 1;
  for (const auto& child : parent->children()) count += child->activeSelf() ? 1 : 0;
  // The width is a start value, replaced at the next update of ValueBoxesLayout; the height of 0
  // grows with the content.
  Image* card = CreateImage(*parent, "Sensor" + std::to_string(count), TopLeft(0, 0, 560, 0), Color::White());
  card->SetCornerRadius(16);
  SceneObject& box = card->sceneObject();
  auto* layout = box.AddComponent<VerticalLayoutGroup>();
  // The padding of 16 and 20, the spacing and the caption's 48 units are part of kBoxChrome;
  // change them together.
  layout->SetPadding({kMargin, kMargin, 16, 20});
  layout->SetSpacing(8);
  layout->SetFitHeight(true);
  auto* values = box.AddComponent<ZelmoSensorValuesBox>();
  // Created first, so that the vertical layout puts the name above the rows added later.
  values->SensorName = Label(box, "SensorName", TopLeft(0, 0, 0, 48), "", 32, TextAnchor::MiddleLeft, true, kMuted);
  return &box;
}

SceneObject* BuildSensorValueRow(Engine& engine, SceneObject* parent) {
  // The height is a start value that FitRows replaces.
  Image* back = CreateImage(*parent, "Value", TopLeft(0, 0, 0, 124), Color::FromRgb(look::kPage));
  back->SetCornerRadius(12);
  SceneObject& row = back->sceneObject();
  auto* value = row.AddComponent<ZelmoSensorValue>();
  value->Background = back;
  // The first child holds the angle symbol first, then the label.
  SceneObject* caption = CreateUiObject(row, "Caption", Left(16, 96, 96));
  // Symbol and label lie on top of each other in the middle of the caption, so one of them should
  // be visible at a time.
  CreateImage(*caption, "AngleSymbol", {{0.5f, 0.5f}, {}, {64, 64}}, kInk, "display/angle")->SetRaycastTarget(false);
  value->Label = Label(*caption, "Label", {{0.5f, 0.5f}, {}, {96, 96}}, "", 52, TextAnchor::MiddleCenter, true, kMuted);
  // The dashes stand in until a value arrives.
  value->Value = Label(row, "Number", {}, "-----", 88, TextAnchor::MiddleRight, true);
  StretchInParent(value->Value->sceneObject());
  // The number is stretched over the row, then narrowed by 136 and moved right by 56. In a row 560
  // wide it covers 124 to 548, clear of the caption, which ends at 112. FitRows reckons with the
  // same 136.
  value->Value->transform().rect().anchoredPosition.x = 56;
  value->Value->transform().SetSizeDelta({-112 - 24, 0});
  value->Unit = Label(row, "Unit", Right(-16, 80, 40), "", 24, TextAnchor::MiddleRight, false, kMuted);
  return &row;
}

SceneObject* BuildDisplaySelection(Engine& engine, SceneObject* parent) {
  SceneObject* selector = CreateUiObject(*parent, "Selector", TopLeft(0, 0, 0, 72));
  auto* group = selector->AddComponent<ToggleGroup>();
  auto* selection = selector->AddComponent<DisplaySelection>();
  const char* captions[] = {"P|P", "P-P", "P+P"};
  // Each face gets a third of the width less 8, so neighbours are 8 apart and the outer ones stay
  // 4 from the edge.
  for (int i = 0; i < 3; ++i) {
    Image* face = CreateImage(*selector, captions[i], {}, Color::FromRgb(look::kQuiet));
    face->SetCornerRadius(12);
    Transform& t = face->transform();
    t.SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    t.SetSizeDelta({-8, 0});
    // The accent face lies over the quiet one and is the toggle's graphic, so it shows which
    // choice is on. It ignores the pointer, so presses reach the face below.
    Image* on = CreateImage(face->sceneObject(), "On", {}, kAccent);
    on->SetCornerRadius(12);
    on->SetRaycastTarget(false);
    StretchInParent(on->sceneObject());
    // Added after the accent face, so that the caption is drawn above it.
    Text* caption = AddLabel(face->sceneObject(), captions[i], 34);
    caption->SetFontStyle(FontStyle::Bold);
    auto* toggle = face->sceneObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetGraphic(on);
    toggle->SetGroup(group);
    // The first choice starts as on without raising an event, so nothing reacts while the selector
    // is still being built. The caption's colour has to be set by hand for the same reason.
    toggle->SetIsOnWithoutNotify(i == 0);
    caption->SetColor(i == 0 ? Color::White() : kInk);
    // Runs with either value, so a caption turns white when its choice is switched on and back to
    // ink when it is switched off.
    toggle->onValueChanged.Add([caption](bool isOn) { caption->SetColor(isOn ? Color::White() : kInk); }, caption);
    toggle->onValueChanged.Add(selection, &DisplaySelection::OnValueChanged);
  }
  return selector;
}

SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "Row");
  const char* names[] = {"Number", "Time", "Type", "Sensor1", "Sensor2", "Combined"};
  // Names and columns go by the same index. The cells from index 3 on hold measured values and are
  // bold.
  for (int i = 0; i < 6; ++i) Cell(*row, names[i], kRegular[i], 30, i >= 3);
  AddDeleteButton(*row);
  return row;
}

SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "TdRow");
  const char* names[] = {"Number", "Time", "Type", "Sensor1Y", "Sensor1X", "Sensor1R", "Sensor2Y", "Sensor2X", "Sensor2R"};
  // The nine names follow the order of kTd: three fixed columns, then Y, X and R for both units.
  // The text is 28 instead of 30, as nine columns have to share the row.
  for (int i = 0; i < 9; ++i) {
    Text* cell = Cell(*row, names[i], kTd[i], 28, i >= 3);
    // The number and the type are plain labels; the time and the values rich ones.
    cell->SetRichText(i != 0 && i != 2);
  }
  AddDeleteButton(*row);
  return row;
}

// ---------------------------------------------------------------- the states

AppState* BuildSensorDisplayState(MainScene& scene) {
  Text* unit = nullptr;
  Text* listUnit = nullptr;
  SensorDisplay* state = BuildDisplay<SensorDisplay>(scene, "SensorDisplay", unit, listUnit);
  // This variant keeps both captions in its state, one for each panel; the pointers were set by
  // BuildDisplay.
  state->UnitLabel = unit;
  state->ListUnitLabel = listUnit;
  return state;
}

// Uses the same template with the base class as the state. The shared header creates the unit
// captions in any case, so they are hidden here and not left out.
SensorDisplayBase* BuildBasicSensorDisplayState(MainScene& scene) {
  Text* unit = nullptr;
  Text* listUnit = nullptr;
  SensorDisplayBase* state = BuildDisplay<SensorDisplayBase>(scene, "BasicSensorDisplay", unit, listUnit);
  // The basic display shows no unit captions.
  unit->sceneObject().SetActive(false);
  listUnit->sceneObject().SetActive(false);
  return state;
}

}  // namespace tx
