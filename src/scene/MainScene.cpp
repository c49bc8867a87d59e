/*
 * Assembles the main scene in one pass, with each step leaving pointers in a shared MainScene
 * struct for the steps after it. The sensor link comes first, then the camera, machine and
 * canvases, because the menu and the programs are wired to all of these. The menu state is created
 * before the program states, so it takes id 0. Only when the programs have added their states are
 * the menu buttons given target ids, which are positions in the state list. The panels come last.
 */
#include "scene/MainScene.h"

#include <string>

#include "frame/ImmediateTransition.h"
#include "frame/MainMenu.h"
#include "frame/SettingsModel.h"
#include "frame/StateController.h"
#include "frame/widgets/ScreenDimmer.h"
#include "link/BluetoothConnection.h"
#include "lists/SaveContext.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "scene/ConfirmPopup.h"
#include "scene/MainMenuScreen.h"
#include "scene/MainSceneContent.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/LevelSensor.h"
#include "sensors/OneAxisTdDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/PenSensor.h"
#include "sensors/TdSensor.h"
#include "sensors/TwoAxisTdDataSampler.h"

namespace tx {
namespace {

// Puts the overlay canvas above the screens, so the dimmer covers them when it is shown.
constexpr int kOverlaySortOrder = 10;
// The machine stands in the left half of the screen, clear of the program list.
const Vector3 kOverviewCamera{2, 38, -100};
// The base spans x -29 to 29, so its centre lies 26.5 units to the side of this aim point; that
// offset is what moves the machine out of the middle of the picture.
const Vector3 kOverviewTarget{26.5f, 6, 0};

// Selects the preselected devices once the connection manager has started, and searches.
class SensorPreselector : public Component {
 public:
  Ref<BluetoothConnection> connection;

