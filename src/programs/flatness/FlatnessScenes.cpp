#include "programs/flatness/FlatnessScenes.h"

#include <iterator>
#include <string>
#include <vector>

#include "programs/flatness/GeoRectFlatnessData.h"
#include "programs/flatness/GlobalController.h"
#include "programs/flatness/SceneControllers.h"
#include "frame/AppState.h"
#include "frame/AppView.h"
#include "frame/FadeImage.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/DontDestroyOnLoadScript.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "link/BluetoothConnection.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "sensors/PenDataSampler.h"
#include "sensors/SensorDataSampler.h"

namespace tx {
namespace {

// The columns of the list of points, for its titles and rows, and their cells' names.
constexpr ListColumn kListColumns[] = {{1, TextAnchor::MiddleLeft},
                                       {1.2f, TextAnchor::MiddleRight},
                                       {1.2f, TextAnchor::MiddleRight},
                                       {1, TextAnchor::MiddleRight},
                                       {1.4f, TextAnchor::MiddleRight}};
constexpr const char* kListCells[] = {"Point", "Y", "X", "R", "Time"};

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

constexpr int kFadeSortOrder = 30;

struct Page {
  SceneObject* panel;
  ScreenHeader header;
  SceneObject* footer;
  RowLayout row;  // the footer's buttons, from its right edge
};

// The scene's canvas with its page; the page is see-through where the 3-D scene shows.
Page BuildPage(Engine& engine, const char* name, const char* title, const char* back, bool opaque = true) {
  SceneObject* canvas = CreateCanvas(engine, "Canvas");
  SceneObject* panel = opaque ? &CreateImage(*canvas, name, {}, Color::FromRgb(look::kPage))->sceneObject()
                              : CreateUiObject(*canvas, name, {});
  StretchInParent(*panel);
  Page page{panel, CreateHeader(*panel, title, back), &CreateFooter(*panel), RowLayout()};
  page.header.unit->SetText("");
  return page;
}

template <class Controller>
Controller* AddController(Page& page, void (ViewControllerBase::*back)()) {
  auto* controller = page.panel->AddComponent<Controller>();
  page.header.back->onClick.Add([controller, back] { (controller->*back)(); }, controller);
  return controller;
}

// A footer button left of those placed before it: the page's main action in the accent
// colour, the others quiet.
Button* FooterButton(Page& page, const char* name, const char* caption, bool main, ViewControllerBase& controller,
                     void (ViewControllerBase::*go)()) {
  const UiPlace place = page.row.FromRight(240);
  Button* button = main ? CreatePrimaryButton(*page.footer, name, place, caption)
                        : CreateQuietButton(*page.footer, name, place, caption);
  button->onClick.Add([&controller, go] { (controller.*go)(); }, &controller);
  return button;
}

Image* Card(SceneObject& parent, const UiPlace& place) {
  Image* card = CreateImage(parent, "Card", place, Color::White());
  card->SetCornerRadius(16);
  return card;
}

const UiPlace kCardPlace = TopLeft(look::kMargin, -look::kBarHeight - look::kMargin, 620, 260);

void BuildConfigScene(Engine& engine) {
  Page page = BuildPage(engine, "FlatnessConfig", "Flatness: set up", "App");
  auto* controller = AddController<ConfigurationController>(page, &ViewControllerBase::GoToApp);
  SceneObject& card = Card(*page.panel, kCardPlace)->sceneObject();
  Label(card, "Caption", TopLeft(24, -20, 572, 44), "Points along each side", 30, TextAnchor::MiddleLeft, true);
  InputField* input = CreateInputField(card, "Input", TopLeft(24, -80, 240, 80), "3");
  input->SetContentType(ContentType::IntegerNumber);
  input->onValueChanged.Add([controller](const std::string& text) { controller->OnInputChanged(text); }, controller);
  controller->DataInputField = input;
  Label(card, "Hint", TopLeft(24, -176, 572, 64), "A grid of 2 to 10 points a side, measured row by row.", 26,
        TextAnchor::UpperLeft, false, look::kMutedColor)
      ->SetWrap(true);
  FooterButton(page, "OverviewButton", "Overview", true, *controller, &ViewControllerBase::GoToOverviewScene);
}

void BuildOverviewScene(Engine& engine) {
  Page page = BuildPage(engine, "FlatnessOverview", "Flatness", "Set up");
  auto* controller = AddController<OverviewController>(page, &ViewControllerBase::GoToConfigScene);
  SceneObject& card = Card(*page.panel, kCardPlace)->sceneObject();
  Label(card, "Caption", TopLeft(24, -20, 572, 44), "Points along each side", 30, TextAnchor::MiddleLeft, false,
        look::kMutedColor);
  controller->ValueText = Label(card, "Value", TopLeft(24, -76, 572, 120), "", 96, TextAnchor::MiddleLeft, true);
  FooterButton(page, "GraphButton", "3-D graph", false, *controller, &ViewControllerBase::GoTo3DGraphScene);
  FooterButton(page, "ListButton", "List", false, *controller, &ViewControllerBase::GoToListScene);
  FooterButton(page, "MeasureButton", "Measure", true, *controller, &ViewControllerBase::GoToMeasureScene);
}

ZelmoSensorValue* ValueRow(SceneObject& values, const char* name, float y, const char* unit) {
  SceneObject* row = CreateUiObject(values, name, TopLeft(24, y, 560, 80));
  auto* value = row->AddComponent<ZelmoSensorValue>();
  value->Label = Label(*row, "Label", Left(0, 80, 80), name, 40, TextAnchor::MiddleLeft, true, look::kMutedColor);
  value->Value = Label(*row, "Value", Left(90, 340, 80), "-----", 56, TextAnchor::MiddleRight, true);
  value->Unit = Label(*row, "Unit", Left(450, 110, 80), unit, 30, TextAnchor::MiddleLeft, false, look::kMutedColor);
  return value;
}

void BuildMeasureScene(Engine& engine) {
  Page page = BuildPage(engine, "FlatnessMeasure", "Flatness: measure", "Back");
  auto* controller = AddController<MeasurementController>(page, &ViewControllerBase::GoToOverviewScene);
  controller->UnitText = page.header.unit;
  Image* card = Card(*page.panel, TopLeft(look::kMargin, -look::kBarHeight - look::kMargin, 620, 420));
  card->sceneObject().SetName("Values");
  SceneObject& values = card->sceneObject();
  controller->SensorName = Label(values, "SensorName", TopLeft(24, -16, 572, 48), "-----", 30, TextAnchor::MiddleLeft,
                                 true, look::kAccentColor);
  controller->YValue = ValueRow(values, "Y", -72, "mm");
  controller->XValue = ValueRow(values, "X", -160, "mm");
  controller->RValue = ValueRow(values, "R", -248, "°");
  controller->NextPointText = Label(values, "NextPoint", TopLeft(24, -348, 572, 44), "", 26, TextAnchor::MiddleLeft,
                                    false, look::kMutedColor);
  FooterButton(page, "ListButton", "List", false, *controller, &ViewControllerBase::GoToListScene);
  Button* measure = CreatePrimaryButton(*page.footer, "MeasurePointButton", page.row.FromRight(280), "Measure point");
  measure->onClick.Add(controller, &MeasurementController::MeasurePoint);
}

void BuildListScene(Engine& engine) {
  Page page = BuildPage(engine, "FlatnessList", "Flatness: points", "Back");
  auto* controller = AddController<ListController>(page, &ViewControllerBase::GoToOverviewScene);
  page.header.unit->SetText("[mm]");
  const TableArea table = CreateTable(*page.panel);
  const char* captions[] = {"Point", "Y", "X", "R [°]", "Time"};
  for (std::size_t i = 0; i < std::size(captions); ++i)
    CreateCell(*table.titles, kListCells[i], kListColumns, i, 24, true)->SetText(captions[i]);
  controller->AddRow = [content = Ref<SceneObject>(table.rows->content())](const std::string& point,
                                                                           const ListController::RowTexts& cells) {
    if (!content) return;
    SceneObject* row = CreateListRow(content.get(), point);
    for (std::size_t i = 0; i < cells.size(); ++i)
      CreateCell(*row, kListCells[i], kListColumns, i, 28, i == 0)->SetText(cells[i]);
  };
  FooterButton(page, "GraphButton", "3-D graph", false, *controller, &ViewControllerBase::GoTo3DGraphScene);
}

void BuildGraphScene(Engine& engine) {
  SceneObject* camera = engine.CreateObject("Camera");
  camera->AddComponent<Camera>()->SetFieldOfView(40);
  camera->GetComponent<Camera>()->SetBackgroundColor(Color::FromRgb(look::kPage));
  camera->transform().SetPosition({0, 32, -46});
  camera->transform().LookAt({0, 4, 1});
  SceneObject* surface = engine.CreateObject("Surface");

  Page page = BuildPage(engine, "FlatnessGraph", "Flatness: 3-D graph", "Back", false);
  auto* controller = AddController<Graph3DController>(page, &ViewControllerBase::GoToOverviewScene);
  controller->Surface = surface;
  controller->FlatnessText = Label(*page.panel, "Flatness", TopLeft(look::kMargin, -look::kBarHeight - look::kMargin,
                                                                    700, 48),
                                   "", 32, TextAnchor::MiddleLeft, true);
  controller->TiltText = Label(*page.panel, "Tilt", TopLeft(look::kMargin, -look::kBarHeight - look::kMargin - 52, 900, 36),
                               "", 24, TextAnchor::MiddleLeft, false);
  Label(*page.panel, "Legend", TopLeft(look::kMargin, -look::kBarHeight - look::kMargin - 92, 900, 36),
        "Height and colour by residual from the fitted plane: blue below it, green on it, red above", 24,
        TextAnchor::MiddleLeft, false, look::kMutedColor);
  FooterButton(page, "ListButton", "List", false, *controller, &ViewControllerBase::GoToListScene);
}

// The full-screen black image on its own canvas above every scene, clear at first.
FadeImage* BuildFade(Engine& engine) {
  SceneObject* canvas = CreateCanvas(engine, "FlatnessFade");
  canvas->GetComponent<Canvas>()->SetSortOrder(kFadeSortOrder);
  canvas->AddComponent<DontDestroyOnLoadScript>();
  Image* black = CreateImage(*canvas, "Black", {}, Color::Black().WithAlpha(0));
  StretchInParent(black->sceneObject());
  black->SetRaycastTarget(false);
  return black->sceneObject().AddComponent<FadeImage>();
}

// Opens the flatness scenes from the main menu.
class FlatnessLauncher : public AppState {
 public:
  std::vector<Ref<SceneObject>> keep;  // the roots of the link and the settings
  Ref<BluetoothConnection> connection;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, tx::SensorDataSampler* sampler,
             int startViewId) override {
    AppState::Enter(camera, cameraTarget, settings, sampler, startViewId);
    Engine& e = engine();
    for (const Ref<SceneObject>& root : keep)
      if (root) e.DontDestroyOnLoad(root.get());
    FadeImage* fade = BuildFade(e);
    Ref<SettingsModel> kept(settings);
    Ref<BluetoothConnection> link = connection;
    fade->SetBlack([&e, fade, kept, link] {
      SceneObject* object = e.CreateObject(GlobalController::ObjectName);
      object->AddComponent<DontDestroyOnLoadScript>();
      auto* global = object->AddComponent<GlobalController>();
      global->dataModel = object->AddComponent<GeoRectFlatnessData>();
      global->Settings = kept;
      global->fadeImage = fade;
      global->btConnection = link;
    });
  }
};

}  // namespace

void RegisterFlatnessScenes(Engine& engine) {
  engine.RegisterScene(GlobalController::ConfigScene, BuildConfigScene);
  engine.RegisterScene(GlobalController::OverviewScene, BuildOverviewScene);
  engine.RegisterScene(GlobalController::MeasureScene, BuildMeasureScene);
  engine.RegisterScene(GlobalController::ListScene, BuildListScene);
  engine.RegisterScene(GlobalController::Graph3DScene, BuildGraphScene);
}

AppState* BuildFlatnessState(MainScene& scene) {
  if (!scene.engine->HasScene(GlobalController::ConfigScene)) RegisterFlatnessScenes(*scene.engine);
  SceneObject* s = scene.states->CreateChild("Flatness");
  auto* state = s->AddComponent<FlatnessLauncher>();
  state->connection = scene.connection;
  for (SceneObject* o : {&scene.settings->sceneObject(), &scene.connection->sceneObject(),
                         scene.penSampler->sceneObject().parent()})
    state->keep.emplace_back(o);
  s->CreateChild("FadeOut")->AddComponent<AppView>();
  return state;
}

}  // namespace tx
