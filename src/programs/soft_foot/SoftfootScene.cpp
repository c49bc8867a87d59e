#include "programs/soft_foot/SoftfootScene.h"

#include <array>
#include <string>

#include "frame/AppView.h"
#include "frame/ImmediateTransition.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/PenController.h"
#include "frame/widgets/ScreenDimmer.h"
#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoAbPopup.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"
#include "programs/machine_dimensions/MachineDimensionsScene.h"
#include "programs/machine_dimensions/UserInputDataModel.h"
#include "programs/soft_foot/ResultsDataModel.h"
#include "programs/soft_foot/Softfoot.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "scene/SensorStatusStrip.h"
#include "scene/ToleranceBox.h"

namespace tx {
namespace {

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

constexpr float kValueCardWidth = 420;
constexpr float kGuideWidth = 300;  // the guide slides in by its own width
constexpr float kLiveFont = 96;
constexpr float kResultFont = 72;
// Indexed by foot number and going round the machine: FM1A, FM2A, FM2B, FM1B. The first and last
// share x 11.8, the middle two 22.2; the A feet lie at z -5.7 and the B feet at 5.7.
const Vector3 kPenAtFeet[Softfoot::kFeet] = {{11.8f, 2.5f, -5.7f}, {22.2f, 2.5f, -5.7f}, {22.2f, 2.5f, 5.7f},
                                             {11.8f, 2.5f, 5.7f}};
// The camera looks at a foot from the front, above and to the left, with the foot right of
// the screen's centre, clear of the value card; the overview shows all four feet of M.
const Vector3 kFootCamera{-16, 26, -52};
// Both foot vectors are offsets added to a foot's position. For foot 0 the camera lands at (-4.2,
// 28.5, -57.7) and its target at (7.8, 4.5, -3.7).
const Vector3 kFootTarget{-4, 2, 2};
// Unlike the foot offsets, this pair is used directly as marker positions.
const Vector3 kFeetCamera{4, 44, -66};
const Vector3 kFeetTarget{12, 2, 0};

// The returned transform belongs to the new child of markers, so a jump that refers to it needs
// the markers object to stay alive.
Transform* Marker(SceneObject& markers, std::string name, Vector3 position) {
  SceneObject* marker = markers.CreateChild(std::move(name));
  marker->transform().SetLocalPosition(position);
  return &marker->transform();
}

ImmediateTransition* AddJump(SceneObject& state, const char* name, Transform* camera, Transform* target) {
  auto* view = state.CreateChild(name)->AddComponent<ImmediateTransition>();
  view->resultingCameraPosition = camera;
  view->resultingTargetPosition = target;
  return view;
}

// --- the measuring screen, shared by the four feet

void BuildMeasuringPanel(const MainScene& scene, Softfoot& state) {
  SceneObject* panel = CreateScenePanel(scene, "Softfoot");
  const ScreenHeader header = CreateHeader(*panel, "Soft foot", "Menu");
  header.back->onClick.Add(&state, &Softfoot::ExitButtonOnClick);
  SceneObject& bar = header.title->transform().parent()->sceneObject();
  header.title->transform().rect().sizeDelta.x = 220;
  state.FootTitle = Label(bar, "Foot", Left(128 + 232, 200, 64), "", 38, TextAnchor::MiddleLeft, false,
                          look::kAccentColor);
  state.UnitLabel = header.unit;
  RowLayout beside(72);
  beside.SkipRight(200);  // Menu
  beside.SkipRight(160);  // the unit
  Button* dimensions = CreateQuietButton(bar, "DimensionsButton", beside.FromRight(220), "Dimensions");
  dimensions->onClick.Add(&state, &Softfoot::DimensionsButtonOnClick);
  state.DimensionsButton = &dimensions->sceneObject();

  // The strip of the sensors' links below the header; the value card and the guide below it.
  AddSensorStatus(scene, *panel);
  const float below = look::kBarHeight + SensorStatusStrip::kHeight;
  Image* card = CreateImage(*panel, "Value", TopLeft(look::kMargin, -(below + look::kMargin), kValueCardWidth, 400),
                            Color::White());
  card->SetCornerRadius(20);
  SceneObject& c = card->sceneObject();
  Label(c, "Caption", TopLeft(24, -16, kValueCardWidth - 48, 44), "At the foot", 28, TextAnchor::MiddleLeft,
        true, look::kMutedColor);
  const UiPlace valuePlace = TopLeft(24, -72, kValueCardWidth - 48, 184);
  state.RawValueText = CreateToleranceBox(c, "Current", valuePlace, kLiveFont, 1e9, false);
  state.LiveValueText = CreateToleranceBox(c, "Deviation", valuePlace, kLiveFont, Softfoot::kTolerance, true);
  state.LiveValueText->sceneObject().SetActive(false);
  Text* hint = Label(c, "Hint", TopLeft(24, -264, kValueCardWidth - 48, 120), "", 26, TextAnchor::UpperLeft, false,
                     look::kMutedColor);
  hint->SetWrap(true);
  state.HintText = hint;

  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  Button* measure = CreateIconButton(footer, "MeasureButton", row.FromRight(280), "Measure", "display/save", true);
  measure->onClick.Add(&state, &Softfoot::MeasureButtonOnClick);

  // The guide waits beyond the right edge and slides in while a foot is measured.
  Image* guide = CreateImage(*panel, "Guide", {{1, 0.5f}, {0, (look::kFooterHeight - below) / 2},
                                               {kGuideWidth, 0}, {0, 0.5f}},
                             Color::White());
  guide->transform().SetAnchors({1, 0}, {1, 1});
  guide->transform().SetSizeDelta({kGuideWidth, -(below + look::kFooterHeight)});
  SceneObject& g = guide->sceneObject();
  Label(g, "Title", TopLeft(24, -24, kGuideWidth - 48, 48), "Measuring", 32, TextAnchor::MiddleLeft, true,
        look::kAccentColor);
  Text* steps = Label(g, "Text", TopLeft(24, -80, kGuideWidth - 48, 200),
                      "Loosen the foot, then tighten it again. Confirm when the value stands still.", 28,
                      TextAnchor::UpperLeft);
  steps->SetWrap(true);
  Button* confirm = CreatePrimaryButton(
      g, "ConfirmButton", {{0.5f, 0}, {0, 24 + look::kButtonHeight + look::kGap}, {kGuideWidth - 48, 80}, {0.5f, 0}},
      "Confirm");
  confirm->onClick.Add(&state, &Softfoot::ConfirmButtonOnClick);
  Button* abort = CreateQuietButton(g, "AbortButton", {{0.5f, 0}, {0, 24}, {kGuideWidth - 48, 80}, {0.5f, 0}}, "Abort");
  abort->onClick.Add(&state, &Softfoot::AbortButtonOnClick);
  state.GuideDrawer = &g;
}

// --- the results

void BuildFootCard(SceneObject& feet, Softfoot& state, int foot, const UiPlace& place) {
  const char* name = Softfoot::kFootNames[static_cast<std::size_t>(foot)];
  Image* card = CreateImage(feet, name, place, Color::White());
  card->SetCornerRadius(20);
  SceneObject& c = card->sceneObject();
  Label(c, "Name", TopLeft(24, -16, 200, 48), name, 34, TextAnchor::MiddleLeft, true);
  // The result fills the card below the name, left of the button that measures the foot again.
  constexpr float kInset = 24, kNameRow = 16 + 48 + 8, kButtonWidth = 200;
  ZelmoAbColorErrorBox* box = CreateToleranceBox(c, "Result", {}, kResultFont, Softfoot::kTolerance, true);
  RectLayout& r = box->transform().rect();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0, 0};
  r.anchoredPosition = {kInset, kInset};
  r.sizeDelta = {-(2 * kInset + kButtonWidth + look::kGap), -(kNameRow + kInset)};
  state.FootValueBoxes[static_cast<std::size_t>(foot)] = box;
  state.FootValueTexts[static_cast<std::size_t>(foot)] = box->ValueLabel;
  Button* again = CreateQuietButton(c, "MeasureAgainButton", Right(-kInset, kButtonWidth, 80), "Re-measure");
  CaptionOf(*again)->SetFontSize(24);
  again->onClick.Add([&state, foot] { state.ReMeasureButtonOnClick(foot); }, &state);
}

// Lays the four foot cards out as the feet stand seen from above (the front feet FM1A and
// FM2A nearer, below), and the save-info card beside them, in whatever space there is.
class FeetLayout : public Component {
 public:
  // Optional: while it is unset or inactive, the feet get the full width.
  Ref<SceneObject> saveInfo;

