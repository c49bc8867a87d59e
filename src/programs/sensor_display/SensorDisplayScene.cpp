#include "programs/sensor_display/SensorDisplayScene.h"

#include <string>

#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "lists/MeasurementsList.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/sensor_display/SensorDisplay.h"
#include "scene/ListScreen.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/SensorStatusStrip.h"
#include "scene/ValueBoxes.h"

namespace tx {
namespace {

using look::kGap;
using look::kMargin;

using look::Label;
using look::Left;
using look::Right;

// Columns of the list, by their share of the table's width.
constexpr ListColumn kRegular[] = {{0.6f, TextAnchor::MiddleLeft},  {1.0f, TextAnchor::MiddleLeft},
                                   {0.8f, TextAnchor::MiddleLeft},  {1.6f, TextAnchor::MiddleRight},
                                   {1.6f, TextAnchor::MiddleRight}, {1.6f, TextAnchor::MiddleRight}};
// An angle ("+179.9") fills an angle column; X and Y take a little more.
constexpr ListColumn kTd[] = {{0.5f, TextAnchor::MiddleLeft},  {0.9f, TextAnchor::MiddleLeft},
                              {0.7f, TextAnchor::MiddleLeft},  {1.3f, TextAnchor::MiddleRight},
                              {1.3f, TextAnchor::MiddleRight}, {1.1f, TextAnchor::MiddleRight},
                              {1.3f, TextAnchor::MiddleRight}, {1.3f, TextAnchor::MiddleRight},
                              {1.1f, TextAnchor::MiddleRight}};

// --- the panels

struct LivePanel {
  SceneObject* panel;
  Text* relative;
  // Returned rather than connected on the spot, because BuildDisplay attaches the clicks once the
  // list screen exists too.
  Button *back, *zero, *unzero, *half, *list, *measure;
};

LivePanel BuildLivePanel(const MainScene& scene, SensorDisplayBase& state, Text*& unitLabel) {
  LivePanel p{};
  p.panel = CreatePanel(scene, "SensorDisplay");
  const ScreenHeader header = CreateHeader(*p.panel, "Sensor display", "Menu");
  p.back = header.back;
  unitLabel = header.unit;
  // Beside the unit: whether the values are relative (zeroed, halved).
  p.relative = Label(header.title->sceneObject().parent() ? *header.title->sceneObject().parent() : *p.panel, "Relative",
                     Right(-416, 140, 64), "", 32, TextAnchor::MiddleRight, true, look::kAccentColor);

  SceneObject* values = CreateContentArea(*p.panel, "Values");
  values->AddComponent<ValueBoxesLayout>();
  // The message line between the values and the footer.
  values->transform().rect().anchoredPosition.y += look::kMessageHeight / 2;
  values->transform().rect().sizeDelta.y -= look::kMessageHeight;
  state.ValuesPanel = values;
  AddSensorStatus(scene, *p.panel);

  SceneObject& footer = CreateFooter(*p.panel);
  state.MeasureMessage = CreateMessageLine(footer);
  RowLayout row;
  const UiPlace zeroPlace = row.FromLeft(200);
  p.zero = CreateQuietButton(footer, "ZeroButton", zeroPlace, "Zero");
  p.unzero = CreateQuietButton(footer, "UnzeroButton", zeroPlace, "Unzero");
  p.half = CreateQuietButton(footer, "HalfButton", row.FromLeft(200), "Half");
  const UiPlace measurePlace = row.FromRight(280);
  p.measure = CreateIconButton(footer, "MeasureButton", measurePlace, "Measure", "display/save", true);
  p.list = CreateIconButton(footer, "ListButton", row.FromRight(200), "List", "display/list", false);
  const BusyBadge waiting = CreateBusyBadge(footer, "WaitSpinner", measurePlace, "Measuring…");

  state.MeasureButton = &p.measure->sceneObject();
  state.ZeroButton = &p.zero->sceneObject();
  state.UnzeroButton = &p.unzero->sceneObject();
  state.HalfButton = p.half;
  state.WaitSpinner = waiting.object;
  return p;
}

// Creates both title sets over the same area, with the regular one visible at first.
// ValueTypeRegular and ValueTypeTD hold just the first three titles of their set; the sensor
// titles are children of t itself, so switching the set means switching those separately as well.
void BuildListTitles(SceneObject& t, MeasurementsList& list) {
  const float size = 26;
  SceneObject* regular = CreateUiObject(t, "ValueTypeRegular", {});
  regular->transform().Stretch();
  const char* fixed[] = {"#", "Time", "Type"};
  for (std::size_t i = 0; i < 3; ++i) CreateCell(*regular, fixed[i], kRegular, i, size, true)->SetText(fixed[i]);
  list.ValueTypeRegular = regular;
  list.Sensor1Name = CreateCell(t, "Sensor1Name", kRegular, 3, size, true);
  list.Sensor2Name = CreateCell(t, "Sensor2Name", kRegular, 4, size, true);
  list.PPHeader = CreateCell(t, "PPHeader", kRegular, 5, size, true);

  SceneObject* td = CreateUiObject(t, "ValueTypeTD", {});
  td->transform().Stretch();
  for (std::size_t i = 0; i < 3; ++i) CreateCell(*td, fixed[i], kTd, i, size, true)->SetText(fixed[i]);
  td->SetActive(false);
  list.ValueTypeTD = td;
  // Each unit's name above its three columns, the columns' names below it.
  const auto titled = [&](const char* name, std::size_t first, std::size_t last, float y, const char* text,
                          TextAnchor alignment, Color color) {
    // The label is created without a placement and then stretched from column first to column
    // last. A unit's name spans three columns, such as 3 to 5, at y 20, and the column names sit
    // at y -20.
    Text* label = Label(t, name, {}, text, size, alignment, true, color);
    PlaceInColumns(label->sceneObject(), kTd, first, last, 36, y);
    label->sceneObject().SetActive(false);
    return label;
  };
  // Passing the column as both first and last keeps the title within it, and the alignment from
  // kTd lines it up with the numbers underneath.
  const auto lower = [&](const char* name, std::size_t column, const char* text) {
    return titled(name, column, column, -20, text, kTd[column].alignment, look::kMutedColor);
  };
  list.Sensor1TDName = titled("Sensor1TDName", 3, 5, 20, "", TextAnchor::MiddleCenter, look::kInkColor);
  list.Sensor2TDName = titled("Sensor2TDName", 6, 8, 20, "", TextAnchor::MiddleCenter, look::kInkColor);
  // Y comes before X, in the order of the cells in BuildMeasurementTdRow. Swapping the columns
  // here alone would put the titles above the wrong values.
  list.Sensor1Y = lower("Sensor1Y", 3, "Y");
  list.Sensor1X = lower("Sensor1X", 4, "X");
  list.Sensor1NameAngle = lower("Sensor1NameAngle", 5, "R [°]");
  list.Sensor2Y = lower("Sensor2Y", 6, "Y");
  list.Sensor2X = lower("Sensor2X", 7, "X");
  list.Sensor2NameAngle = lower("Sensor2NameAngle", 8, "R [°]");
}

// State has to be SensorDisplayBase or derive from it, since BuildLivePanel takes it as that. The
// three captions are returned by reference because the two callers treat them differently.
template <class State>
State* BuildDisplay(MainScene& scene, const char* name, Text*& unitLabel, Text*& listUnitLabel, Text*& relative) {
  SceneObject* stateObject = scene.states->CreateChild(name);
  auto* state = stateObject->AddComponent<State>();
  state->SettingsButton = scene.settingsButton;
  state->SensorValuesBoxTemplate = BuildSensorValuesBox;
  state->SensorValuesTemplate = BuildSensorValueRow;
  state->DisplaySelectionTemplate = BuildDisplaySelection;

  const LivePanel live = BuildLivePanel(scene, *state, unitLabel);
  relative = live.relative;
  const ListScreen list = CreateListScreen(scene, "SensorDisplayList", "Measurements", "Live");
  listUnitLabel = list.unit;
  auto* measurements = list.panel->AddComponent<MeasurementsList>();
  measurements->_stateController = scene.controller;
  measurements->MeasurementRowTemplate = BuildMeasurementRow;
  measurements->MeasurementRowTDTemplate = BuildMeasurementTdRow;
  measurements->scrollviewContent = list.rows;
  BuildListTitles(*list.titles, *measurements);
  ConnectListScreen(list, *measurements);
  state->list = measurements;

  // The four views are created in the order of their ids: WayIn 0, Live 1, WayToList 2 and List 3.
  // The state moves between views by these numbers, so a view inserted in between would shift the
  // ones after it.
  stateObject->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "Live", live.panel);
  stateObject->CreateChild("WayToList")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "List", list.panel);