 protected:
  // Without a preselection service, or with an empty list, nothing is selected and no search
  // starts from here. Otherwise every name is selected before discovery begins.
  void Start() override {
    const auto* preselection = engine().services().Get<SensorPreselection>();
    if (!connection || !preselection || preselection->names.empty()) return;
    for (const std::string& name : preselection->names) connection->SelectSensor(name);
    connection->StartDiscovery();
  }
};

// Two slots of one kind under a sampler, on consecutive plugin sockets. TD slots carry the
// unit letters "S", then "M": a unit whose type has both letters (SM306, SR306) takes the
// first free one, so its partner (LM306, LR306) still finds the "M" slot.
template <class Sampler, class Slot>
Sampler* BuildSampler(SceneObject& parent, const char* name, BluetoothConnection& connection, int& socket,
                      bool tdSlots) {
  // The socket counter is passed by reference and runs on across calls. Starting at 1, the pen
  // slots get 1 and 2, level 3 and 4, one-axis TD 5 and 6, two-axis TD 7 and 8. Reordering the
  // calls in BuildLink therefore changes the socket numbers.
  SceneObject* object = parent.CreateChild(name);
  auto* sampler = object->AddComponent<Sampler>();
  const char* letters[] = {"S", "M"};
  for (int i = 0; i < 2; ++i) {
    auto* slot = object->CreateChild("Slot" + std::to_string(i + 1))->AddComponent<Slot>();
    slot->btConnection = &connection;
    slot->btSocket = socket++;
    if (tdSlots) slot->TypeString = letters[i];
    if (i == 0) sampler->Sensor1(slot);
    else sampler->Sensor2(slot);
  }
  return sampler;
}

// The link and the settings from an earlier visit of this scene, kept alive while other
// scenes ran (the flatness scenes): the app goes on with the same sensors and settings.
bool ReuseLink(Engine& engine, MainScene& scene) {
  // Both objects and both components must be found, or the caller builds a new link. A failed
  // attempt may leave one of the two scene fields set; BuildLink then overwrites both.
  SceneObject* settings = engine.Find("Settings");
  SceneObject* bluetooth = engine.Find("Bluetooth");
  if (!settings || !bluetooth) return false;
  scene.settings = settings->GetComponent<SettingsModel>();
  scene.connection = bluetooth->GetComponent<BluetoothConnection>();
  if (!scene.settings || !scene.connection) return false;
  const BluetoothConnection& link = *scene.connection;
  // The link holds its samplers under a more general type, so each is cast back to its concrete
  // one. A sampler that is absent or of another type gives null here, and the function still
  // returns true.
  scene.penSampler = dynamic_cast<PenDataSampler*>(link.penSensorDataSampler.get());
  scene.levelSampler = dynamic_cast<LevelDataSampler*>(link.levelSensorDataSampler.get());
  scene.oneAxisTdSampler = dynamic_cast<OneAxisTdDataSampler*>(link.oneAxisTdSensorDataSampler.get());
  scene.twoAxisTdSampler = dynamic_cast<TwoAxisTdDataSampler*>(link.twoAxisTdSensorDataSampler.get());
  return true;
}

void BuildLink(Engine& engine, MainScene& scene) {
  // Reuse also skips the preselector below, so preselected names are applied only when the link is
  // first created.
  if (ReuseLink(engine, scene)) return;
  scene.settings = engine.CreateObject("Settings")->AddComponent<SettingsModel>();
  scene.connection = engine.CreateObject("Bluetooth")->AddComponent<BluetoothConnection>();
  BluetoothConnection& link = *scene.connection;
  SceneObject* samplers = engine.CreateObject("Samplers");
  int socket = 1;
  scene.penSampler = BuildSampler<PenDataSampler, PenSensor>(*samplers, "PenSampler", link, socket, false);
  scene.levelSampler = BuildSampler<LevelDataSampler, LevelSensor>(*samplers, "LevelSampler", link, socket, false);
  scene.oneAxisTdSampler =
      BuildSampler<OneAxisTdDataSampler, TdSensor>(*samplers, "OneAxisTdSampler", link, socket, true);
  scene.twoAxisTdSampler =
      BuildSampler<TwoAxisTdDataSampler, TdSensor>(*samplers, "TwoAxisTdSampler", link, socket, true);
  // The link is given the samplers as well as the scene, and ReuseLink reads them back from there
  // on a later visit.
  link.penSensorDataSampler = scene.penSampler;
  link.levelSensorDataSampler = scene.levelSampler;
  link.oneAxisTdSensorDataSampler = scene.oneAxisTdSampler;
  link.twoAxisTdSensorDataSampler = scene.twoAxisTdSampler;
  engine.CreateObject("Preselection")->AddComponent<SensorPreselector>()->connection = scene.connection;
}

void BuildCamera(Engine& engine, MainScene& scene) {
  SceneObject* camera = engine.CreateObject("Camera");
  camera->AddComponent<Camera>()->SetFieldOfView(40);
  // The overview camera is about 108 units from its target, well within this range.
  camera->GetComponent<Camera>()->SetFarClip(400);
  SceneObject* target = engine.CreateObject("CameraTarget");
  SceneObject* markers = engine.CreateObject("CameraMarkers");
  SceneObject* overview = markers->CreateChild("Overview");
  SceneObject* overviewTarget = markers->CreateChild("OverviewTarget");
  // The markers hold the overview pose on objects of their own, so the menu can return to it after
  // a program has moved the camera.
  overview->transform().SetLocalPosition(kOverviewCamera);
  overviewTarget->transform().SetLocalPosition(kOverviewTarget);
  camera->transform().SetPosition(kOverviewCamera);
  target->transform().SetPosition(kOverviewTarget);
  // Needs the camera's position set first, since the direction is worked out from it.
  camera->transform().LookAt(kOverviewTarget);
  scene.camera = &camera->transform();
  scene.cameraTarget = &target->transform();
  scene.overviewCamera = &overview->transform();
  scene.overviewTarget = &overviewTarget->transform();
}

void BuildCanvases(Engine& engine, MainScene& scene) {
  scene.canvas = CreateCanvas(engine, "Canvas");
  scene.overlay = CreateCanvas(engine, "Overlay");
  scene.overlay->GetComponent<Canvas>()->SetSortOrder(kOverlaySortOrder);
  Image* dim = CreateImage(*scene.overlay, "Dimmer", {}, Color::Black().WithAlpha(0.55f));
  StretchInParent(dim->sceneObject());
  // The component sits on the overlay, not on the dim image, so switching the image off does not
  // deactivate the component with it.
  scene.dimmer = scene.overlay->AddComponent<ScreenDimmer>();
  scene.dimmer->Dimmer = &dim->sceneObject();
  dim->sceneObject().SetActive(false);
  scene.confirm = BuildConfirmPopup(scene);

  // The 16-unit margin plus the 88-unit size gives the 104 units reserved in the corner. A radius
  // of 44, half the size, makes the button round.
  Button* settings = CreateButton(*scene.canvas, "SettingsButton", {{0, 1}, {16, -16}, {88, 88}, {0, 1}}, "");
  static_cast<Image*>(settings->targetGraphic())->SetCornerRadius(44);
  CreateImage(settings->sceneObject(), "Icon", {{0.5f, 0.5f}, {}, {52, 52}}, Color::White(), "frame/gear")
      ->SetPreserveAspect(true);
  scene.settingsButton = &settings->sceneObject();
}

// State 0: a jump of the camera to the overview, then the menu screen.
void BuildMenuState(MainScene& scene, std::vector<MenuEntryButton>& entries) {
  SceneObject* object = scene.states->CreateChild("MainMenu");
  scene.menu = object->AddComponent<MainMenu>();
  scene.menu->btConnection = scene.connection;
  scene.menu->SettingsButton = scene.settingsButton;
  auto* intro = object->CreateChild("Overview")->AddComponent<ImmediateTransition>();
  intro->resultingCameraPosition = scene.overviewCamera;
  intro->resultingTargetPosition = scene.overviewTarget;
  auto* screen = object->CreateChild("Menu")->AddComponent<AppView>();
  // Building the screen also fills the entries and sets the scene's spinner, so code that uses
  // either must run after this.
  screen->GUIPanel = BuildMainMenuScreen(scene, entries);
}

// Puts each entry in its rule group and lets it finish the menu towards its program.
void WireEntries(MainScene& scene, const std::vector<MenuEntryButton>& entries,
                 const std::vector<std::pair<const ProgramEntry*, AppState*>>& built) {
  // Taken once all program states exist, because an id is an index into this list. A state
  // inserted earlier in the tree afterwards would shift the ids already stored in the buttons.
  const std::vector<AppState*> order = scene.states->GetComponentsInChildren<AppState>();
  for (const MenuEntryButton& entry : entries) {
    switch (entry.program->group) {
      case MenuGroup::General: scene.menu->Buttons.emplace_back(entry.button); break;
      case MenuGroup::GeneralOrOneAxisTd: scene.menu->oneAxisTdButtons.emplace_back(entry.button); break;
      case MenuGroup::SensorDisplay: scene.menu->sensorDisplayButton = entry.button; break;
      case MenuGroup::SensorLog: scene.menu->sensorLogButton = entry.button; break;
      case MenuGroup::TdPair: scene.menu->tdPairButtons.emplace_back(entry.button); break;
      // Stays out of the menu's button groups, so no group rule reaches this entry.
      case MenuGroup::Always: break;
    }
    int id = -1;
    // Finds the state built for this entry, then its index: if the list is menu, A, B, the entry
    // for B gets id 2. An entry without a state keeps -1.
    for (const auto& [program, state] : built)
      if (program == entry.program)
        for (std::size_t i = 0; i < order.size(); ++i)
          if (order[i] == state) id = static_cast<int>(i);
    StateController* controller = scene.controller;
    const std::string title = entry.program->title;
    // The handler outlives this function's locals, so it captures the id, the title and the
    // controller pointer by value.
    entry.button->onClick.Add(
        [controller, id, title] {
          // Zero is the menu itself and -1 means no state, so only positive ids lead to a program.
          if (id > 0) controller->FinishedCurrentState(id);
          else Log::Warning("The program \"" + title + "\" is not part of this build");
        },
        controller);
  }
}

}  // namespace

void BuildMainScene(Engine& engine) {
  RemoveStaleSaves(engine);  // what a save cut off by the last run's end left behind
  // A local that ends with this function: builders may copy pointers out of it but must not keep
  // its address.
  MainScene scene;
  scene.engine = &engine;
  BuildLink(engine, scene);
  BuildCamera(engine, scene);
  scene.machine = BuildMachineModel(engine);
  BuildCanvases(engine, scene);

  scene.states = engine.CreateObject("States");
  scene.controller = scene.states->AddComponent<StateController>();
  scene.controller->btConnection = scene.connection;
  scene.controller->Camera = scene.camera;
  scene.controller->CameraTarget = scene.cameraTarget;
  scene.controller->Settings = scene.settings;

  std::vector<MenuEntryButton> entries;
  BuildMenuState(scene, entries);
  std::vector<std::pair<const ProgramEntry*, AppState*>> built;
  // Iterates by reference because WireEntries matches programs by address. A program with no
  // builder, or whose builder returns null, gets no record in the list.
  for (const ProgramEntry& program : MainScenePrograms())
    if (program.build)
      if (AppState* state = program.build(scene)) built.emplace_back(&program, state);
  WireEntries(scene, entries, built);
  // The confirm popup was created before these panels, so it has to be moved to the last place
  // among the overlay's children once they have all been added.
  for (PanelBuilder panel : MainScenePanels()) panel(scene);
  // The question is asked over the drawer and the other popups too.
  scene.confirm->sceneObject().SetSiblingIndex(scene.overlay->childCount() - 1);
}

}  // namespace tx
