#include "scene/SettingsDrawerScene.h"

#include <algorithm>

#include "frame/BTDeviceListItem.h"
#include "frame/SettingsController.h"
#include "frame/SettingsModel.h"
#include "frame/widgets/BluetoothConnectionPopup.h"
#include "frame/widgets/LowBatteryPopup.h"
#include "frame/widgets/ScreenDimmer.h"
#include "frame/widgets/SwipeDetect.h"
#include "link/BluetoothConnection.h"
#include "link/BtNameFilter.h"
#include "link/SensorTypes.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "frame/widgets/ZelmoABSpriteAnimation.h"
#include "sensors/PenDataSampler.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"
#include "sensors/Sensor.h"
#include "sensors/SensorDataSampler.h"

namespace tx {
namespace {

constexpr float kDrawerWidth = SettingsController::kSlideUnits;
constexpr float kPad = 32;
constexpr float kListWidth = 520;
// The right column starts at 32 + 520 + 48 = 600 and takes what the drawer leaves after one more
// pad, so a wider list narrows the settings.
constexpr float kRightColumn = kPad + kListWidth + 48;
constexpr float kRightWidth = kDrawerWidth - kRightColumn - kPad;
constexpr float kRowHeight = 80;

using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

// A check box with its caption; the whole row takes the tap. Returns the check mark.
Image* CreateChoice(SceneObject& parent, const char* name, float y, const char* caption, Button*& button) {
  // The row's image is fully transparent and serves only to catch taps; the box and the mark give
  // up theirs so that they reach the row's button.
  Image* row = CreateImage(parent, name, TopLeft(kRightColumn, y, kRightWidth, 64), Color::White().WithAlpha(0));
  Image* frame = CreateImage(row->sceneObject(), "Box", Left(0, 48, 48), Color::FromRgb(0x8A8A8A), "ui/checkbox");
  frame->SetRaycastTarget(false);
  Image* mark = CreateImage(frame->sceneObject(), "Checkmark", {{0.5f, 0.5f}, {}, {48, 48}}, Color::White(),
                            "drawer/checked");
  mark->SetRaycastTarget(false);
  Label(row->sceneObject(), "Label", Left(64, kRightWidth - 64, 64), caption, 30, TextAnchor::MiddleLeft);
  button = row->sceneObject().AddComponent<Button>();
  // The button acts on the box as its graphic, because the row's own image cannot be seen.
  button->SetTargetGraphic(frame);
  return mark;
}

// A caption, a number field and the line beside it that says why a typed time was refused,
// in one object that is shown or hidden as a whole.
InputField* CreateTimingInput(SceneObject& parent, const char* name, float y, const char* caption, Ref<Text>& message) {
  SceneObject* group = CreateUiObject(parent, name, TopLeft(kRightColumn, y, kRightWidth, 176));
  Label(*group, "Caption", TopLeft(0, 0, kRightWidth, 40), caption, 26, TextAnchor::MiddleLeft, false, look::kMutedColor);
  InputField* input = CreateInputField(*group, "Input", TopLeft(0, -44, 160, 64), "");
  input->SetContentType(ContentType::IntegerNumber);
  static_cast<Image*>(input->targetGraphic())->SetColor(Color::FromRgb(look::kQuiet));
  if (Text* text = input->textComponent()) {
    text->SetFontSize(32);
    text->SetFontStyle(FontStyle::Bold);
  }
  Label(*group, "Unit", TopLeft(176, -44, 80, 64), "s", 30, TextAnchor::MiddleLeft, false, look::kMutedColor);
  Text* line = Label(*group, "Message", TopLeft(0, -112, kRightWidth, 64), "", 20, TextAnchor::UpperLeft, false,
                     look::kAccentColor);
  line->SetWrap(true);
  message = line;
  return input;
}

void BuildSensorColumn(SceneObject& drawer, SettingsController& c) {
  Label(drawer, "SensorsTitle", TopLeft(kPad, -104, kListWidth, 44), "Sensors", 30, TextAnchor::MiddleLeft, true);
  Button* search = CreateIconButton(drawer, "SearchButton", TopLeft(kPad, -156, 230, 64), "Search", "drawer/search", true);
  Button* stop = CreateIconButton(drawer, "StopSearchButton", TopLeft(kPad, -156, 230, 64), "Stop", "drawer/close", false);
  stop->sceneObject().SetActive(false);
  c.SearchButton = &search->sceneObject();
  c.StopSearchButton = &stop->sceneObject();
  c.SearchSpinner = CreateSpinner(drawer, "SearchSpinner", TopLeft(kPad + 246, -164, 48, 48), look::kAccentColor);
  c.SearchSpinner->SetActive(false);
  // Two lines beside the spinner's place, so the whole sentence stays readable.
  Text* hint = Label(drawer, "Hint", TopLeft(kPad + 300, -152, kListWidth - 300, 72), "Tick one or two sensors to use",
                     22, TextAnchor::MiddleRight, false, look::kMutedColor);
  hint->SetWrap(true);
  c.ListHint = &hint->sceneObject();
  // Beside the search button, where the spinner would turn: no search runs while it shows.
  c.AdapterState = Label(drawer, "AdapterState", TopLeft(kPad + 246, -156, kListWidth - 246, 64), "", 22,
                         TextAnchor::MiddleRight, true, look::kAccentColor);
  c.AdapterState->SetWrap(true);
  c.AdapterState->sceneObject().SetActive(false);
  search->onClick.Add(&c, &SettingsController::SearchButtonOnClick);
  stop->onClick.Add(&c, &SettingsController::StopSearchButtonOnClick);

  ScrollRect* list = CreateScrollView(drawer, "SensorList", TopLeft(kPad, -236, kListWidth, 0), 0);
  list->transform().SetAnchors({0, 0}, {0, 1});
  list->transform().SetSizeDelta({kListWidth, -236 - kPad});
  list->sceneObject().GetComponent<Image>()->SetColor(Color::White());
  c.scrollview = list->content();
  c.rowTemplate = BuildSensorListRow;
}

void BuildSettingsColumn(SceneObject& drawer, SettingsController& c) {
  Label(drawer, "UnitTitle", TopLeft(kRightColumn, -104, kRightWidth, 44), "Length unit", 30, TextAnchor::MiddleLeft,
        true);
  Button* mm = nullptr;
  Button* inch = nullptr;
  c.checkMarkmm = CreateChoice(drawer, "MillimetreBox", -156, "Millimetres", mm);
  c.checkMarkInch = CreateChoice(drawer, "InchBox", -228, "Inches (mils)", inch);
  mm->onClick.Add(&c, &SettingsController::CheckBoxMMOnClick);
  inch->onClick.Add(&c, &SettingsController::CheckBoxInchOnClick);

  c.SamplingTimeInput =
      CreateTimingInput(drawer, "SamplingTime", -316, "Max/min sampling time", c.SamplingTimeMessage);
  c.SampleIntervalTimeInput =
      CreateTimingInput(drawer, "SampleInterval", -316, "Sensor log interval", c.SampleIntervalTimeMessage);
  c.SamplingTimeInput->onEndEdit.Add([&c](std::string text) { c.SamplingTimeOnValueFinished(text); }, &c);
  c.SampleIntervalTimeInput->onEndEdit.Add([&c](std::string text) { c.SampleIntervalTimeOnValueFinished(text); }, &c);

  Button* manuals = CreateIconButton(drawer, "ManualsButton", {{0, 0}, {kRightColumn, 112}, {kRightWidth, 64}, {0, 0}},
                                     "Manuals", "drawer/link", false);
  Button* privacy = CreateIconButton(drawer, "PrivacyButton", {{0, 0}, {kRightColumn, 32}, {kRightWidth, 64}, {0, 0}},
                                     "Privacy policy", "drawer/link", false);
  manuals->onClick.Add(&c, &SettingsController::InfoButtonOnClick);
  privacy->onClick.Add(&c, &SettingsController::PrivacyPolicyButtonOnClick);
  Label(drawer, "VersionCaption", {{0, 0}, {kRightColumn, 188}, {110, 40}, {0, 0}}, "Version", 24,
        TextAnchor::MiddleLeft, false, look::kMutedColor);
  c.VersionNumber = Label(drawer, "Version", {{0, 0}, {kRightColumn + 110, 188}, {kRightWidth - 110, 40}, {0, 0}}, "",
                          24, TextAnchor::MiddleLeft, false, look::kMutedColor);
}

SceneObject* BuildDrawerPanel(SceneObject& canvas, SettingsController& c) {
  Image* panel = CreateImage(canvas, "SettingsDrawer", {{0, 0.5f}, {}, {kDrawerWidth, 0}, {1, 0.5f}}, Color::White());
  panel->transform().SetAnchors({0, 0}, {0, 1});
  SceneObject& drawer = panel->sceneObject();
  Image* edge = CreateImage(drawer, "Edge", {{1, 0.5f}, {}, {6, 0}, {1, 0.5f}}, Color::Black().WithAlpha(0.12f));
  edge->transform().SetAnchors({1, 0}, {1, 1});
  edge->SetRaycastTarget(false);

  Image* header = CreateBar(drawer, "Header", true, look::kBarHeight, Color::FromRgb(kInkRgb));
  Label(header->sceneObject(), "Title", Left(kPad, 400, 64), "Settings", 38, TextAnchor::MiddleLeft, true,
        Color::White());
  Button* close = CreateIconOnlyButton(header->sceneObject(), "CloseButton", Right(-12, 72, 72), "drawer/close",
                                       Color::White());
  close->onClick.Add(&c, &SettingsController::CloseSettingsDrawer);
  close->SetKeyRoles(key_role::kCancel);

  BuildSensorColumn(drawer, c);
  BuildSettingsColumn(drawer, c);
  return &drawer;
}

// The first-start question: which unit lengths are shown in.
SceneObject* BuildUnitQuestion(SceneObject& canvas, SettingsController& c) {
  Image* shade = CreateImage(canvas, "FirstStartUnitPopup", {}, Color::Black().WithAlpha(0.55f));
  StretchInParent(shade->sceneObject());
  Image* card = CreateImage(shade->sceneObject(), "Card", {{0.5f, 0.5f}, {}, {720, 400}}, Color::White());
  card->SetCornerRadius(20);
  SceneObject& k = card->sceneObject();
  Label(k, "Title", TopLeft(48, -40, 624, 56), "Welcome", 44, TextAnchor::MiddleLeft, true);
  Text* text = Label(k, "Question", TopLeft(48, -108, 624, 112),
                     "Which unit should lengths be shown in? You can change it later in the settings.", 30,
                     TextAnchor::UpperLeft, false, look::kMutedColor);
  text->SetWrap(true);
  RowLayout row(96, 48, 48);
  Button* mm = CreatePrimaryButton(k, "MillimetreButton", row.FromLeft(300), "Millimetres");
  Button* inch = CreatePrimaryButton(k, "InchButton", row.FromRight(300), "Inches");
  for (Button* b : {mm, inch}) CaptionOf(*b)->SetFontSize(34);
  mm->onClick.Add(&c, &SettingsController::CheckBoxMMOnClick);
  inch->onClick.Add(&c, &SettingsController::CheckBoxInchOnClick);
  shade->sceneObject().SetActive(false);
  return &shade->sceneObject();
}

// A tap beside the open drawer closes it; while it is open nothing behind it takes taps.
// It hangs off the drawer's right edge, so the dimmer under the drawer lies under it too.
void BuildBackdrop(SceneObject& drawer, SettingsController& c, SettingsModel& settings) {
  constexpr float kBeyondAnyScreen = 20000;
  Image* backdrop = CreateImage(drawer, "Backdrop", {{1, 0.5f}, {}, {kBeyondAnyScreen, 0}, {0, 0.5f}},
                                Color::White().WithAlpha(0));
  // With its pivot on the left, the backdrop starts at the drawer's right edge and extends away
  // from it, so it does not cover the drawer's own controls.
  backdrop->transform().SetAnchors({1, 0}, {1, 1});
  backdrop->sceneObject().AddComponent<Button>()->onClick.Add(&c, &SettingsController::CloseSettingsDrawer);
  // The listener below runs only when the settings report a change, so the closed state has to be
  // set by hand at the start.
  backdrop->sceneObject().SetActive(false);
  SceneObject* object = &backdrop->sceneObject();
  // Only OPEN turns the backdrop on; each other drawer state turns it off.
  settings.OnChangedSettings.Add(
      [object, &settings] { object->SetActive(settings.drawerState() == SettingsModel::DrawerStates::OPEN); },
      backdrop);
}

// Keeps the lost-connection popup to connections that were lost: it starts dismissed, so it
// stays away until the pen has connected once, and it is dismissed when the pen went because
// the user unselected it (or every pen). Listens after the popup, so it sees the popup's
// decision.
class PenPopupGate : public Component {
 public:
  Ref<BluetoothConnectionPopup> popup;
  Ref<BluetoothConnection> connection;

