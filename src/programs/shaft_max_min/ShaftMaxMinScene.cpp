#include "programs/shaft_max_min/ShaftMaxMinScene.h"

#include <string>
#include <vector>

#include "frame/AppView.h"
#include "frame/ImmediateTransition.h"
#include "frame/SplineTransition.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/PenController.h"
#include "frame/widgets/ScreenDimmer.h"
#include "frame/widgets/ShaftRotationController.h"
#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "frame/widgets/ZelmoAbPopup.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/tween/SplinePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "lists/ResultLimits.h"
#include "programs/machines/MachinesScene.h"
#include "programs/shaft_max_min/BearingClearance.h"
#include "programs/shaft_max_min/RunOut.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "lists/ShaftMaxMinFormat.h"
#include "scene/SensorStatusStrip.h"

namespace tx {
namespace {

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

constexpr float kPointsWidth = 540;
constexpr float kPointRowHeight = 56;
constexpr float kPointRowGap = 4;
// ShaftMaxMin.cpp moves the drawer by its own constant, kGuideDrawerShift (-300), so the two have
// to be changed together.
constexpr float kGuideWidth = 300;  // the drawer slides in by this much
constexpr float kFlightSeconds = 1.2f;

// Where the camera stands and what it looks at.
struct Pose {
  Vector3 camera, target;
};

// The machine in the left part of the screen, clear of the list of points.
const Pose kOverview{{-4, 34, -84}, {17, 5, 0}};

struct PointLook {
  const char* caption;  // the result box's ValueName: what the row and the file call the point
  Pose pose;            // the camera at the point, the pen in the middle of the screen
};

// What sets one program's screens apart from the other's.
struct ProgramLook {
  const char* name;  // of the state object and its panels
  const char* title;
  const char* methodName;
  double tolerance;  // mm, of the result and live boxes
  const char* guideTitle;
  const char* guideText;
  // Order and number must agree with the program's MeasurePoints(): the position here becomes the
  // point index behind the row, the box and the views, while ExitViewId counts MeasurePoints().
  // Six entries put the way out at id 15, and 2 * 6 + 3 gives the same.
  std::vector<PointLook> points;
};

const ProgramLook kRunOut{
    "RunOut",
    "Run-out",
    shaft_max_min_format::kRunOut.measurementType.data(),
    limits::kRunOutMm,
    "Turn the shaft",
    "Turn the shaft slowly through at least one full turn, in one direction, until the time is up.",
    {{"Coupling M, rim", {{9, 19, -22}, {2.4f, 11.2f, 0}}},
     {"Coupling S, rim", {{-7, 19, -22}, {-2.4f, 11.2f, 0}}},
     {"Coupling M, face", {{6, 8, -18}, {1.2f, 6.8f, 0}}},
     {"Coupling S, face", {{-6, 8, -18}, {-1.2f, 6.8f, 0}}},
     {"Shaft M", {{10, 15, -17}, {4.6f, 9.6f, 0}}},
     // The live box sits in the middle here: the pen stands left of it.
     {"Shaft S", {{-5, 15, -17}, {0.5f, 9.8f, 0}}}}};

const ProgramLook kBearingClearance{
    "BearingClearance",
    "Bearing clearance",
    shaft_max_min_format::kBearingClearance.measurementType.data(),
    limits::kBearingClearanceMm,
    "Lift the shaft",
    "Lift the shaft with a bar next to the bearing and let it down again. Do not turn the shaft.",
    {{"Bearing M", {{1, 15, -19}, {7.4f, 9.6f, 0}}}, {"Bearing S", {{-1, 15, -19}, {-7.4f, 9.6f, 0}}}}};

// --- widgets

// A value box coloured by tolerance: a white card per band, each with its colour overlay, and
// the value on top.
ZelmoAbColorErrorBox* CreateToleranceBox(SceneObject& parent, std::string name, const UiPlace& place, float fontSize,
                                         double tolerance) {
  SceneObject* holder = CreateUiObject(parent, std::move(name), place);
  auto* box = holder->AddComponent<ZelmoAbColorErrorBox>();
  // Pointers to members let one loop build the three bands and store each card and overlay in its
  // own field of the box. A row that names the wrong field would show the wrong colour for a band.
  const struct {
    const char* band;
    const char* overlay;
    unsigned rgb;
    Ref<SceneObject> ZelmoAbColorErrorBox::*bandField;
    Ref<SceneObject> ZelmoAbColorErrorBox::*overlayField;
  } bands[] = {
      {"WithinTol", "Ok", 0x3FA34D, &ZelmoAbColorErrorBox::BackGroundWithinTol, &ZelmoAbColorErrorBox::BackGroundWithinTolOk},
      {"OneTol", "Nok", 0xE9A23B, &ZelmoAbColorErrorBox::BackGroundOneTol, &ZelmoAbColorErrorBox::BackGroundOneTolNok},
      {"TwoTol", "Nok", 0xD64541, &ZelmoAbColorErrorBox::BackGroundTwoTol, &ZelmoAbColorErrorBox::BackGroundTwoTolNok},
  };
  for (const auto& b : bands) {
    Image* card = CreateImage(*holder, b.band, {}, Color::White());
    card->transform().Stretch();
    card->SetCornerRadius(12);
    card->SetRaycastTarget(false);
    Image* overlay = CreateImage(card->sceneObject(), b.overlay, {}, Color::FromRgb(b.rgb, 0.28f));
    overlay->transform().Stretch();
    overlay->SetCornerRadius(12);
    overlay->SetRaycastTarget(false);
    // The overlays start hidden; the box gets references to them below.
    overlay->sceneObject().SetActive(false);
    box->*b.bandField = &card->sceneObject();
    box->*b.overlayField = &overlay->sceneObject();
  }
  // The placeholder contains "---", which ShowsResult treats as no result, so a point that was not
  // measured stays out of the text file.
  Text* value = Label(*holder, "Value", {}, "-----", fontSize, TextAnchor::MiddleCenter, true);
  value->transform().Stretch();
  value->SetRaycastTarget(false);
  box->ValueLabel = value;
  box->Tolerance = tolerance;
  // Called last, once the bands and the label are assigned. A new box thus starts out inactivated,
  // as PopupReMeasureButtonOnClick leaves it after clearing.
  box->Inactivate();
  return box;
}

// A white card with rounded corners.
Image* CreateCard(SceneObject& parent, std::string name, const UiPlace& place) {
  Image* card = CreateImage(parent, std::move(name), place, Color::White());
  card->SetCornerRadius(16);
  return card;
}

// --- the overview

SceneObject* BuildOverviewPanel(const MainScene& scene, ShaftMaxMin& state, const ProgramLook& program) {
  SceneObject* panel = CreateScenePanel(scene, program.name);
  const ScreenHeader header = CreateHeader(*panel, program.title, "Menu");
  scene.engine->Destroy(&header.back->sceneObject());  // the exit button takes its place and guidance
  state.UnitLabel = header.unit;
  SceneObject& bar = *panel->Find("Header");
  state.ExitButton = CreateGuidableButton(bar, "ExitButton", Right(-look::kMargin, 200, 72), "Menu", "display/back");
  state.ExitButton->onClick.Add(&state, &ShaftMaxMin::ExitButtonOnClick);
  // The machine library left of the unit caption: the results name the machine chosen.
  RowLayout beside(72);
  beside.SkipRight(200);  // Menu
  beside.SkipRight(160);  // the unit
  Button* machine = CreateIconButton(bar, "MachineButton", beside.FromRight(230), "Machine", "frame/icon-alignment", false);
  machine->onClick.Add([&state] { OpenMachines(state.engine(), nullptr, nullptr); }, &state);

  const float rows = static_cast<float>(program.points.size());
  const float height = 60 + rows * (kPointRowHeight + kPointRowGap);
  AddSensorStatus(scene, *panel);
  const float top = look::kBarHeight + SensorStatusStrip::kHeight + look::kMargin;
  Image* points = CreateCard(*panel, "Points", TopLeft(0, -top, kPointsWidth, height));
  RectLayout& r = points->transform().rect();
  r.anchorMin = r.anchorMax = {1, 1};
  r.pivot = {1, 1};
  r.anchoredPosition.x = -look::kMargin;
  SceneObject& list = points->sceneObject();
  Label(list, "Caption", TopLeft(24, -12, 300, 44), "Measure points", 26, TextAnchor::MiddleLeft, true,
        look::kMutedColor);
  for (std::size_t k = 0; k < program.points.size(); ++k) {
    const float y = -52 - static_cast<float>(k) * (kPointRowHeight + kPointRowGap);
    Button* row = CreateRowButton(list, "Point" + std::to_string(k), TopLeft(12, y, kPointsWidth - 24, kPointRowHeight));
    SceneObject& o = row->sceneObject();
    Label(o, "Number", Left(12, 40, 48), std::to_string(k + 1), 28, TextAnchor::MiddleCenter, true, look::kAccentColor);
    Label(o, "Name", Left(60, 256, 48), program.points[k].caption, 26, TextAnchor::MiddleLeft);
    state.ResultUnitTexts.emplace_back(
        Label(o, "Unit", Right(-8, 56, 48), "mm", 24, TextAnchor::MiddleLeft, false, look::kMutedColor));
    ZelmoAbColorErrorBox* result = CreateToleranceBox(o, "Result", Right(-68, 132, 48), 30, program.tolerance);
    result->ValueName = program.points[k].caption;
    result->ShowToleranceColor = true;
    state.ResultValueTexts.emplace_back(result);
    const int point = static_cast<int>(k);
    row->onClick.Add([&state, point] { state.MeasurePointButtonOnClick(point); }, &state);
  }

  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  Button* clear = CreateQuietButton(footer, "ClearButton", row.FromLeft(220), "Clear all");
  clear->onClick.Add(&state, &ShaftMaxMin::ReMeasureButtonOnClick);
  state.RemeasureButton = &clear->sceneObject();
  state.SaveButton = CreateGuidableButton(footer, "SaveButton", row.FromRight(220), "Save", "display/save");
  state.SaveButton->onClick.Add(&state, &ShaftMaxMin::SaveButtonOnClick);

  // What the screenshot of a save shows about it: name, date, time, pen, a gap, the app.
  Image* info = CreateCard(*panel, "SaveInfo", TopLeft(look::kMargin, 0, 400, 6 * 34 + 24));
  RectLayout& ir = info->transform().rect();
  ir.anchorMin = ir.anchorMax = {0, 0};
  ir.pivot = {0, 0};
  ir.anchoredPosition = {look::kMargin, look::kFooterHeight + look::kMargin};
  for (int line = 0; line < 6; ++line)
    Label(info->sceneObject(), "Line" + std::to_string(line), TopLeft(20, -12 - 34.0f * static_cast<float>(line), 360, 34),
          "", line == 0 ? 28 : 24, TextAnchor::MiddleLeft, line == 0, line == 0 ? look::kInkColor : look::kMutedColor);
  info->sceneObject().SetActive(false);
  state.SaveInfoPanel = &info->sceneObject();
  return panel;
}

// --- measuring a point

SceneObject* BuildSamplingTime(SceneObject& footer, ShaftMaxMin& state) {
  SceneObject* group = CreateUiObject(footer, "SamplingTime", Left(look::kMargin, 300, look::kFooterHeight));
  Label(*group, "Caption", TopLeft(0, -6, 300, 28), "Sampling time", 22, TextAnchor::MiddleCenter, false,
        look::kMutedColor);
  // The three buttons fill the group's width of 300: 0 to 72, 84 to 216 around the centre, and 228
  // to 300, with gaps of 12. A wider button takes its room from these gaps.
  const UiPlace less = {{0, 0}, {0, 10}, {72, 64}, {0, 0}};
  const UiPlace seconds = {{0.5f, 0}, {0, 10}, {132, 64}, {0.5f, 0}};
  const UiPlace more = {{1, 0}, {0, 10}, {72, 64}, {1, 0}};
  CreateQuietButton(*group, "Less", less, "−")->onClick.Add([&state] { state.SamplingTimeStepOnClick(-1); }, &state);
  // The caption stands in until OnSettingsChanged writes the real sampling time through
  // SamplingTimeText.
  Button* value = CreateQuietButton(*group, "Seconds", seconds, "3 s");
  value->onClick.Add(&state, &ShaftMaxMin::SamplingTimeOnClick);
  state.SamplingTimeText = CaptionOf(*value);
  CreateQuietButton(*group, "More", more, "+")->onClick.Add([&state] { state.SamplingTimeStepOnClick(1); }, &state);
  return group;
}

SceneObject* BuildGuideDrawer(SceneObject& panel, ShaftMaxMin& state, const ProgramLook& program) {
  // Resting just beyond the right edge; recording slides it in by its width.
  Image* drawer = CreateImage(panel, "Guide", {{1, 0.5f}, {0, (look::kFooterHeight - look::kBarHeight) / 2},
                                               {kGuideWidth, 0}, {0, 0.5f}},
                              Color::White());
  // Anchored along the whole right edge, with the pivot on the drawer's left side, so at rest it
  // lies just outside the panel.
  drawer->transform().SetAnchors({1, 0}, {1, 1});
  // The height gives up the room of both bars, and the vertical offset above makes up for their
  // difference. With a bar of 80 and a footer of 120, say, the drawer is 200 shorter than the
  // panel and sits 20 higher, so it ends exactly at both.
  drawer->transform().SetSizeDelta({kGuideWidth, -(look::kBarHeight + look::kFooterHeight)});
  SceneObject& d = drawer->sceneObject();
  Label(d, "Title", TopLeft(24, -24, kGuideWidth - 48, 44), program.guideTitle, 32, TextAnchor::MiddleLeft, true);
  Text* text = Label(d, "Text", TopLeft(24, -76, kGuideWidth - 48, 200), program.guideText, 26, TextAnchor::UpperLeft,
                     false, look::kMutedColor);
  text->SetWrap(true);
  SceneObject* countDown = CreateUiObject(d, "CountDown", {{0.5f, 0}, {0, 32}, {kGuideWidth - 48, 120}, {0.5f, 0}});
  CreateSpinner(*countDown, "Spinner", Left(8, 72, 72), look::kAccentColor);
  state.SecondsLeft = Label(*countDown, "SecondsLeft", Right(-8, 150, 120), "", 96, TextAnchor::MiddleRight, true,
                            look::kAccentColor);
  // The CountDown routine switches this on and abortMinMax switches it off, so outside a recording
  // it stays hidden even if the drawer is in view.
  countDown->SetActive(false);
  state.CountDownSpinner = countDown;
  return &d;
}

SceneObject* BuildMeasuringPanel(const MainScene& scene, ShaftMaxMin& state, const ProgramLook& program) {
  SceneObject* panel = CreateScenePanel(scene, std::string(program.name) + "Point");
  const ScreenHeader header = CreateHeader(*panel, "", "Back");
  scene.engine->Destroy(&header.back->sceneObject());  // a guidable button takes its place
  state.PointNameText = header.title;
  state.PointUnitLabel = header.unit;
  SceneObject& bar = *panel->Find("Header");
  state.ExitMeasurementButton = CreateGuidableButton(bar, "BackButton", Right(-look::kMargin, 200, 72), "Back", "display/back");
  state.ExitMeasurementButton->onClick.Add(&state, &ShaftMaxMin::ExitMeasurementButtonOnClick);

  ZelmoAbColorErrorBox* live = CreateToleranceBox(*panel, "LiveValue", {{0.5f, 0.5f}, {}, {260, 96}}, 56, program.tolerance);
  state.LiveValueText = live;
  state.GuideDrawer = BuildGuideDrawer(*panel, state, program);
  // The strip of the pen's link above the guide, which starts below it.
  AddSensorStatus(scene, *panel);
  RectLayout& guide = state.GuideDrawer->transform().rect();
  guide.sizeDelta.y -= SensorStatusStrip::kHeight;
  guide.anchoredPosition.y -= SensorStatusStrip::kHeight / 2;

  Text* status = Label(*panel, "Status", {{0, 0}, {look::kMargin, look::kFooterHeight + 12}, {720, 64}, {0, 0}}, "", 26,
                       TextAnchor::LowerLeft, true, look::kAccentColor);
  status->SetWrap(true);
  state.StatusText = status;

  SceneObject& footer = CreateFooter(*panel);
  RowLayout row;
  const UiPlace main = row.FromRight(220);  // Start, then Confirm once the time is up
  state.StartButton = CreateGuidableButton(footer, "StartButton", main, "Start");
  state.StartButton->onClick.Add(&state, &ShaftMaxMin::StartMinMaxButtonOnClick);
  state.ConfirmButton = CreateGuidableButton(footer, "ConfirmButton", main, "Confirm");
  state.ConfirmButton->onClick.Add(&state, &ShaftMaxMin::ConfirmButtonOnClick);
  state.RemeasureMeasurementButton = CreateGuidableButton(footer, "MeasureAgainButton", row.FromRight(260), "Measure again");
  state.RemeasureMeasurementButton->onClick.Add(&state, &ShaftMaxMin::StartMinMaxButtonOnClick);
  state.SamplingTimeControl = BuildSamplingTime(footer, state);
  return panel;
}

// --- the clear-all question

void BuildClearPopup(const MainScene& scene, ShaftMaxMin& state, const ProgramLook& program) {
  SceneObject* holder = CreateUiObject(*scene.overlay, std::string(program.name) + "ClearPopup", {});
  holder->transform().Stretch();
  auto* popup = holder->AddComponent<ZelmoAbPopup>();
  PopupCard card = CreatePopupCard(*holder, "drawer/warning", "Clear all results?", "Every point is measured afresh.");
  SceneObject& k = *card.card;
  Button* clear = CreatePrimaryButton(k, "ClearButton", card.buttons.FromRight(220), "Clear all");
  clear->onClick.Add(&state, &ShaftMaxMin::PopupReMeasureButtonOnClick);
  Button* cancel = CreateQuietButton(k, "CancelButton", card.buttons.FromRight(200), "Cancel");
  cancel->onClick.Add(&state, &ShaftMaxMin::PopupCancelReMeasureButtonOnClick);
  SetKeysOfRiskyQuestion(*clear, *cancel);
  popup->PopupComponent = &k;
  popup->ScreenDimmer = scene.dimmer;
  state.ReMeasurePopup = popup;
}

// --- views and camera paths

SplinePath* CreatePath(SceneObject& parent, std::string name, std::vector<Vector3> anchors) {
  return parent.CreateChild(std::move(name))->AddComponent<SplinePath>(std::move(anchors));
}

// t = 0 gives a, t = 1 gives b. t is not clamped, so values outside 0 to 1 run past the ends.
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// A flight from one pose to another, the camera swinging up on the way.
SplineTransition* AddFlight(SceneObject& state, SceneObject& paths, const std::string& name, const Pose& from,
                            const Pose& to, float seconds) {
  auto* flight = state.CreateChild(name)->AddComponent<SplineTransition>();
  // Half way between the two cameras, raised by 6. From the overview (-4, 34, -84) to Shaft M (10,
  // 15, -17) that is (3, 24.5, -50.5), raised to (3, 30.5, -50.5).
  const Vector3 middle = Lerp(from.camera, to.camera, 0.5f) + Vector3{0, 6, 0};
  flight->CameraSpline = CreatePath(paths, name + "Camera", {from.camera, middle, to.camera});
  // The target gets three anchors like the camera, but its middle one lies on the straight line,
  // so only the camera swings up.
  flight->TargetSpline = CreatePath(paths, name + "Target", {from.target, Lerp(from.target, to.target, 0.5f), to.target});
  flight->Duration = seconds;
  return flight;
}

ImmediateTransition* AddJump(SceneObject& state, const char* name, const MainScene& scene) {
  auto* jump = state.CreateChild(name)->AddComponent<ImmediateTransition>();
  // Both jumps use the scene's overview camera and target. The first flight starts from the same
  // pose, so the way in hands over to it without a visible step.
  jump->resultingCameraPosition = scene.overviewCamera;
  jump->resultingTargetPosition = scene.overviewTarget;
  return jump;
}

template <class Program>
Program* BuildProgram(MainScene& scene, const ProgramLook& look) {
  SceneObject& object = *scene.states->CreateChild(look.name);
  auto* state = object.AddComponent<Program>();
  state->SettingsButton = scene.settingsButton;
  state->MethodName = look.methodName;
  state->Pen = scene.machine.pen;
  state->keyboard = object.AddComponent<NativeKeyboardController>();
  // Must start disabled: the state takes an enabled keyboard as one in use and would refuse to ask
  // for a file name or a sampling time.
  state->keyboard->SetEnabled(false);
  SceneObject& paths = *object.CreateChild("Paths");

  // Positions are copied at build time, so moving the overview camera afterwards does not bend the
  // flight that starts here.
  const Pose menu{scene.overviewCamera->position(), scene.overviewTarget->position()};
  SceneObject* overview = BuildOverviewPanel(scene, *state, look);
  SceneObject* measuring = BuildMeasuringPanel(scene, *state, look);
  BuildClearPopup(scene, *state, look);

  // Views by position: 0 way in, 1 to the overview, 2 the overview, 2k + 3 / 2k + 4 per point, then the way out.
  AddJump(object, "WayIn", scene);
  AddFlight(object, paths, "ToOverview", menu, kOverview, 1.5f);
  AddScreenView(object, "Overview", overview);
  // Each point needs exactly this pair, flight first: k = 2 gives ids 7 and 8. The state finds the
  // way back by subtracting one from the measuring view's id, so a further view in between would
  // break it.
  for (std::size_t k = 0; k < look.points.size(); ++k) {
    const std::string n = std::to_string(k);
    AddFlight(object, paths, "ToPoint" + n, kOverview, look.points[k].pose, kFlightSeconds);
    AddScreenView(object, ("Point" + n).c_str(), measuring);
  }
  AddJump(object, "WayOut", scene);
  return state;
}

// The shafts turn through a frame each, so that a key on them shows the turning.
ShaftRotationController* AddTurning(SceneObject* frame) {
  if (!frame) return nullptr;
  auto* turning = frame->GetComponent<ShaftRotationController>();
  // A frame that already has the component keeps it, so a second call returns the same controller
  // instead of adding another to the frame.
  if (!turning) turning = frame->AddComponent<ShaftRotationController>();
  // Stays still until showGuide enables the shaft of the chosen point for a recording.
  turning->SetEnabled(false);
  return turning;
}

}  // namespace

AppState* BuildRunOutState(MainScene& scene) {
  RunOut* state = BuildProgram<RunOut>(scene, kRunOut);
  // The shafts belong to RunOut and not to the common base, which is why BuildProgram returns the
  // concrete type. A missing frame leaves the reference null, and the state checks a shaft before
  // using it.
  state->MShaft = AddTurning(scene.machine.turnM);
  state->SShaft = AddTurning(scene.machine.turnS);
  return state;
}

// Here the shaft is lifted and not turned, so no turning frames are set up.
AppState* BuildBearingClearanceState(MainScene& scene) { return BuildProgram<BearingClearance>(scene, kBearingClearance); }

}  // namespace tx
