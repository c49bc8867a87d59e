#include "programs/machines/MachinesScene.h"

#include <array>

#include "frame/widgets/NativeKeyboardController.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "programs/machines/MachinesPanel.h"
#include "scene/ConfirmPopup.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {

using look::Label;
using look::TopLeft;

constexpr std::array<ListColumn, 4> kMachineColumns = {{{0.32f, TextAnchor::MiddleLeft},
                                                        {0.18f, TextAnchor::MiddleLeft},
                                                        {0.32f, TextAnchor::MiddleLeft},
                                                        {0.18f, TextAnchor::MiddleRight}}};
constexpr std::array<ListColumn, 3> kHistoryColumns = {{{0.18f, TextAnchor::MiddleLeft},
                                                        {0.16f, TextAnchor::MiddleLeft},
                                                        {0.66f, TextAnchor::MiddleLeft}}};
constexpr float kHistoryRowHeight = 80;
constexpr float kTrendHeight = 200;
constexpr float kPlotHeight = kTrendHeight - 72;  // below the trend's caption
constexpr unsigned kVerticalBarRgb = 0x3B4654;
constexpr unsigned kHorizontalBarRgb = 0x9AA7B8;

template <std::size_t N>
void Titles(SceneObject& titles, const std::array<ListColumn, N>& columns, std::array<const char*, N> names) {
  for (std::size_t i = 0; i < N; ++i) CreateCell(titles, "Title", columns, i, 26, true)->SetText(names[i]);
}

SceneObject* MachineRow(SceneObject& parent) {
  SceneObject* row = CreateListRow(&parent, "Machine");
  row->AddComponent<Button>();  // a tap on the row selects its machine
  const char* cells[] = {"Name", "AssetId", "Site", "Speed"};
  for (std::size_t i = 0; i < kMachineColumns.size(); ++i) CreateCell(*row, cells[i], kMachineColumns, i, 28, i == 0);
  AddDeleteButton(*row);
  return row;
}

SceneObject* HistoryRow(SceneObject& parent) {
  SceneObject* row = CreateListRow(&parent, "Visit", kHistoryRowHeight);
  const char* cells[] = {"Date", "Kind", "Result"};
  for (std::size_t i = 0; i < kHistoryColumns.size(); ++i) {
    Text* cell = CreateCell(*row, cells[i], kHistoryColumns, i, i == 2 ? 22 : 26, i == 0);
    PlaceInColumns(cell->sceneObject(), kHistoryColumns, i, i, kHistoryRowHeight - 8);
  }
  return row;
}