  // Copied to a local so that the lambda below holds the controller's pointer and not a reference
  // to scene.
  StateController* controller = scene.controller;
  live.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);
  live.zero->onClick.Add([state] { state->zero(); }, state);
  live.unzero->onClick.Add([state] { state->unzero(); }, state);
  live.half->onClick.Add([state] { state->Half(); }, state);
  live.measure->onClick.Add(state, &State::OnMeasureButtonClicked);
  live.list->onClick.Add(state, &State::OnListButtonClicked);
  // The list's back button calls the same method as the live panel's list button; the method
  // serves both directions.
  list.back->onClick.Add(state, &State::OnListButtonClicked);
  return state;
}

}  // namespace

// ---------------------------------------------------------------- templates

SceneObject* BuildMeasurementRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "Row");
  // One name for each column of kRegular, in its order. The names, the table and the loop's bound
  // of 6 have to change together, and the value cells start at index 3.
  const char* names[] = {"Number", "Time", "Type", "Sensor1", "Sensor2", "Combined"};
  for (std::size_t i = 0; i < 6; ++i) CreateCell(*row, names[i], kRegular, i, 30, i >= 3);
  AddDeleteButton(*row);
  return row;
}

SceneObject* BuildMeasurementTdRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "TdRow");
  // Follows the nine columns of kTd: three general cells, then Y, X and R of the first unit at 3
  // to 5 and of the second at 6 to 8.
  const char* names[] = {"Number", "Time", "Type", "Sensor1Y", "Sensor1X", "Sensor1R", "Sensor2Y", "Sensor2X", "Sensor2R"};
  for (std::size_t i = 0; i < 9; ++i) {
    Text* cell = CreateCell(*row, names[i], kTd, i, 28, i >= 3);
    // The number and the type are plain labels; the time and the values rich ones.
    cell->SetRichText(i != 0 && i != 2);
  }
  AddDeleteButton(*row);
  return row;
}

// ---------------------------------------------------------------- the states

AppState* BuildSensorDisplayState(MainScene& scene) {
  // The labels are filled in by BuildDisplay and then kept by the state, which needs them to
  // update the captions later.
  Text* unit = nullptr;
  Text* listUnit = nullptr;
  Text* relative = nullptr;
  SensorDisplay* state = BuildDisplay<SensorDisplay>(scene, "SensorDisplay", unit, listUnit, relative);
  state->UnitLabel = unit;
  state->ListUnitLabel = listUnit;
  state->RelativeLabel = relative;
  return state;
}

// Uses the same panels and wiring as the full display, so a change in BuildDisplay affects both.
// The difference lies in the state's class and in the captions.
SensorDisplayBase* BuildBasicSensorDisplayState(MainScene& scene) {
  Text* unit = nullptr;
  Text* listUnit = nullptr;
  Text* relative = nullptr;
  SensorDisplayBase* state = BuildDisplay<SensorDisplayBase>(scene, "BasicSensorDisplay", unit, listUnit, relative);
  // The basic display shows no unit captions.
  unit->sceneObject().SetActive(false);
  listUnit->sceneObject().SetActive(false);
  return state;
}

}  // namespace tx