 protected:
  void Start() override {
    // Attached in Start, because BuildSensorPopups assigns the connection only after the component
    // has been added.
    if (connection) connection->OnConnectionChanged.Add(this, &PenPopupGate::Check);
  }
  void OnDestroy() override {
    if (connection) connection->OnConnectionChanged.Remove(this, &PenPopupGate::Check);
  }

 private:
  // Runs on each connection change. It first notes the name of the connected pen, then decides
  // whether a popup on screen is about a pen the user still wants.
  void Check(const std::string&) {
    if (!popup || !connection) return;
    // The cast gives null for a missing sampler or one of another kind; the last known name then
    // simply stays.
    const auto* pens = dynamic_cast<const PenDataSampler*>(popup->SensorData.get());
    // The name is taken only while the pen is connected, and before the check for a visible popup,
    // so that it is already known when the link drops.
    if (const Sensor* watched = pens ? pens->Sensor1() : nullptr; watched && watched->isConnected())
      watchedName_ = watched->btName;
    if (!popup->shown()) return;
    const auto& selected = connection->SelectedSensors;
    const bool anyPen = std::any_of(selected.begin(), selected.end(),
                                    [](const std::string& name) { return IsPenType(BtNameFilter::GetType(name)); });
    // If pen A dropped and is still selected, the popup stays. If the user has replaced A with pen
    // B, a pen is still selected but A is not found, so the popup goes.
    const bool stillWanted = std::find(selected.begin(), selected.end(), watchedName_) != selected.end();
    if (!anyPen || !stillWanted) popup->Dismiss();
  }