 protected:
  void Update() override {
    // The size is read afresh in each update, so a resized screen or a save-info card switched on
    // or off is taken up without any notification.
    const Vector2 size = transform().size();
    // Takes 30 % of the width up to 380: an area 1000 wide gives 300, one 1600 wide gives 380.
    const float infoWidth = saveInfo && saveInfo->activeSelf() ? std::min(380.0f, size.x * 0.3f) : 0;
    const float gridWidth = size.x - (infoWidth > 0 ? infoWidth + look::kGap : 0);
    // With a width of 1600, a height of 620, the info card shown and a gap of 20, the grid is 1200
    // wide and a cell 590 by 300; the lower row then starts at y -320.
    const float w = (gridWidth - look::kGap) / 2, h = (size.y - look::kGap) / 2;
    const std::pair<const char*, Vector2> cells[] = {
        {"FM1B", {0, 0}}, {"FM2B", {w + look::kGap, 0}}, {"FM1A", {0, -(h + look::kGap)}}, {"FM2A", {w + look::kGap, -(h + look::kGap)}}};
    for (const auto& [name, at] : cells)
      if (SceneObject* card = sceneObject().Find(name)) Place(*card, at, {w, h});
    if (infoWidth > 0) Place(*saveInfo, {gridWidth + look::kGap, 0}, {infoWidth, size.y});
  }

