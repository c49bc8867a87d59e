/*
 * Builds a small scene in code and wires its controls to one controller. The canvas comes first,
 * because the controller is a component on it; the world, the controls and the list are then built
 * around that controller and fill in its references. Input events call the controller's handlers,
 * which change labels, switch the turning box or start the camera flight. The handlers use those
 * references without a null check, so all three build steps must be done before the first event
 * arrives.
 */
#include "scene/DemoScene.h"

#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/tween/SplinePath.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

namespace tx {
namespace {

constexpr float kTurnSpeed = 40;  // degrees per second
constexpr double kFlightSeconds = 4;
constexpr int kRows = 50;
const Vector3 kLookAt{0, 0.6f, 0};

// Turns its object about the world's vertical axis.
class Turntable : public Component {
 protected:
  void Update() override {
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.05 s
    // turns 2 degrees, a full turn takes 9 s. The new turn is multiplied from the left, which
    // makes it act about the world's axis and not the object's own.
    transform().SetRotation(Quaternion::AngleAxis(kTurnSpeed * static_cast<float>(engine().time().deltaTime()),
                                                  Vector3::Up()) *
                            transform().rotation());
  }
};

// Keeps its object (the camera) looking at a point after everything else has moved.
class AimAt : public Component {
 public:
  explicit AimAt(Vector3 target) : target_(target) {}

 protected:
  // Runs in LateUpdate so that it aims from the position the camera has reached in this frame;
  // during the flight the path sets the position and this sets the direction.
  void LateUpdate() override { transform().LookAt(target_); }

 private:
  Vector3 target_;
};

class DemoController : public Component {
 public:
  Ref<Text> countLabel, greeting, selected;
  Ref<Turntable> turntable;
  Ref<Button> flyButton;
  Ref<SplinePath> flightPath;
  Ref<Camera> camera;

  void OnCount() {
    ++presses_;
    countLabel->SetText("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
  }
  // Disabling the component only stops further turning; the box keeps its angle and goes on from
  // there.
  void OnTurnChanged(bool on) { turntable->SetEnabled(on); }
  void OnNameEntered(std::string name) { greeting->SetText(name.empty() ? "Hello!" : "Hello, " + name + "!"); }
  void OnRowPicked(int row) { selected->SetText("Selected: Row " + std::to_string(row)); }
  void OnFly() {
    // The button stays off for the whole flight, so a second flight cannot be started from it over
    // the first; the completion callback turns it on again and restores the caption.
    flyButton->SetInteractable(false);
    SetCaption(*flyButton, "Flying…");
    Tween::MoveAlongPath(camera->transform(), *flightPath, 0, 1, kFlightSeconds).OnComplete([this] {
      flyButton->SetInteractable(true);
      SetCaption(*flyButton, "Fly around");
    });
  }

 private:
  static void SetCaption(Button& button, std::string caption) {
    // The caption is a child object named "Label"; a button without one is left as it is.
    if (auto* label = button.sceneObject().Find("Label")) label->GetComponent<Text>()->SetText(std::move(caption));
  }
  int presses_ = 0;
};

void BuildWorld(Engine& engine, DemoController& c) {
  SceneObject* cameraObject = engine.CreateObject("Camera");
  cameraObject->transform().SetPosition({0, 2.6f, -6.5f});
  cameraObject->transform().LookAt(kLookAt);
  c.camera = cameraObject->AddComponent<Camera>();
  c.camera->SetFieldOfView(45);
  // Added with the same target as the LookAt above, so the view does not jump on the first frame.
  cameraObject->AddComponent<AimAt>(kLookAt);

  SceneObject* path = engine.CreateObject("FlightPath");
  // The first and last points are equal and match the camera's starting position, so a flight ends
  // where it began and can be repeated.
  c.flightPath = path->AddComponent<SplinePath>(std::vector<Vector3>{
      {0, 2.6f, -6.5f}, {5, 2.2f, -3}, {5.5f, 3, 3}, {0, 4, 6}, {-5.5f, 3, 3}, {-5, 2.2f, -3}, {0, 2.6f, -6.5f}});

  SceneObject* floor = engine.CreateObject("Floor");
  floor->transform().SetPosition({0, -0.1f, 0});
  floor->transform().SetLocalScale({10, 0.2f, 10});
  floor->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromRgb(0x8C949E));

  SceneObject* box = engine.CreateObject("Box");
  // Here and for the drum and the ball the height is half the vertical scale (0.7 for 1.4), so a
  // unit shape centred on its origin stands on y = 0, where the top of the floor is.
  box->transform().SetPosition({0, 0.7f, 0});
  box->transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  box->AddComponent<MeshRenderer>(MeshShape::Box, Color::FromRgb(kAccentRgb));
  c.turntable = box->AddComponent<Turntable>();

  SceneObject* drum = engine.CreateObject("Drum");
  drum->transform().SetPosition({-1.6f, 0.5f, 1.8f});
  drum->transform().SetLocalScale({0.8f, 1.0f, 0.8f});
  drum->AddComponent<MeshRenderer>(MeshShape::Cylinder, Color::FromRgb(0x4A90C2));