  std::string watchedName_;  // the pen the popup watches, while it was last connected
};

template <class Popup>
Popup* BuildPopup(SceneObject& canvas, const char* name, const char* title, const char* message,
                  SensorDataSampler* sampler, ScreenDimmer* dimmer) {
  SceneObject* holder = CreateUiObject(canvas, name, {});
  holder->transform().Stretch();
  auto* popup = holder->AddComponent<Popup>();
  PopupCard card = CreatePopupCard(*holder, "drawer/warning", title, message);
  SceneObject& k = *card.card;
  Button* ok = CreatePrimaryButton(k, "OkButton", card.buttons.FromRight(200), "OK");
  ok->onClick.Add(popup, &Popup::Dismiss);
  ok->SetKeyRoles(key_role::kDefault | key_role::kCancel);  // a notice: any key that closes it will do
  popup->PopupComponent = &k;
  popup->ScreenDimmer = dimmer;
  popup->SensorData = sampler;
  return popup;
}

}  // namespace

// Makes one row of the sensor list with its texts empty; the BTDeviceListItem holds the widgets to
// be filled in. In a row 520 wide the serial ends at 328 and the type starts at 336. The reason
// covers 342 to 512, across the type, the battery and the percentage, so it must not be shown
// together with them.
SceneObject* BuildSensorListRow(Engine& engine, SceneObject* parent) {
  SceneObject& row = *CreateListRow(parent, "SensorRow", kRowHeight);
  Image* frame = CreateImage(row, "CheckBox", Left(12, 48, 48), Color::FromRgb(0x8A8A8A), "ui/checkbox");
  frame->SetRaycastTarget(false);
  Image* mark = CreateImage(frame->sceneObject(), "Checkmark", {{0.5f, 0.5f}, {}, {48, 48}}, Color::White(),
                            "drawer/checked");
  mark->SetRaycastTarget(false);
  // Here the image is disabled while its object stays active, so activating the object alone does
  // not make the tick appear.
  mark->SetEnabled(false);
  auto* item = row.AddComponent<BTDeviceListItem>();
  item->CheckBox = &frame->sceneObject();
  item->checkMark = &mark->sceneObject();
  item->DevicePrefix = Label(row, "DevicePrefix", Left(76, 120, kRowHeight), "", 32, TextAnchor::MiddleLeft, true);
  // Right-aligned, so that serials line up whatever blanks lead them.
  item->DeviceSerial = Label(row, "DeviceSerial", Left(196, 132, kRowHeight), "", 32, TextAnchor::MiddleRight);
  item->DeviceType = Label(row, "DeviceType", Right(-148, 36, kRowHeight), "", 26, TextAnchor::MiddleCenter, true, look::kMutedColor);
  item->BatteryImage = CreateImage(row, "Battery", Right(-84, 52, 26), Color::White(), "drawer/battery-0");
  item->BatteryImage->SetRaycastTarget(false);
  item->BatteryPercent = Label(row, "BatteryPercent", Right(-8, 72, kRowHeight), "", 24, TextAnchor::MiddleRight, false,
                               look::kMutedColor);
  // Right of the serial, where a connected row shows its battery.
  item->Reason = Label(row, "Reason", Right(-8, 170, kRowHeight), "", 24, TextAnchor::MiddleRight, false, look::kMutedColor);
  // A new row shows only its box, prefix and serial; these four stay hidden until there is
  // something to say.
  item->DeviceType->sceneObject().SetActive(false);
  item->BatteryImage->sceneObject().SetActive(false);
  item->BatteryPercent->sceneObject().SetActive(false);
  item->Reason->sceneObject().SetActive(false);
  // The whole row is the check box's button, a target a finger does not miss.
  Button* button = row.AddComponent<Button>();
  button->SetTargetGraphic(frame);
  item->CheckboxButton = button;
  return &row;
}

// Needs the overlay and the settings, which are used without a check. The spinner and the settings
// button are optional, and without that button the drawer has no tap to open it from here.
void BuildSettingsDrawer(MainScene& scene) {
  SceneObject& overlay = *scene.overlay;
  auto* c = overlay.CreateChild("DrawerController")->AddComponent<SettingsController>();
  c->settingsModel = scene.settings;
  c->SensorConnection = scene.connection;
  c->ScreenDimmer = scene.dimmer;
  if (scene.btSpinner) c->MainMenuBtSpinner = &scene.btSpinner->sceneObject();
  // Gives the names drawer/battery-0 to drawer/battery-4, so the array index and the number in the
  // sprite's name agree.
  for (int i = 0; i < 5; ++i) c->BatterySprites[static_cast<std::size_t>(i)] = "drawer/battery-" + std::to_string(i);

  c->settingsDrawer = BuildDrawerPanel(overlay, *c);
  // Must follow the line above, because the backdrop is created as a child of the drawer.
  BuildBackdrop(*c->settingsDrawer.get(), *c, *scene.settings);
  c->FirstStartUnitPopup = BuildUnitQuestion(overlay, *c);

  auto* swipes = overlay.AddComponent<SwipeDetect>();
  swipes->OnSwipe.Add(c, &SettingsController::OnSwipe);
  if (scene.settingsButton)
    if (auto* open = scene.settingsButton->GetComponent<Button>()) open->onClick.Add(c, &SettingsController::OpenSettingsDrawer);
}

// Builds both pen popups on the same sampler and dimmer. Only the lost-connection popup gets a
// gate; the low-battery one keeps its own starting state.
void BuildSensorPopups(MainScene& scene) {
  SceneObject& overlay = *scene.overlay;
  auto* lost = BuildPopup<BluetoothConnectionPopup>(
      overlay, "ConnectionLostPopup", "Connection lost",
      "The pen sensor is not connected. Check that it is switched on and near.", scene.penSampler, scene.dimmer);
  lost->popupState = ZelmoAbPopup::PopupState::DISMISSED;
  // Added to the popup's own object after the popup itself, as the gate has to hear a connection
  // change second.
  auto* gate = lost->sceneObject().AddComponent<PenPopupGate>();
  gate->popup = lost;
  gate->connection = scene.connection;
  BuildPopup<LowBatteryPopup>(overlay, "LowBatteryPopup", "Battery low",
                              "The pen sensor's battery is almost empty. Charge it soon.", scene.penSampler,
                              scene.dimmer);
}

}  // namespace tx
