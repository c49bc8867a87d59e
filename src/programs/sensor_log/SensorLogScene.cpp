#include "programs/sensor_log/SensorLogScene.h"

#include <string>

#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "programs/sensor_log/SensorLogMeasurementsList.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "programs/sensor_log/SensorLogMenu.h"
#include "scene/ConfirmPopup.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/SensorStatusStrip.h"
#include "scene/ValueBoxes.h"

namespace tx {
namespace {

using look::kMargin;
using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;


// Columns of the list, by their share of the table's width: time, then Y, X, R of sensor 1
// and of sensor 2.
constexpr ListColumn kColumns[] = {{0.9f, TextAnchor::MiddleLeft},  {1.3f, TextAnchor::MiddleRight},
                                   {1.3f, TextAnchor::MiddleRight}, {1.1f, TextAnchor::MiddleRight},
                                   {1.3f, TextAnchor::MiddleRight}, {1.3f, TextAnchor::MiddleRight},
                                   {1.1f, TextAnchor::MiddleRight}};
// Runs parallel to kColumns, index for index. Each name serves as the caption of a title and as
// the object name of both the title and the row's cell, so renaming one changes the object paths
// too.
constexpr const char* kColumnNames[] = {"Time", "SY", "SX", "SR", "MY", "MX", "MR"};

// --- the log panel

struct LogPanel {
  // The pointers do not own anything; they carry the new widgets to the place where the clicks are
  // bound.
  SceneObject* panel;
  Button *back, *zero, *save, *confirm, *list, *single, *continuous;
};

// A box with its three rows: Y, X and the angle R.
void BuildValueBox(Engine& engine, SceneObject& area, SensorLogMenu& state) {
  SceneObject* boxObject = BuildSensorValuesBox(engine, &area);
  auto* box = boxObject->GetComponent<ZelmoSensorValuesBox>();
  for (const char* label : {"Y", "X", "R"}) {
    SceneObject* rowObject = BuildSensorValueRow(engine, boxObject);
    rowObject->SetName(label);
    auto* row = rowObject->GetComponent<ZelmoSensorValue>();
    const bool angle = std::string(label) == "R";
    rowObject->child(0)->child(0)->SetActive(angle);  // the angle symbol
    row->Label->SetText(angle ? "" : label);
    box->SensorValues.emplace_back(row);
  }
  state.valueContainers.emplace_back(box);
}

LogPanel BuildLogPanel(MainScene& scene, SensorLogMenu& state) {
  LogPanel p{};
  p.panel = CreatePanel(scene, "SensorLog");
  const ScreenHeader header = CreateHeader(*p.panel, "Sensor log", "Menu");
  p.back = header.back;
  state.LogTitle = header.title;
  state.UnitLabel = header.unit;
  SceneObject& bar = *header.title->sceneObject().parent();
  state.timeStamp_output = Label(bar, "TimeStamp", Right(-424, 260, 64), "", 28, TextAnchor::MiddleRight, true,
                                 look::kAccentColor);

  SceneObject* values = CreateContentArea(*p.panel, "Values");
  values->AddComponent<ValueBoxesLayout>();
  BuildValueBox(*scene.engine, *values, state);
  BuildValueBox(*scene.engine, *values, state);
  AddSensorStatus(scene, *p.panel);

  SceneObject& footer = CreateFooter(*p.panel);
  RowLayout row;
  const UiPlace zeroPlace = row.FromLeft(160);
  p.zero = CreateQuietButton(footer, "ZeroButton", zeroPlace, "Zero");
  const UiPlace savePlace = row.FromLeft(220);
  p.save = CreateIconButton(footer, "SaveButton", savePlace, "New log", "display/save", false);
  p.confirm = CreateIconButton(footer, "ConfirmButton", savePlace, "Finish", "ui/check", false);
  p.continuous = CreateIconButton(footer, "ContinuousLogButton", row.FromRight(290), "Continuous", "frame/icon-log", true);
  p.single = CreateIconButton(footer, "SingleLogButton", row.FromRight(250), "Log point", "display/save", false);
  p.list = CreateIconButton(footer, "ListButton", row.FromRight(150), "List", "display/list", false);

  // While a point is awaited the badge covers Zero and the log buttons beside it.
  const BusyBadge waiting = CreateBusyBadge(footer, "WaitSpinner", Left(kMargin, 480, look::kButtonHeight));
  state.WaitLabel = waiting.label;
  state.Message = CreateMessageLine(footer);

  state.BackButton = &p.back->sceneObject();
  state.ZeroButton = &p.zero->sceneObject();
  state.ZeroCaption = CaptionOf(*p.zero);
  state.SaveButton = &p.save->sceneObject();
  state.ConfirmButton = &p.confirm->sceneObject();
  state.ListButton = &p.list->sceneObject();
  state.SingleLogButton = &p.single->sceneObject();
  state.ContinuousLogButton = &p.continuous->sceneObject();
  state.ContinuousCaption = CaptionOf(*p.continuous);
  state.WaitSpinner = waiting.object;
  return p;
}

// --- the list panel

struct ListPanel {
  SceneObject* panel;
  SensorLogMeasurementsList* list;
  Button* back;
  Text *unit, *summary;
};

void BuildTitles(SceneObject& t, SensorLogMeasurementsList& list) {
  const float size = 26;
  // Each unit's name above its three columns, the columns' names below it.
  const auto titled = [&](const char* name, std::size_t first, std::size_t last, float y, const std::string& text,
                          TextAnchor alignment, Color color) {
    Text* label = Label(t, name, {}, text, size, alignment, true, color);
    PlaceInColumns(label->sceneObject(), kColumns, first, last, 36, y);
    return label;
  };
  list.Sensor1NameRich = titled("Sensor1Name", 1, 3, 20, "", TextAnchor::MiddleCenter, look::kInkColor);
  list.Sensor2NameRich = titled("Sensor2Name", 4, 6, 20, "", TextAnchor::MiddleCenter, look::kInkColor);
  for (std::size_t i = 0; i < 7; ++i) {
    const std::string caption = i == 3 || i == 6 ? std::string(kColumnNames[i]) + " [\u00B0]" : kColumnNames[i];
    Text* title = titled(kColumnNames[i], i, i, -20, caption, kColumns[i].alignment, look::kMutedColor);
    if (i == 2) list.SX = &title->sceneObject();
    if (i == 5) list.MX = &title->sceneObject();
  }
}

ListPanel BuildListPanel(MainScene& scene) {
  ListPanel p{};
  p.panel = CreatePanel(scene, "SensorLogList");
  const ScreenHeader header = CreateHeader(*p.panel, "Log points", "Log");
  p.back = header.back;
  p.unit = header.unit;
  p.list = p.panel->AddComponent<SensorLogMeasurementsList>();
  p.list->_stateController = scene.controller;
  p.list->LogRowTemplate = BuildSensorLogRow;

  const TableArea table = CreateTable(*p.panel);
  BuildTitles(*table.titles, *p.list);
  p.list->scrollviewContent = table.rows->content();
  SceneObject& footer = CreateFooter(*p.panel);
  p.summary = Label(footer, "Summary", {}, "", 28, TextAnchor::MiddleLeft, false, look::kMutedColor);
  StretchInParent(p.summary->sceneObject());
  p.summary->transform().SetSizeDelta({-2 * kMargin, 0});
  return p;
}

}  // namespace

// Places its cells by the same columns as the titles, which is what keeps the numbers under their
// captions.
SceneObject* BuildSensorLogRow(Engine& engine, SceneObject* parent) {
  SceneObject* row = CreateListRow(parent, "Row");
  for (std::size_t i = 0; i < 7; ++i) CreateCell(*row, kColumnNames[i], kColumns, i, 30, i > 0);
  return row;
}

AppState* BuildSensorLogState(MainScene& scene) {
  SceneObject* stateObject = scene.states->CreateChild("SensorLog");
  auto* state = stateObject->AddComponent<SensorLogMenu>();
  state->SettingsButton = scene.settingsButton;
  state->TitleColor = look::kMutedColor;
  state->LinkLostColor = look::kAccentColor;

  const LogPanel log = BuildLogPanel(scene, *state);
  const ListPanel list = BuildListPanel(scene);
  state->list = list.list;
  state->ListSummary = list.summary;
  state->ListUnitLabel = list.unit;

  // The keyboard that asks for the log's name; it opens when the list enables it.
  SceneObject* keyboard = log.panel->CreateChild("NameKeyboard");
  auto* keyboardController = keyboard->AddComponent<NativeKeyboardController>();
  keyboardController->SetEnabled(false);
  list.list->keyboard = keyboardController;
  Text* message = state->Message.get();
  list.list->OnFileNameRefused.Add([message](const std::string& why) { message->SetText(why); }, message);

  stateObject->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "Log", log.panel);
  stateObject->CreateChild("WayToList")->AddComponent<ImmediateTransition>();
  AddScreenView(*stateObject, "List", list.panel);

  StateController* controller = scene.controller;
  state->AskFirst = AskWith(scene.confirm);
  log.back->onClick.Add(
      [state, controller] { state->OnBackButtonPress([controller] { controller->FinishedCurrentState(0); }); }, state);
  log.zero->onClick.Add(state, &SensorLogMenu::OnZeroButtonPress);
  log.save->onClick.Add(state, &SensorLogMenu::OnSaveButtonPress);
  log.confirm->onClick.Add(state, &SensorLogMenu::OnConfirmButtonPress);
  log.list->onClick.Add(state, &SensorLogMenu::OnListButtonPress);
  log.single->onClick.Add(state, &SensorLogMenu::OnSingleLogButtonPress);
  log.continuous->onClick.Add(state, &SensorLogMenu::OnContinuousLogButtonPress);
  list.back->onClick.Add(state, &SensorLogMenu::OnSensorLogButtonPress);
  return state;
}

}  // namespace tx