 private:
  // Anchors and pivot all sit in the top left corner, so a position counts right and, as negative
  // y, down from there, and sizeDelta is the plain size.
  static void Place(SceneObject& o, Vector2 at, Vector2 size) {
    RectLayout& r = o.transform().rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.anchoredPosition = at;
    r.sizeDelta = size;
  }
};

void BuildSaveInfo(SceneObject& feet, Softfoot& state, FeetLayout& layout) {
  Image* card = CreateImage(feet, "SaveInfo", TopLeft(0, 0, 400, 400), Color::White());
  card->SetCornerRadius(20);
  SceneObject& c = card->sceneObject();
  // The six values first, in the order the program fills them; their captions after them.
  const char* names[] = {"Name", "Date", "Time", "Sensor", "Note", "Application"};
  const char* captions[] = {"Name", "Date", "Time", "Sensor", "", "Measured with"};
  for (int i = 0; i < 6; ++i)
    Label(c, names[i], TopLeft(24, -56 - 64.0f * static_cast<float>(i), 352, 36), "", 28, TextAnchor::MiddleLeft, true)
        ->transform()
        .SetAnchors({0, 1}, {1, 1});
  SceneObject* labels = CreateUiObject(c, "Captions", {});
  labels->transform().Stretch();
  for (int i = 0; i < 6; ++i)
    Label(*labels, std::string("Caption") + names[i], TopLeft(24, -28 - 64.0f * static_cast<float>(i), 352, 28),
          captions[i], 22, TextAnchor::MiddleLeft, false, look::kMutedColor);
  Label(*labels, "Heading", TopLeft(24, -4, 352, 28), "", 22, TextAnchor::MiddleLeft);
  c.SetActive(false);
  state.SaveInfoPanel = &c;
  layout.saveInfo = &c;
}

SceneObject* BuildResultsPanel(const MainScene& scene, Softfoot& state) {
  SceneObject* panel = CreatePanel(scene, "SoftfootResults");
  const ScreenHeader header = CreateHeader(*panel, "Soft foot results", "Menu");
  header.back->onClick.Add(&state, &Softfoot::ExitButtonOnClick);  // as the footer's Done
  state.ResultsUnitLabel = header.unit;
  SceneObject* feet = CreateContentArea(*panel, "Feet");
  auto* layout = feet->AddComponent<FeetLayout>();
  for (int foot = 0; foot < Softfoot::kFeet; ++foot) BuildFootCard(*feet, state, foot, TopLeft(0, 0, 400, 300));
  BuildSaveInfo(*feet, state, *layout);

  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  ZelmoAbGuidableButton* exit = CreateGuidableButton(footer, "ExitButton", row.FromLeft(240), "Done");
  exit->onClick.Add(&state, &Softfoot::ExitButtonOnClick);
  Button* again = CreateQuietButton(footer, "RemeasureButton", row.FromLeft(330), "Measure all again");
  again->onClick.Add([&state] { state.ReMeasureButtonOnClick(); }, &state);
  ZelmoAbGuidableButton* save = CreateGuidableButton(footer, "SaveButton", row.FromRight(240), "Save", "display/save");
  state.LimitText = CreateToleranceLegend(footer, Left(row.LeftEdge(), 360, look::kButtonHeight));
  save->onClick.Add(&state, &Softfoot::SaveButtonOnClick);
  state.ExitButton = exit;
  state.SaveButton = save;
  state.RemeasureButton = &again->sceneObject();
  return panel;
}

ZelmoAbPopup* BuildRemeasurePopup(const MainScene& scene, Softfoot& state) {
  SceneObject* holder = CreateUiObject(*scene.overlay, "SoftfootRemeasurePopup", {});
  holder->transform().Stretch();
  auto* popup = holder->AddComponent<ZelmoAbPopup>();
  PopupCard card = CreatePopupCard(*holder, "drawer/warning", "Measure all feet again?", "The four results are cleared.");
  SceneObject& k = *card.card;
  Button* yes = CreatePrimaryButton(k, "YesButton", card.buttons.FromRight(280), "Measure again");
  yes->onClick.Add(&state, &Softfoot::PopupReMeasureButtonOnClick);
  Button* cancel = CreateQuietButton(k, "CancelButton", card.buttons.FromRight(200), "Cancel");
  cancel->onClick.Add(&state, &Softfoot::PopupCancelReMeasureButtonOnClick);
  SetKeysOfRiskyQuestion(*yes, *cancel);
  popup->PopupComponent = &k;
  popup->ScreenDimmer = scene.dimmer;
  return popup;
}

}  // namespace

