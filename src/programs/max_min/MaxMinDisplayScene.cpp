#include "programs/max_min/MaxMinDisplayScene.h"

#include <cmath>
#include <string>

#include "frame/ImmediateTransition.h"
#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "link/BluetoothConnection.h"
#include "programs/max_min/MaxMinList.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/max_min/MaxMinDisplay.h"
#include "scene/ListScreen.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/SensorStatusStrip.h"
#include "scene/ValueBoxes.h"
#include "sensors/PenDataSampler.h"

namespace tx {
namespace {

using look::kGap;
using look::kMargin;
using look::Label;
using look::Left;
using look::Right;

constexpr float kResultsHeight = 112;
constexpr float kResultFont = 32;

// Columns of the list, by their share of the table's width: number, time, then delta,
// maximum and minimum of each pen.
constexpr ListColumn kColumns[] = {{0.5f, TextAnchor::MiddleLeft},  {0.8f, TextAnchor::MiddleLeft},
                                   {1.1f, TextAnchor::MiddleRight}, {1.1f, TextAnchor::MiddleRight},
                                   {1.1f, TextAnchor::MiddleRight}, {1.1f, TextAnchor::MiddleRight},
                                   {1.1f, TextAnchor::MiddleRight}, {1.1f, TextAnchor::MiddleRight}};
// Object names of a row's cells, in the order of kColumns. The row and title builders use one
// index for both arrays, so a column must be added, moved or removed in both.
constexpr const char* kCellNames[] = {"Number", "Time", "P1Delta", "P1Max", "P1Min", "P2Delta", "P2Max", "P2Min"};

// Counts a capture down on the spinner's label while it is shown: the sampling time of the
// settings and the pens' start, then the wait for their result.
class CaptureCountdown : public Component {
 public:
  Ref<Text> label;
  // May stay null; the countdown then covers just the pens' trigger delay.
  SettingsModel* settings = nullptr;

 protected:
  // Starting here ties the count to the spinner's activation, so nobody has to start it
  // separately.
  void OnEnable() override { StartRoutine(Count()); }

