#include "programs/sensor_display/SensorDisplayScene.h"

#include <string>

#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "lists/MeasurementsList.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "programs/sensor_display/SensorDisplay.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/ValueBoxes.h"

namespace tx {
namespace {

using look::kGap;
using look::kMargin;
// The list's message line sits between the table and the footer, where the keyboard that
// asks for a name leaves it in sight.
constexpr float kMessageHeight = 48;

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

// Columns of the list.
constexpr ListColumn kRegular[] = {{16, 56, TextAnchor::MiddleLeft},    {80, 100, TextAnchor::MiddleLeft},
                                   {188, 96, TextAnchor::MiddleLeft},   {296, 260, TextAnchor::MiddleRight},
                                   {576, 260, TextAnchor::MiddleRight}, {856, 240, TextAnchor::MiddleRight}};
// An angle ("+179.9") fills an angle column; the gap before it keeps it apart from X.
constexpr ListColumn kTd[] = {{16, 52, TextAnchor::MiddleLeft},    {72, 92, TextAnchor::MiddleLeft},
                              {168, 84, TextAnchor::MiddleLeft},   {256, 140, TextAnchor::MiddleRight},
                              {408, 140, TextAnchor::MiddleRight}, {572, 124, TextAnchor::MiddleRight},
                              {716, 140, TextAnchor::MiddleRight}, {868, 140, TextAnchor::MiddleRight},
                              {1032, 124, TextAnchor::MiddleRight}};

// --- the panels

struct LivePanel {
  SceneObject* panel;
  Button *back, *zero, *unzero, *half, *list, *measure;
};

LivePanel BuildLivePanel(const MainScene& scene, SensorDisplayBase& state, Text*& unitLabel) {
  LivePanel p{};
  p.panel = CreatePanel(scene, "SensorDisplay");
  const ScreenHeader header = CreateHeader(*p.panel, "Sensor display", "Menu");
  p.back = header.back;
  unitLabel = header.unit;

  SceneObject* values = CreateContentArea(*p.panel, "Values");
  values->AddComponent<ValueBoxesLayout>();
  state.ValuesPanel = values;

  SceneObject& footer = CreateFooter(*p.panel);
  const float h = look::kButtonHeight;
  p.zero = CreateQuietButton(footer, "ZeroButton", Left(kMargin, 200, h), "Zero");
  p.unzero = CreateQuietButton(footer, "UnzeroButton", Left(kMargin, 200, h), "Unzero");
  p.half = CreateQuietButton(footer, "HalfButton", Left(kMargin + 200 + kGap, 200, h), "Half");
  p.measure = CreateIconButton(footer, "MeasureButton", Right(-kMargin, 280, h), "Measure", "display/save", true);
  p.list = CreateIconButton(footer, "ListButton", Right(-kMargin - 280 - kGap, 200, h), "List", "display/list", false);

  Image* waiting = CreateImage(footer, "WaitSpinner", Right(-kMargin, 280, h), Color::FromRgb(look::kAccentSoft));
  waiting->SetCornerRadius(12);
  CreateSpinner(waiting->sceneObject(), "Spinner", Left(20, 48, 48), look::kAccentColor);
  Label(waiting->sceneObject(), "Label", Left(80, 190, h), "Measuring…", 30, TextAnchor::MiddleLeft, true, look::kAccentColor);
  waiting->sceneObject().SetActive(false);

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

void BuildListTitles(SceneObject& table, MeasurementsList& list) {
  Image* titles = CreateImage(table, "Titles", TopLeft(0, 0, 0, 88), Color::FromRgb(look::kQuiet));
  titles->transform().SetAnchors({0, 1}, {1, 1});
  SceneObject& t = titles->sceneObject();
  const float size = 26;

  SceneObject* regular = CreateUiObject(t, "ValueTypeRegular", {});
  regular->transform().Stretch();
  const char* fixed[] = {"#", "Time", "Type"};
  for (int i = 0; i < 3; ++i) CreateCell(*regular, fixed[i], kRegular[i], size, true)->SetText(fixed[i]);
  list.ValueTypeRegular = regular;
  list.Sensor1Name = CreateCell(t, "Sensor1Name", kRegular[3], size, true);
  list.Sensor2Name = CreateCell(t, "Sensor2Name", kRegular[4], size, true);
  list.PPHeader = CreateCell(t, "PPHeader", kRegular[5], size, true);

  SceneObject* td = CreateUiObject(t, "ValueTypeTD", {});
  td->transform().Stretch();
  for (int i = 0; i < 3; ++i) CreateCell(*td, fixed[i], kTd[i], size, true)->SetText(fixed[i]);
  td->SetActive(false);
  list.ValueTypeTD = td;
  const auto upper = [&](const char* name, float x, float width) {
    Text* text = Label(t, name, {{0, 1}, {x, -6}, {width, 36}, {0, 1}}, "", size, TextAnchor::MiddleCenter, true);
    text->sceneObject().SetActive(false);
    return text;
  };
  const auto lower = [&](const char* name, const ListColumn& c, const char* text) {
    Text* label = Label(t, name, {{0, 0}, {c.x, 6}, {c.width, 36}, {0, 0}}, text, size, c.alignment, true, look::kMutedColor);
    label->sceneObject().SetActive(false);
    return label;
  };
  list.Sensor1TDName = upper("Sensor1TDName", kTd[3].x, kTd[5].x + kTd[5].width - kTd[3].x);
  list.Sensor2TDName = upper("Sensor2TDName", kTd[6].x, kTd[8].x + kTd[8].width - kTd[6].x);
  list.Sensor1Y = lower("Sensor1Y", kTd[3], "Y");
  list.Sensor1X = lower("Sensor1X", kTd[4], "X");
  list.Sensor1NameAngle = lower("Sensor1NameAngle", kTd[5], "R [°]");
  list.Sensor2Y = lower("Sensor2Y", kTd[6], "Y");
  list.Sensor2X = lower("Sensor2X", kTd[7], "X");
  list.Sensor2NameAngle = lower("Sensor2NameAngle", kTd[8], "R [°]");
}

ListPanel BuildListPanel(const MainScene& scene, Text*& unitLabel) {
  ListPanel p{};
  p.panel = CreatePanel(scene, "SensorDisplayList");
  const ScreenHeader header = CreateHeader(*p.panel, "Measurements", "Live");
  p.back = header.back;
  unitLabel = header.unit;
  p.list = p.panel->AddComponent<MeasurementsList>();
  p.list->_stateController = scene.controller;
  p.list->MeasurementRowTemplate = BuildMeasurementRow;
  p.list->MeasurementRowTDTemplate = BuildMeasurementTdRow;

  Image* table = CreateImage(*p.panel, "Table", {}, Color::White());
  table->SetCornerRadius(12);
  StretchInParent(table->sceneObject());
  const float below = look::kFooterHeight + kMessageHeight;
  table->transform().rect().anchoredPosition = {0, (below - look::kBarHeight) / 2};
  table->transform().SetSizeDelta({-2 * kMargin, -(look::kBarHeight + below + 2 * kMargin)});
  BuildListTitles(table->sceneObject(), *p.list);
  ScrollRect* rows = CreateScrollView(table->sceneObject(), "Rows", TopLeft(0, -88, 0, 0));
  rows->transform().SetAnchors({0, 0}, {1, 1});
  rows->transform().SetSizeDelta({0, -88});
  static_cast<Image*>(rows->sceneObject().GetComponent<Image>())->SetColor(Color::White());
  p.list->scrollviewContent = rows->content();

  SceneObject& footer = CreateFooter(*p.panel);
  p.deleteAll = CreateIconButton(footer, "DeleteAllButton", Left(kMargin, 240, look::kButtonHeight), "Delete all",
                                 "display/delete", false);
  p.save = CreateIconButton(footer, "SaveButton", Right(-kMargin, 240, look::kButtonHeight), "Save", "display/save", true);
  p.message = Label(footer, "Message", {{0.5f, 1}, {0, kMargin / 2}, {0, kMessageHeight}, {0.5f, 0}}, "", 28,
                    TextAnchor::MiddleCenter, true, look::kAccentColor);
  p.message->transform().SetAnchors({0, 1}, {1, 1});
  p.message->transform().SetSizeDelta({-2 * kMargin, kMessageHeight});

  // The keyboard that asks for the list's name; it opens when the list enables it.
  SceneObject* keyboard = p.panel->CreateChild("NameKeyboard");
  auto* controllerOfKeyboard = keyboard->AddComponent<NativeKeyboardController>();
  controllerOfKeyboard->SetEnabled(false);
  p.list->keyboard = controllerOfKeyboard;
  return p;
}

template <class State>
State* BuildDisplay(MainScene& scene, const char* name, Text*& unitLabel, Text*& listUnitLabel) {
  SceneObject* stateObject = scene.states->CreateChild(name);
  auto* state = stateObject->AddComponent<State>();
  state->SettingsButton = scene.settingsButton;
  state->SensorValuesBoxTemplate = BuildSensorValuesBox;
  state->SensorValuesTemplate = BuildSensorValueRow;
  state->DisplaySelectionTemplate = BuildDisplaySelection;

  const LivePanel live = BuildLivePanel(scene, *state, unitLabel);
  const ListPanel list = BuildListPanel(scene, listUnitLabel);
  state->list = list.list;

  stateObject->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "Live", live.panel);
  stateObject->CreateChild("WayToList")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "List", list.panel);