  SceneObject* ball = engine.CreateObject("Ball");
  ball->transform().SetPosition({1.6f, 0.45f, 1.6f});
  ball->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
  ball->AddComponent<MeshRenderer>(MeshShape::Sphere, Color::FromRgb(0xF2C14E));
}

void BuildControls(SceneObject& canvas, DemoController& c) {
  // Anchor and pivot are both the top left corner, so positions count from there and y is negative
  // downwards: the count button starts at -124, is 72 high and ends at -196, 8 above its label.
  const Vector2 topLeft{0, 1};
  Image* panel = CreateImage(canvas, "Controls", {topLeft, {16, -16}, {448, 688}, topLeft}, Color::White().WithAlpha(0.94f));
  panel->SetCornerRadius(16);
  SceneObject& p = panel->sceneObject();

  CreateText(p, "Title", {topLeft, {24, -16}, {400, 56}, topLeft}, "<b>Trammelux</b> <color=#E65741>demo</color>", 40);
  CreateText(p, "Subtitle", {topLeft, {24, -72}, {400, 32}, topLeft}, "Buttons, a list, typing and a turning box", 20)
      ->SetColor(Color::FromRgb(0x6A6A6A));

  Button* count = CreateButton(p, "CountButton", {topLeft, {24, -124}, {320, 72}, topLeft}, "Press me");
  count->onClick.Add(&c, &DemoController::OnCount);
  // The same wording that OnCount writes, so the first press changes only the number and the
  // plural.
  c.countLabel = CreateText(p, "CountLabel", {topLeft, {24, -204}, {400, 48}, topLeft}, "Pressed 0 times");

  Toggle* turn = CreateToggle(p, "TurnToggle", {topLeft, {24, -268}, {320, 56}, topLeft}, "Turn the box", true);
  turn->onValueChanged.Add(&c, &DemoController::OnTurnChanged);

  InputField* name = CreateInputField(p, "NameInput", {topLeft, {24, -348}, {400, 72}, topLeft}, "Type a name");
  name->onEndEdit.Add(&c, &DemoController::OnNameEntered);
  // The unchecked cast relies on the field's target graphic being an Image.
  static_cast<Image*>(name->targetGraphic())->SetColor(Color::FromRgb(0xEDEDED));
  c.greeting = CreateText(p, "Greeting", {topLeft, {24, -428}, {400, 48}, topLeft}, "Hello!");

  c.flyButton = CreateButton(p, "FlyButton", {topLeft, {24, -500}, {320, 72}, topLeft}, "Fly around",
                             Color::FromRgb(0x3D6F99));
  c.flyButton->onClick.Add(&c, &DemoController::OnFly);
}

void BuildList(SceneObject& canvas, DemoController& c) {
  const Vector2 topRight{1, 1};
  Image* header = CreateImage(canvas, "Header", {topRight, {-16, -16}, {392, 72}, topRight}, Color::FromRgb(0x2B2B2B));
  header->SetCornerRadius(12);
  c.selected = CreateText(canvas, "Selected", {topRight, {-32, -16}, {360, 72}, topRight}, "Selected: none", 26);
  c.selected->SetColor(Color::White());

  // Starts 8 below the header, which ends at -88, and ends at -704, level with the controls panel
  // on the left.
  ScrollRect* list = CreateScrollView(canvas, "List", {topRight, {-16, -96}, {392, 608}, topRight});
  SceneObject& content = *list->content();
  // Counts from 1 because i is both the object's name and the number shown. The rows' heights add
  // up to 3200 against the list's 608, so the list has to scroll.
  for (int i = 1; i <= kRows; ++i) {
    const Color shade = Color::FromRgb(i % 2 ? 0xFFFFFF : 0xECECEC);
    Button* row = CreateButton(content, "Row" + std::to_string(i), {{0.5f, 1}, {}, {0, 64}}, "Row " + std::to_string(i),
                               shade);
    static_cast<Image*>(row->targetGraphic())->SetCornerRadius(0);
    Text* label = row->sceneObject().Find("Label")->GetComponent<Text>();
    label->SetColor(Color::FromRgb(kInkRgb));
    label->SetFontStyle(FontStyle::Normal);
    label->SetAlignment(TextAnchor::MiddleLeft);
    label->transform().SetSizeDelta({-48, 0});
    // i is captured by value, since each row needs its own number; c is captured by reference and
    // must outlive the row's clicks.
    row->onClick.Add([&c, i] { c.OnRowPicked(i); }, &c);
  }
}

}  // namespace

void BuildDemoScene(Engine& engine) {
  SceneObject* canvas = CreateCanvas(engine);
  auto* controller = canvas->AddComponent<DemoController>();
  BuildWorld(engine, *controller);
  BuildControls(*canvas, *controller);
  BuildList(*canvas, *controller);
}

}  // namespace tx