 private:
  Routine Count() {
    const double seconds = settings ? settings->MinMaxSamplingTime() : 0;
    double left = seconds + PenDataSampler::kTriggerDelaySeconds;
    while (left > 0) {
      if (label) label->SetText("Recording " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
      // The first wait covers just the fraction above a whole second, so later label changes fall
      // on whole seconds. With 3.4 left the label says 4 s and the wait is 3.4 - 3 = 0.4; then 3.0
      // is left, the label says 3 s and each further wait is 1.
      const double toNextSecond = left - (std::ceil(left) - 1);
      co_await WaitForSeconds{toNextSecond};
      left -= toNextSecond;
    }
    // The sampling time is over but the result may still be on its way, so the text changes
    // instead of standing at a finished count.
    if (label) label->SetText("Reading the pens");
  }
};

// One result of a pen: its caption above, the number below.
ZelmoSensorValue* AddResult(SceneObject& strip, const char* name, const char* caption, int index) {
  Image* face = CreateImage(strip, name, {}, Color::FromRgb(look::kPage));
  face->SetCornerRadius(12);
  face->transform().SetAnchors({index / 3.0f, 0}, {(index + 1) / 3.0f, 1});
  face->transform().SetSizeDelta({-8, 0});
  SceneObject& cell = face->sceneObject();
  auto* value = cell.AddComponent<ZelmoSensorValue>();
  value->Background = face;
  value->Label = Label(cell, "Label", look::TopLeft(12, -6, 120, 36), caption, 24, TextAnchor::MiddleLeft, true,
                       look::kMutedColor);
  value->Unit = Label(cell, "Unit", {{1, 1}, {-12, -6}, {80, 36}, {1, 1}}, "", 24, TextAnchor::MiddleRight, false,
                      look::kMutedColor);
  value->Value = Label(cell, "Number", {{0.5f, 0}, {0, 8}, {0, 60}, {0.5f, 0}}, "-----", kResultFont,
                       TextAnchor::MiddleRight, true);
  value->Value->transform().SetAnchors({0, 0}, {1, 0});
  value->Value->transform().SetSizeDelta({-24, 60});
  return value;
}

struct PenCard {
  ZelmoSensorValuesBox* box;
  ZelmoSensorValue *live, *delta, *max, *min;
};

// A pen's card: its name (beside it the selector on the second pen), the live value, the results.
PenCard BuildPenCard(Engine& engine, SceneObject& values, int pen, SceneObject** selector) {
  SceneObject* card = BuildSensorValuesBox(engine, &values);
  card->SetName("Pen" + std::to_string(pen));
  PenCard c{};
  c.box = card->GetComponent<ZelmoSensorValuesBox>();
  c.box->SensorName->SetText(pen == 1 ? "P1" : "P2");
  SceneObject* live = BuildSensorValueRow(engine, card);
  live->SetName("Live");
  c.live = live->GetComponent<ZelmoSensorValue>();
  live->Find("Caption/AngleSymbol")->SetActive(false);
  c.live->Label->SetText("d");
  c.box->SensorValues.emplace_back(c.live);
  // The selector shares the row of the name, so that both cards keep one shape.
  if (selector) {
    *selector = BuildDisplaySelection(engine, &c.box->SensorName->sceneObject());
    Transform& t = (*selector)->transform();
    t.SetAnchors({1, 0.5f}, {1, 0.5f});
    t.SetPivot({1, 0.5f});
    t.SetAnchoredPosition({0, 0});
    t.SetSizeDelta({300, 56});
  }
  SceneObject* strip = CreateUiObject(*card, "Results", look::TopLeft(0, 0, 0, kResultsHeight));
  c.delta = AddResult(*strip, "Delta", "\u0394", 0);
  c.max = AddResult(*strip, "Max", "max", 1);
  c.min = AddResult(*strip, "Min", "min", 2);
  return c;
}

struct PensPanel {
  SceneObject* panel;
  Button *back, *list;
  ZelmoAbGuidableButton *start, *addToList;
};

PensPanel BuildPensPanel(MainScene& scene, MaxMinDisplay& state) {
  PensPanel p{};
  p.panel = CreatePanel(scene, "MaxMin");
  const ScreenHeader header = CreateHeader(*p.panel, "Max / min", "Menu");
  p.back = header.back;
  state.UnitLabel = header.unit;

  SceneObject* values = CreateContentArea(*p.panel, "Values");
  values->AddComponent<ValueBoxesLayout>();
  AddSensorStatus(scene, *p.panel);
  SceneObject* selector = nullptr;
  const PenCard pen1 = BuildPenCard(*scene.engine, *values, 1, nullptr);
  const PenCard pen2 = BuildPenCard(*scene.engine, *values, 2, &selector);
  state.P1Values = pen1.box;
  state.P1LiveValue = pen1.live;
  state.P1DeltaValue = pen1.delta;
  state.P1MaxValue = pen1.max;
  state.P1MinValue = pen1.min;
  state.P2Values = pen2.box;
  state.P2LiveValue = pen2.live;
  state.P2DeltaValue = pen2.delta;
  state.P2MaxValue = pen2.max;
  state.P2MinValue = pen2.min;
  state.displaySelection = selector;

  SceneObject& footer = CreateFooter(*p.panel);
  RowLayout row;
  p.list = CreateIconButton(footer, "ListButton", row.FromLeft(200), "List", "display/list", false);
  p.start = CreateGuidableButton(footer, "StartButton", row.FromRight(240), "Start", "display/record");
  p.addToList = CreateGuidableButton(footer, "SaveToListButton", row.FromRight(260), "Add to list", "display/add");
  state.StartButton = p.start;
  state.SaveToListButton = p.addToList;

  const BusyBadge waiting = CreateBusyBadge(footer, "WaitSpinner", row.FromLeft(300));
  auto* countdown = waiting.object->AddComponent<CaptureCountdown>();
  countdown->label = waiting.label;
  countdown->settings = scene.settings;
  state.WaitSpinner = waiting.object;
  return p;
}

// The titles of the list: the pens' names over their three columns, the columns below.
void BuildListTitles(SceneObject& titles, MaxMinList& list) {
  const float size = 26;
  CreateCell(titles, "#", kColumns, 0, size, true)->SetText("#");
  CreateCell(titles, "Time", kColumns, 1, size, true)->SetText("Time");
  const char* captions[] = {"\u0394", "max", "min"};
  for (std::size_t pen = 0; pen < 2; ++pen) {
    // The first two columns are number and time, then come three per pen: pen 0 has columns 2 to
    // 4, pen 1 has 5 to 7.
    const std::size_t first = 2 + 3 * pen;
    Text* name = Label(titles, pen == 0 ? "P1Name" : "P2Name", {}, "", size, TextAnchor::MiddleCenter, true);
    // The name spans its pen's three columns at offset 20 and the captions use -20, which puts the
    // two lines of titles on either side of the middle. The name starts empty and is handed to the
    // list.
    PlaceInColumns(name->sceneObject(), kColumns, first, first + 2, 36, 20);
    (pen == 0 ? list.P1Name : list.P2Name) = name;
    for (std::size_t k = 0; k < 3; ++k) {
      Text* column = Label(titles, kCellNames[first + k], {}, captions[k], size, kColumns[first + k].alignment, true,
                           look::kMutedColor);
      PlaceInColumns(column->sceneObject(), kColumns, first + k, first + k, 36, -20);
    }
  }
}

}  // namespace

SceneObject* BuildMaxMinRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "Row");
  // The count of 8 is the length of kColumns and kCellNames; the last argument tells the six value
  // cells from number and time.
  for (std::size_t i = 0; i < 8; ++i) CreateCell(*row, kCellNames[i], kColumns, i, 28, i >= 2);
  AddDeleteButton(*row);
  return row;
}

AppState* BuildMaxMinDisplayState(MainScene& scene) {
  SceneObject* stateObject = scene.states->CreateChild("MaxMin");
  auto* state = stateObject->AddComponent<MaxMinDisplay>();
  state->SettingsButton = scene.settingsButton;
  state->btConnection = scene.connection;

  const PensPanel pens = BuildPensPanel(scene, *state);
  const ListScreen list = CreateListScreen(scene, "MaxMinList", "Max / min list", "Pens");
  auto* results = list.panel->AddComponent<MaxMinList>();
  // The template is a function that builds a row under a given parent, not an object to be copied.
  results->MeasurementRowTemplate = BuildMaxMinRow;
  results->scrollviewContent = list.rows;
  BuildListTitles(*list.titles, *results);
  ConnectListScreen(list, *results);
  state->list = results;
  state->ListUnitLabel = list.unit;

  stateObject->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "Pens", pens.panel);
  stateObject->CreateChild("WayToList")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "List", list.panel);

  StateController* controller = scene.controller;
  // Back finishes the state through the controller without calling the state itself.
  pens.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);
  pens.list->onClick.Add(state, &MaxMinDisplay::OnListButtonClicked);
  pens.start->onClick.Add(state, &MaxMinDisplay::StartMinMaxButtonOnClick);
  pens.addToList->onClick.Add(state, &MaxMinDisplay::OnMeasureButtonClicked);
  // The list's back button shares its handler with the button that opens the list, so the handler
  // has to serve both directions.
  list.back->onClick.Add(state, &MaxMinDisplay::OnListButtonClicked);
  return state;
}

}  // namespace tx