  StateController* controller = scene.controller;
  live.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);
  live.zero->onClick.Add([state] { state->zero(); }, state);
  live.unzero->onClick.Add([state] { state->unzero(); }, state);
  live.half->onClick.Add([state] { state->Half(); }, state);
  live.measure->onClick.Add(state, &State::OnMeasureButtonClicked);
  live.list->onClick.Add(state, &State::OnListButtonClicked);
  list.back->onClick.Add(state, &State::OnListButtonClicked);
  MeasurementsList* measurements = list.list;
  list.save->onClick.Add(measurements, &MeasurementsList::OnSaveButtonClicked);
  list.deleteAll->onClick.Add(measurements, &MeasurementsList::OnDeleteAllButtonClicked);
  Text* message = list.message;
  const auto warn = [message](const std::string& why) {
    message->SetColor(look::kAccentColor);
    message->SetText(why);
  };
  measurements->OnFileNameRefused.Add(warn, message);
  measurements->OnListSaveFailed.Add(warn, message);
  measurements->OnListSaved.Add(
      [message](const std::string& name) {
        message->SetColor(look::kInkColor);
        message->SetText("Saved as \u201C" + name + "\u201D");
      },
      message);
  return state;
}

}  // namespace

// ---------------------------------------------------------------- templates

SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "Row");
  const char* names[] = {"Number", "Time", "Type", "Sensor1", "Sensor2", "Combined"};
  for (int i = 0; i < 6; ++i) CreateCell(*row, names[i], kRegular[i], 30, i >= 3);
  AddDeleteButton(*row);
  return row;
}

SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "TdRow");
  const char* names[] = {"Number", "Time", "Type", "Sensor1Y", "Sensor1X", "Sensor1R", "Sensor2Y", "Sensor2X", "Sensor2R"};
  for (int i = 0; i < 9; ++i) {
    Text* cell = CreateCell(*row, names[i], kTd[i], 28, i >= 3);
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
  state->UnitLabel = unit;
  state->ListUnitLabel = listUnit;
  return state;
}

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