// One bar of the trend: from the plot's base line up, its value above it.
void TrendBar(SceneObject& plot, float x, float height, const std::string& caption, bool vertical) {
  constexpr float kBase = 0, kTallest = kPlotHeight - 30, kWidth = 0.05f;
  Image* bar = CreateImage(plot, "Bar", {}, Color::FromRgb(vertical ? kVerticalBarRgb : kHorizontalBarRgb));
  RectLayout& r = bar->transform().rect();
  r.anchorMin = {x, 0};
  r.anchorMax = {x + kWidth, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = {0, kBase};
  r.sizeDelta = {0, std::max(2.0f, height * kTallest)};
  Text* value = Label(plot, "Value", {}, caption, 20, TextAnchor::MiddleCenter);
  RectLayout& v = value->transform().rect();
  v.anchorMin = {x - 0.02f, 0};
  v.anchorMax = {x + kWidth + 0.02f, 0};
  v.pivot = {0, 0};
  v.anchoredPosition = {0, kBase + r.sizeDelta.y + 4};
  v.sizeDelta = {0, 26};
}

void BuildList(const MainScene& scene, MachinesPanel& panel) {
  SceneObject* screen = CreatePanel(scene, "Machines");
  panel.Panel = Ref<SceneObject>(screen);
  const ScreenHeader header = CreateHeader(*screen, "Machines", "Close");
  header.back->onClick.Add(&panel, &MachinesPanel::Close);
  header.unit->sceneObject().SetActive(false);
  const TableArea table = CreateTable(*screen, look::kMessageHeight);
  Titles<4>(*table.titles, kMachineColumns, {"Machine", "Asset ID", "Site", "Speed"});
  panel.Rows = Ref<SceneObject>(table.rows->content());
  SceneObject& footer = CreateFooter(*screen);
  RowLayout row(look::kButtonHeight, look::kMargin);
  Button* add = CreateQuietButton(footer, "NewButton", row.FromLeft(250), "New from set-up");
  Button* none = CreateQuietButton(footer, "NoMachineButton", row.FromLeft(190), "No machine");
  Button* use = CreatePrimaryButton(footer, "UseButton", row.FromRight(150), "Use");
  Button* history = CreateQuietButton(footer, "HistoryButton", row.FromRight(150), "History");
  Button* edit = CreateQuietButton(footer, "EditButton", row.FromRight(120), "Edit");
  Button* rename = CreateQuietButton(footer, "RenameButton", row.FromRight(150), "Rename");
  add->onClick.Add(&panel, &MachinesPanel::NewButtonOnClick);
  none->onClick.Add(&panel, &MachinesPanel::NoMachineButtonOnClick);
  use->onClick.Add(&panel, &MachinesPanel::UseButtonOnClick);
  history->onClick.Add(&panel, &MachinesPanel::HistoryButtonOnClick);
  edit->onClick.Add(&panel, &MachinesPanel::EditButtonOnClick);
  rename->onClick.Add(&panel, &MachinesPanel::RenameButtonOnClick);
  panel.UseButton = use;
  panel.HistoryButton = history;
  panel.EditButton = edit;
  panel.RenameButton = rename;
  // The message line above the footer, across the panel.
  Text* message = Label(*screen, "Message", {{0.5f, 0}, {0, look::kFooterHeight + look::kMargin / 2}, {0, look::kMessageHeight}, {0.5f, 0}},
                        "", 28, TextAnchor::MiddleCenter, true);
  message->transform().SetAnchors({0, 0}, {1, 0});
  message->transform().SetSizeDelta({-2 * look::kMargin, look::kMessageHeight});
  panel.Message = message;
  auto* keyboard = screen->CreateChild("NameKeyboard")->AddComponent<NativeKeyboardController>();
  keyboard->SetEnabled(false);
  panel.keyboard = keyboard;
  screen->SetActive(false);
}

void BuildHistory(const MainScene& scene, MachinesPanel& panel) {
  SceneObject* screen = CreatePanel(scene, "MachineHistory");
  panel.HistoryPanel = Ref<SceneObject>(screen);
  const ScreenHeader header = CreateHeader(*screen, "History", "Back");
  header.back->onClick.Add(&panel, &MachinesPanel::HistoryBackButtonOnClick);
  header.unit->sceneObject().SetActive(false);
  const TableArea table = CreateTable(*screen, kTrendHeight);
  Titles<3>(*table.titles, kHistoryColumns, {"Date", "Kind", "Result"});
  panel.HistoryRows = Ref<SceneObject>(table.rows->content());
  Image* trend = CreateImage(*screen, "Trend", {}, Color::White());
  trend->SetCornerRadius(12);
  RectLayout& r = trend->transform().rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 0};
  r.pivot = {0.5f, 0};
  r.anchoredPosition = {0, look::kFooterHeight + look::kGap / 2};
  r.sizeDelta = {-2 * look::kMargin, kTrendHeight - look::kGap};
  panel.TrendCaption = Label(trend->sceneObject(), "Caption", TopLeft(look::kMargin, -8, 1000, 32), "", 22,
                             TextAnchor::MiddleLeft, false, look::kMutedColor);
  SceneObject* plot = CreateUiObject(trend->sceneObject(), "Plot", {});
  RectLayout& p = plot->transform().rect();
  p.anchorMin = {0, 0};
  p.anchorMax = {1, 0};
  p.pivot = {0.5f, 0};
  p.anchoredPosition = {0, 8};
  p.sizeDelta = {-2 * look::kMargin, kPlotHeight};
  panel.Trend = Ref<SceneObject>(plot);
  SceneObject& footer = CreateFooter(*screen);
  panel.HistoryTitle = Label(footer, "Machine", look::Left(look::kMargin, 0, 56), "", 28, TextAnchor::MiddleLeft, true);
  panel.HistoryTitle->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  panel.HistoryTitle->transform().SetSizeDelta({-2 * look::kMargin, 56});
  screen->SetActive(false);
}

}  // namespace

void BuildMachinesPanel(MainScene& scene) {
  SceneObject* holder = scene.overlay->CreateChild("MachineLibrary");
  auto* panel = holder->AddComponent<MachinesPanel>();
  panel->AskFirst = AskWith(scene.confirm);
  panel->MakeMachineRow = MachineRow;
  panel->MakeHistoryRow = HistoryRow;
  panel->MakeTrendBar = TrendBar;
  BuildList(scene, *panel);
  BuildHistory(scene, *panel);
}

void OpenMachines(Engine& engine, UserInputDataModel* distances, AlignmentSetup* setup) {
  if (MachinesPanel* panel = engine.FindObjectOfType<MachinesPanel>(true)) panel->Open(distances, setup);
}

}  // namespace tx
