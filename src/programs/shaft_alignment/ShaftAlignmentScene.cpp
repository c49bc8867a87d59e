#include "programs/shaft_alignment/ShaftAlignmentScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "frame/AppView.h"
#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"
#include "programs/machine_dimensions/MachineDimensionsScene.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "programs/machines/MachinesScene.h"
#include "programs/shaft_alignment/AlignmentSetup.h"
#include "programs/shaft_alignment/ShaftAlignment.h"
#include "scene/ConfirmPopup.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/SensorStatusStrip.h"

namespace tx {
namespace {

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

constexpr float kRowHeight = 72;
constexpr float kDialSize = 380;
constexpr float kDotSize = 12;
// Number of marks BuildDial creates in advance; TakenMarks has no entry beyond these for a further
// position.
constexpr int kTakenMarks = 12;
// The result's plane cards: rows from the card's top, the feet set a little apart.
constexpr float kCardRowTop = -54;
constexpr float kCardRowPitch = 40;
constexpr float kFeetGap = 12;
// The tolerance line starts 4 below the content's top and is 36 high, so it ends at 40 and leaves
// 8 above the cards.
constexpr float kCardTop = 48;  // below the tolerance line
// The last row starts 54 + 4 * 40 + 12 = 226 below the card's top and is 40 high, so 18 stay free
// at the bottom. One more row would not fit without a taller card.
constexpr float kCardHeight = 284;
constexpr float kTitleShare = 0.58f;  // of a card's width for its title; the grade has the rest
constexpr float kResultLineHeight = 34;

// A full-width row below the parent's top.
SceneObject* Row(SceneObject& parent, const char* name, float y, float height) {
  SceneObject* row = CreateUiObject(parent, name, TopLeft(0, y, 100, height));
  // With the anchors at the parent's two upper corners, the size delta is added to the parent's
  // width instead of being the width itself. Its x must therefore be reset to 0, or the 100 from
  // TopLeft would make the row 100 wider than the parent. The same pair of calls follows many
  // labels below.
  row->transform().SetAnchors({0, 1}, {1, 1});
  row->transform().SetSizeDelta({0, height});
  return row;
}

// --- set-up

// A row of the set-up: caption, value and its buttons at the right, the last rightmost.
struct RowButton {
  // Name of the button's scene object, so it is part of the object paths listed in the header; the
  // caption is what the user reads.
  const char* name;
  const char* caption;
  std::function<void()> onClick;
};

Text* SetupRow(SceneObject& rows, ShaftAlignment& state, const char* name, int index, const char* caption,
               std::vector<RowButton> buttons) {
  SceneObject* row = Row(rows, name, -kRowHeight * static_cast<float>(index), kRowHeight);
  Label(*row, "Caption", Left(0, 320, 56), caption, 30, TextAnchor::MiddleLeft, true);
  constexpr float kButtonWidth = 200;
  const float buttonsWidth = static_cast<float>(buttons.size()) * (kButtonWidth + look::kGap);
  Text* value = Label(*row, "Value", Left(340, 640, 56), "-----", 30, TextAnchor::MiddleLeft);
  value->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  value->transform().SetSizeDelta({-(340 + buttonsWidth), 56});
  RowLayout places(60, 0);
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    Button* button = CreateQuietButton(*row, it->name, places.FromRight(kButtonWidth), it->caption);
    button->onClick.Add(std::move(it->onClick), &state);
  }
  return value;
}

void BuildSetupPanel(MainScene& scene, ShaftAlignment& state, SceneObject* panel) {
  const ScreenHeader header = CreateHeader(*panel, "Shaft alignment", "Menu");
  StateController* controller = scene.controller;
  header.back->onClick.Add(
      [controller, &state] { state.Leave([controller] { controller->FinishedCurrentState(0); }); }, &state);
  state.SetupUnitLabel = header.unit;
  // The machine library left of the unit caption: a machine fills the whole set-up.
  SceneObject& bar = header.title->transform().parent()->sceneObject();
  RowLayout beside(72);
  beside.SkipRight(200);  // the back button
  beside.SkipRight(160);  // the unit caption
  Button* machine = CreateIconButton(bar, "MachineButton", beside.FromRight(230), "Machine", "frame/icon-alignment", false);
  machine->onClick.Add([&state] { OpenMachines(state.engine(), state.UserInput.get(), state.Setup.get()); }, &state);
  SceneObject* rows = CreateContentArea(*panel, "Rows");
  using V = AlignmentSetup::Value;
  ShaftAlignment* s = &state;
  const auto change = [](std::function<void()> onClick) { return std::vector<RowButton>{{"ChangeButton", "Change", onClick}}; };
  const auto edit = [s](V value) { return [s, value] { s->EditButtonOnClick(static_cast<int>(value)); }; };
  const auto planes = [&edit](V vertical, V horizontal) {
    return std::vector<RowButton>{{"VerticalButton", "Vertical", edit(vertical)},
                                  {"HorizontalButton", "Horizontal", edit(horizontal)}};
  };
  state.DimensionsText = SetupRow(*rows, state, "Dimensions", 0, "Dimensions", change([s] { s->DimensionsButtonOnClick(); }));
  state.SpeedText = SetupRow(*rows, state, "Speed", 1, "Speed", change(edit(V::Speed)));
  state.CouplingText = SetupRow(*rows, state, "Coupling", 2, "Coupling diameter", change(edit(V::CouplingDiameter)));
  state.FixedText = SetupRow(*rows, state, "Fixed", 3, "Fixed machine", change([s] { s->FixedButtonOnClick(); }));
  state.FrontTargetText = SetupRow(*rows, state, "FrontTarget", 4, "Target, front feet",
                                   planes(V::FrontVerticalTarget, V::FrontHorizontalTarget));
  state.RearTargetText = SetupRow(*rows, state, "RearTarget", 5, "Target, rear feet",
                                  planes(V::RearVerticalTarget, V::RearHorizontalTarget));
  SceneObject& footer = CreateFooter(*panel);
  state.SetupMessage = Label(footer, "Message", Left(look::kMargin, 860, 56), "", 26, TextAnchor::MiddleLeft, false,
                             look::kAccentColor);
  Button* measure = CreatePrimaryButton(footer, "MeasureButton", RowLayout().FromRight(260), "Measure");
  measure->onClick.Add(&state, &ShaftAlignment::MeasureButtonOnClick);
}

// --- measuring

void BuildDial(SceneObject& content, ShaftAlignment& state) {
  SceneObject* dial = CreateUiObject(content, "Dial", {{0, 0.5f}, {0, 0}, {kDialSize, kDialSize}, {0, 0.5f}});
  const float radius = kDialSize / 2 - 2 * kDotSize;
  state.DialRadius = radius;
  for (int i = 0; i < ShaftAlignment::kDialDots; ++i) {
    const double a = 2 * std::numbers::pi * i / ShaftAlignment::kDialDots;
    Image* dot = CreateImage(*dial, "Dot" + std::to_string(i),
                             {{0.5f, 0.5f}, {static_cast<float>(radius * std::sin(a)), static_cast<float>(radius * std::cos(a))},
                              {kDotSize, kDotSize}},
                             Color::FromRgb(ShaftAlignment::kDotMissingRgb));
    dot->SetCornerRadius(kDotSize / 2);
    state.DialDots.emplace_back(dot);
  }
  // The hours inside the ring, as seen from S: 3 o'clock on the right.
  const float in = radius - 40;
  for (const auto& [name, text, x, y] : {std::tuple{"Twelve", "12", 0.0f, in}, std::tuple{"Three", "3", in, 0.0f},
                                         std::tuple{"Six", "6", 0.0f, -in}, std::tuple{"Nine", "9", -in, 0.0f}})
    Label(*dial, name, {{0.5f, 0.5f}, {x, y}, {48, 32}}, text, 24, TextAnchor::MiddleCenter, false, look::kMutedColor);
  for (int i = 0; i < kTakenMarks; ++i) {
    Image* mark = CreateImage(*dial, "Taken" + std::to_string(i), {{0.5f, 0.5f}, {}, {28, 28}}, look::kInkColor);
    mark->SetCornerRadius(14);
    mark->sceneObject().SetActive(false);
    state.TakenMarks.emplace_back(mark);
  }
  Image* units = CreateImage(*dial, "Units", {{0.5f, 0.5f}, {}, {44, 44}}, Color::White());
  units->SetCornerRadius(22);
  units->SetOutline(look::kAccentColor, 6);
  units->sceneObject().SetActive(false);
  state.UnitMark = units;
}

void BuildMeasurePanel(const MainScene& scene, ShaftAlignment& state, SceneObject* panel) {
  const ScreenHeader header = CreateHeader(*panel, "Measure positions", "Set-up");
  header.back->onClick.Add(&state, &ShaftAlignment::BackButtonOnClick);
  state.UnitLabels.emplace_back(header.unit);
  SceneObject* content = CreateContentArea(*panel, "Content");
  AddSensorStatus(scene, *panel);
  BuildDial(*content, state);
  SceneObject* info = CreateUiObject(*content, "Info", {});
  info->transform().Stretch();
  info->transform().rect().anchoredPosition.x = (kDialSize + look::kMargin) / 2;
  info->transform().rect().sizeDelta.x = -(kDialSize + look::kMargin);
  const auto line = [info](const char* name, int index, float size, bool bold) {
    Text* t = Label(*info, name, TopLeft(0, -8 - 64.0f * static_cast<float>(index), 820, 56), "", size,
                    TextAnchor::MiddleLeft, bold);
    t->transform().SetAnchors({0, 1}, {1, 1});
    t->transform().SetSizeDelta({0, 56});
    return t;
  };
  state.AnglesText = line("Angles", 0, 34, true);
  state.SteadyText = line("Steady", 1, 28, false);
  state.PositionsText = line("Positions", 2, 28, false);
  state.ArcText = line("Arc", 3, 28, false);
  state.MeasureMessage = line("Message", 4, 26, false);
  state.MeasureMessage->SetColor(look::kAccentColor);
  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  Button* clear = CreateQuietButton(footer, "ClearButton", row.FromLeft(200), "Clear");
  clear->onClick.Add(&state, &ShaftAlignment::ClearButtonOnClick);
  Button* sweep = CreateQuietButton(footer, "SweepButton", row.FromLeft(260), "Sweep");
  sweep->onClick.Add(&state, &ShaftAlignment::SweepButtonOnClick);
  state.SweepCaption = CaptionOf(*sweep);
  Button* result = CreateQuietButton(footer, "ResultButton", row.FromRight(220), "Result");
  result->onClick.Add(&state, &ShaftAlignment::ResultButtonOnClick);
  Button* take = CreatePrimaryButton(footer, "TakeButton", row.FromRight(300), "Take position");
  take->onClick.Add(&state, &ShaftAlignment::TakeButtonOnClick);
  state.TakeButton = take;
  state.ResultButton = result;
}

// --- result

void BuildPlaneCard(SceneObject& content, const char* name, const char* title, float side,
                    ShaftAlignment::PlaneTexts& t) {
  // The card covers half the content's width, beginning at side, which is 0 or 0.5. Each card is
  // kGap / 2 narrower than its half, and the right one is also shifted by kGap / 2, so together
  // they leave exactly kGap between them.
  Image* card = CreateImage(content, name, {}, Color::White());
  card->SetCornerRadius(20);
  RectLayout& r = card->transform().rect();
  r.anchorMin = {side, 1};
  r.anchorMax = {side + 0.5f, 1};
  r.pivot = {0, 1};
  r.anchoredPosition = {side > 0 ? look::kGap / 2 : 0, -kCardTop};
  r.sizeDelta = {-look::kGap / 2, kCardHeight};
  SceneObject& c = card->sceneObject();
  Text* heading = Label(c, "Title", TopLeft(24, -10, 100, 40), title, 30, TextAnchor::MiddleLeft, true, look::kAccentColor);
  // The title starts 24 in and is 24 narrower than its share, so it ends at 0.58 of the card's
  // width. The grade begins there and stops 24 before the right edge, so the two cannot overlap.
  heading->transform().SetAnchors({0, 1}, {kTitleShare, 1});
  heading->transform().SetSizeDelta({-24, 40});
  // The plane's grade, offset and angle together, beside the plane's name: not on a value's line.
  t.grade = Label(c, "Grade", TopLeft(0, -10, 100, 40), "", 26, TextAnchor::MiddleRight, true, look::kInkColor);
  t.grade->transform().SetAnchors({kTitleShare, 1}, {1, 1});
  t.grade->transform().SetSizeDelta({-24, 40});
  // Four parallel arrays, read with the same index. A new row needs an entry in each, a higher
  // loop count, and a check of the indexes passed to note and of the i >= 3 test that sets the
  // feet apart.
  const char* captions[] = {"Offset", "Angle", "Gap", "M front feet", "M rear feet"};
  const char* names[] = {"Offset", "Angle", "Gap", "Front", "Rear"};
  Ref<Text>* values[] = {&t.offset, &t.angle, &t.gap, &t.front, &t.rear};
  Ref<Text>* captionTexts[] = {nullptr, nullptr, nullptr, &t.frontCaption, &t.rearCaption};
  for (int i = 0; i < 5; ++i) {
    const float y = kCardRowTop - kCardRowPitch * static_cast<float>(i) - (i >= 3 ? kFeetGap : 0.0f);
    Text* caption = Label(c, std::string("Caption") + names[i], TopLeft(24, y, 140, 40), captions[i], 26,
                          TextAnchor::MiddleLeft, false, look::kMutedColor);
    // Null marks a caption that stays as written; only the two feet captions are handed to the
    // state.
    if (captionTexts[i]) *captionTexts[i] = caption;
    *values[i] = Label(c, names[i], TopLeft(170, y, 160, 40), "-----", 30, TextAnchor::MiddleRight, true);
  }
  const auto note = [&c](const char* name, int i, const char* text, float size, bool bold, Color color) {
    // Must match the row formula in the loop above, or the notes leave their values' lines: i = 3
    // gives -54 - 120 - 12 = -186 in both. The values end at 170 + 160 = 330 and the notes start
    // at 344.
    const float y = kCardRowTop - kCardRowPitch * static_cast<float>(i) - (i >= 3 ? kFeetGap : 0.0f);
    return Label(c, name, TopLeft(344, y, 248, 40), text, size, TextAnchor::MiddleLeft, bold, color);
  };
  t.angleUnit = note("AngleUnit", 1, "per 100 mm", 22, false, look::kMutedColor);
  // Fixed text, so this label is not stored; the other three notes are.
  note("GapUnit", 2, "over the coupling", 22, false, look::kMutedColor);
  t.frontAction = note("FrontAction", 3, "", 26, false, look::kInkColor);
  t.rearAction = note("RearAction", 4, "", 26, false, look::kInkColor);
}

void BuildResultPanel(ShaftAlignment& state, SceneObject* panel) {
  const ScreenHeader header = CreateHeader(*panel, "As found", "Back");
  header.back->onClick.Add(&state, &ShaftAlignment::BackButtonOnClick);
  state.ResultTitle = header.title;
  state.UnitLabels.emplace_back(header.unit);
  SceneObject* content = CreateContentArea(*panel, "Content");
  const auto wide = [content](const char* name, float y, float size) {
    Text* t = Label(*content, name, TopLeft(0, y, 100, 36), "", size, TextAnchor::MiddleLeft);
    t->transform().SetAnchors({0, 1}, {1, 1});
    t->transform().SetSizeDelta({0, 36});
    return t;
  };
  state.ToleranceText = wide("Tolerance", -4, 26);
  BuildPlaneCard(*content, "Vertical", "Vertical", 0, state.Vertical);
  BuildPlaneCard(*content, "Horizontal", "Horizontal, seen from S", 0.5f, state.Horizontal);
  // Below the cards, one line each: the check of the readings, the fit's quality, the
  // comparison with the first result.
  float y = -(kCardTop + kCardHeight + 8);
  for (const auto& [name, bold, target] : {std::tuple{"Check", true, &state.CheckText},
                                          std::tuple{"Quality", false, &state.QualityText},
                                          std::tuple{"Repeat", false, &state.RepeatText}}) {
    Text* t = Label(*content, name, TopLeft(0, y, 100, kResultLineHeight), "", 24, TextAnchor::MiddleLeft, bold,
                    look::kMutedColor);
    y -= kResultLineHeight;
    t->transform().SetAnchors({0, 1}, {1, 1});
    t->transform().SetSizeDelta({0, kResultLineHeight});
    *target = t;
  }
  // What the grades' colours mean, along the bottom of the content.
  using namespace alignment;
  const LegendEntry grades[] = {{TextOf(Grade::Excellent), kExcellentRgb},
                                {TextOf(Grade::Acceptable), kAcceptableRgb},
                                {TextOf(Grade::OutOfTolerance), kOutRgb}};
  CreateLegend(*content, {{0, 0}, {}, {720, 36}, {0, 0}}, grades);
  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  Button* again = CreateQuietButton(footer, "MeasureAgainButton", row.FromLeft(290), "Measure again");
  again->onClick.Add(&state, &ShaftAlignment::MeasureAgainButtonOnClick);
  Button* move = CreateQuietButton(footer, "MoveButton", row.FromLeft(200), "Move");
  move->onClick.Add(&state, &ShaftAlignment::MoveButtonOnClick);
  Button* save = CreatePrimaryButton(footer, "SaveButton", row.FromRight(200), "Save");
  state.ResultMessage = Label(footer, "Message", Left(row.LeftEdge(), 400, 56), "", 24, TextAnchor::MiddleLeft, false,
                              look::kAccentColor);
  save->onClick.Add(&state, &ShaftAlignment::SaveButtonOnClick);
}

// --- live move

void BuildMovePanel(const MainScene& scene, ShaftAlignment& state, SceneObject* panel) {
  const ScreenHeader header = CreateHeader(*panel, "Live move", "Back");
  header.back->onClick.Add(&state, &ShaftAlignment::BackButtonOnClick);
  state.UnitLabels.emplace_back(header.unit);
  SceneObject* content = CreateContentArea(*panel, "Content");
  AddSensorStatus(scene, *panel);
  state.MovePlaneText = Label(*content, "Plane", TopLeft(0, -8, 900, 48), "", 34, TextAnchor::MiddleLeft, true,
                              look::kAccentColor);
  for (const auto& [name, caption, side, foot, captionText] :
       {std::tuple{"Front", "M front feet", 0.0f, &state.MoveFront, &state.MoveFrontCaption},
        std::tuple{"Rear", "M rear feet", 0.5f, &state.MoveRear, &state.MoveRearCaption}}) {
    Image* card = CreateImage(*content, name, {}, Color::White());
    card->SetCornerRadius(20);
    RectLayout& r = card->transform().rect();
    r.anchorMin = {side, 0};
    r.anchorMax = {side + 0.5f, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = {side > 0 ? look::kGap / 2 : 0, -72};
    r.sizeDelta = {-look::kGap / 2, -(72 + 64)};
    *captionText = Label(card->sceneObject(), "Caption", TopLeft(24, -16, 300, 40), caption, 28, TextAnchor::MiddleLeft,
                         true, look::kMutedColor);
    foot->value = Label(card->sceneObject(), "Value", {{0.5f, 0.5f}, {40, 8}, {400, 120}}, "-----", 96,
                        TextAnchor::MiddleCenter, true);
    foot->arrow = Label(card->sceneObject(), "Arrow", {{0.5f, 0.5f}, {-210, 8}, {100, 120}}, "", 96,
                        TextAnchor::MiddleCenter, true);
    foot->words = Label(card->sceneObject(), "Words", {{0.5f, 0.5f}, {0, -80}, {480, 48}}, "", 34,
                        TextAnchor::MiddleCenter, true);
  }
  Text* hint = Label(*content, "Hint", {{0, 0}, {0, 8}, {100, 48}, {0, 0}}, "", 26, TextAnchor::MiddleLeft, false,
                     look::kMutedColor);
  hint->transform().SetAnchors({0, 0}, {1, 0});
  hint->transform().SetSizeDelta({0, 48});
  state.MoveHint = hint;
  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  Button* plane = CreateQuietButton(footer, "PlaneButton", row.FromLeft(260), "To horizontal");
  plane->onClick.Add(&state, &ShaftAlignment::MovePlaneButtonOnClick);
  state.MovePlaneCaption = CaptionOf(*plane);
  Button* done = CreatePrimaryButton(footer, "DoneButton", row.FromRight(280), "Measure again");
  done->onClick.Add(&state, &ShaftAlignment::MoveDoneButtonOnClick);
}

}  // namespace

// Creates the state under scene.states and returns it with its panels and views attached. The
// scene's states, settings button and confirm popup are used here, so they must be set before the
// call.
AppState* BuildShaftAlignmentState(MainScene& scene) {
  SceneObject* object = scene.states->CreateChild("ShaftAlignment");
  auto* state = object->AddComponent<ShaftAlignment>();
  state->SettingsButton = scene.settingsButton;
  state->AskFirst = AskWith(scene.confirm);
  state->UserInput = object->AddComponent<UserInputDataModel>();
  state->Setup = object->AddComponent<AlignmentSetup>();
  state->keyboard = object->AddComponent<NativeKeyboardController>();
  // The keyboard starts switched off; something has to enable it before it is used.
  state->keyboard->SetEnabled(false);
  using Distance = UserInputDataModel::Distance;
  state->DimensionsPanel = BuildMachineDimensionsPanel(scene, "AlignmentDimensions", *state->UserInput,
                                                       {Distance::S2M, Distance::C2M, Distance::M2F, Distance::F2F});

  SceneObject* setup = CreatePanel(scene, "AlignmentSetup");
  BuildSetupPanel(scene, *state, setup);
  SceneObject* measure = CreatePanel(scene, "AlignmentMeasure");
  BuildMeasurePanel(scene, *state, measure);
  SceneObject* result = CreatePanel(scene, "AlignmentResult");
  BuildResultPanel(*state, result);
  SceneObject* move = CreatePanel(scene, "AlignmentMove");
  BuildMovePanel(scene, *state, move);

  // This child gets a transition component instead of a panel, unlike the four views after it.
  object->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*object, "Setup", setup);
  AddScreenView(*object, "Measure", measure);
  AddScreenView(*object, "Result", result);
  AddScreenView(*object, "Move", move);
  return state;
}

}  // namespace tx