AppState* BuildSoftfootState(MainScene& scene) {
  SceneObject* object = scene.states->CreateChild("Softfoot");
  auto* state = object->AddComponent<Softfoot>();
  state->SettingsButton = scene.settingsButton;
  state->Results = object->AddComponent<ResultsDataModel>();
  state->UserInput = object->AddComponent<UserInputDataModel>();
  state->keyboard = object->AddComponent<NativeKeyboardController>();
  state->keyboard->SetEnabled(false);
  state->Pen = scene.machine.pen;
  state->TdUnits = CreateTdUnitPair(scene.machine, "SoftfootUnits");

  BuildMeasuringPanel(scene, *state);
  SceneObject* measuring = scene.canvas->Find("Softfoot");
  SceneObject* results = BuildResultsPanel(scene, *state);
  state->ReMeasurePopup = BuildRemeasurePopup(scene, *state);
  using Distance = UserInputDataModel::Distance;
  state->DimensionsPanel =
      BuildMachineDimensionsPanel(scene, "MachineDimensions", *state->UserInput, {Distance::S2M, Distance::F2F});

  SceneObject* markers = object->CreateChild("Markers");
  Transform* feetCamera = Marker(*markers, "FeetCamera", kFeetCamera);
  Transform* feetTarget = Marker(*markers, "FeetTarget", kFeetTarget);
  std::array<Transform*, Softfoot::kFeet> footCamera{}, footTarget{};
  for (int foot = 0; foot < Softfoot::kFeet; ++foot) {
    const std::string name = Softfoot::kFootNames[static_cast<std::size_t>(foot)];
    footCamera[foot] = Marker(*markers, name + "Camera", kPenAtFeet[foot] + kFootCamera);
    footTarget[foot] = Marker(*markers, name + "Target", kPenAtFeet[foot] + kFootTarget);
  }

  // Views 0-15, in id order.
  AddJump(*object, "WayIn", feetCamera, feetTarget);
  for (int foot = 0; foot < Softfoot::kFeet; ++foot) {
    const std::string name = Softfoot::kFootNames[static_cast<std::size_t>(foot)];
    AddJump(*object, ("To" + name).c_str(), footCamera[foot], footTarget[foot]);
    AddScreenView(*object, ("Measure" + name).c_str(), measuring);
  }
  AddScreenView(*object, "Results", results);
  AddJump(*object, "LeaveResults", feetCamera, feetTarget);
  for (int foot = 0; foot < Softfoot::kFeet; ++foot) {
    const std::string name = Softfoot::kFootNames[static_cast<std::size_t>(foot)];
    AddJump(*object, ("BackTo" + name).c_str(), footCamera[foot], footTarget[foot]);
  }
  AddJump(*object, "WayOut", scene.overviewCamera, scene.overviewTarget);
  return state;
}

}  // namespace tx
