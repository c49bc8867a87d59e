#include "programs/three_point/ThreePointDemoScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "frame/ShaftRotation.h"
#include "frame/SplineTransition.h"
#include "frame/StateController.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/tween/SplinePath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/three_point/ThreePointDemo.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {

using look::Label;
using look::Right;
using look::TopLeft;

constexpr float kCardWidth = 460;
constexpr float kTurnSeconds = 2.0f;
constexpr float kFlightSeconds = 1.2f;

// The coupling from the front and above, left of the card; the units at 3 o'clock show
// behind the shaft.
const Vector3 kCamera{-6, 22, -30};
const Vector3 kTarget{4.5f, 8, 0};

// One step of the walk: a screen (with a next button) or a turn of the units.
struct Step {
  // Names the view object under the state and, behind the prefix ThreePoint, its panel, so a
  // change here changes the object paths too.
  const char* view;
  const char* title;
  const char* text;
  float turn;  // degrees; 0 for a screen
  // Null for a turn, which then gets a panel without footer and button.
  const char* next = nullptr;
};

// The turns add up to 90 + 90 - 180 = 0, so a full walk leaves the units where they began. A
// change to one turn needs a matching change in the others and in the texts.
const Step kSteps[] = {
    {"At9", "Units at 9 o'clock",
     "Two TD units sit on the shafts, one each side of the coupling, their beams on each other. The first pair of "
     "readings is taken at 9 o'clock.",
     0, "Next"},
    {"To12", "Turning to 12 o'clock", "Both shafts turn together by a quarter turn, the units with them.", 90},
    {"At12", "Units at 12 o'clock", "The second pair of readings is taken at the top.", 0, "Next"},
    {"To3", "Turning to 3 o'clock", "Another quarter turn in the same direction.", 90},
    {"At3", "Units at 3 o'clock",
     "The third pair is taken at 3 o'clock. Three readings a quarter turn apart give the offset and the angle of the "
     "shafts, up and down as well as sideways.",
     0, "Next"},
    {"Back", "Turning back", "Half a turn back to where the units started.", -180},
    {"Done", "Three points measured",
     "From the three pairs the alignment of the shafts is worked out, and from it the shims and moves at the feet "
     "of the machine.",
     0, "Finish"},
};

SceneObject* BuildStepPanel(const MainScene& scene, ThreePointDemo& state, const Step& step, int number) {
  SceneObject* panel = CreateScenePanel(scene, std::string("ThreePoint") + step.view);
  const ScreenHeader header = CreateHeader(*panel, "Three-point demo", "Menu");
  header.unit->SetText("");
  StateController* controller = scene.controller;
  header.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);

  const float height = 340;
  Image* card = CreateImage(*panel, "Card", TopLeft(0, -look::kBarHeight - look::kMargin, kCardWidth, height),
                            Color::White());
  card->SetCornerRadius(16);
  RectLayout& r = card->transform().rect();
  r.anchorMin = r.anchorMax = {1, 1};
  r.pivot = {1, 1};
  r.anchoredPosition.x = -look::kMargin;
  SceneObject& c = card->sceneObject();
  const float inner = kCardWidth - 48;
  const std::string stepText = "Step " + std::to_string(number) + " of " + std::to_string(std::size(kSteps));
  Label(c, "Step", TopLeft(24, -16, inner, 36), stepText, 24, TextAnchor::MiddleLeft,
        false, look::kMutedColor);
  Label(c, "Title", TopLeft(24, -56, inner, 48), step.title, 34, TextAnchor::MiddleLeft, true);
  Label(c, "Text", TopLeft(24, -112, inner, 170), step.text, 26, TextAnchor::UpperLeft)->SetWrap(true);
  state.AngleLabels.emplace_back(
      Label(c, "ShaftAngle", TopLeft(24, -height + 60, inner, 40), "", 28, TextAnchor::MiddleLeft, true,
            look::kAccentColor));

  if (step.next) {
    SceneObject& footer = CreateFooter(*panel);
    Button* next = CreatePrimaryButton(footer, "NextButton", RowLayout().FromRight(220), step.next);
    next->onClick.Add(&state, &ThreePointDemo::OnButtonClicked);
  }
  return panel;
}

SplinePath* CreatePath(SceneObject& parent, std::string name, std::vector<Vector3> anchors) {
  return parent.CreateChild(std::move(name))->AddComponent<SplinePath>(std::move(anchors));
}

// From the overview of the machine to the coupling, the camera swinging up on the way.
void AddWayIn(const MainScene& scene, SceneObject& state) {
  auto* flight = state.CreateChild("WayIn")->AddComponent<SplineTransition>();
  // Both starting points are copied while building; if the overview camera is moved later, these
  // anchors keep the old place.
  const Vector3 fromCamera = scene.overviewCamera->localPosition();
  const Vector3 fromTarget = scene.overviewTarget->localPosition();
  SceneObject* paths = state.CreateChild("Paths");
  flight->CameraSpline =
      CreatePath(*paths, "WayInCamera", {fromCamera, (fromCamera + kCamera) * 0.5f + Vector3{0, 8, 0}, kCamera});
  // The middle anchor lies on the straight line between the ends, so the target does not swing up
  // as the camera does.
  flight->TargetSpline = CreatePath(*paths, "WayInTarget", {fromTarget, (fromTarget + kTarget) * 0.5f, kTarget});
  flight->Duration = kFlightSeconds;
}

}  // namespace

AppState* BuildThreePointDemoState(MainScene& scene) {
  SceneObject* s = scene.states->CreateChild("ThreePointDemo");
  auto* state = s->AddComponent<ThreePointDemo>();
  state->SettingsButton = scene.settingsButton;
  state->RotatingShaft = &scene.machine.turnM->transform();
  state->GhostUnits = &CreateTdUnitPair(scene.machine, "ThreePointUnits")->transform();

  AddWayIn(scene, *s);
  int number = 0;
  for (const Step& step : kSteps) {
    SceneObject* panel = BuildStepPanel(scene, *state, step, ++number);
    if (step.turn == 0) {
      AddScreenView(*s, step.view, panel);
      continue;
    }
    auto* turn = s->CreateChild(step.view)->AddComponent<ShaftRotation>();
    turn->targetRotation = step.turn;
    turn->Duration = kTurnSeconds * std::abs(step.turn) / 90;
    turn->GUIPanel = panel;
  }
  return state;
}

}  // namespace tx
