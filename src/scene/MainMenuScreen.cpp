#include "scene/MainMenuScreen.h"

#include <algorithm>
#include <string>

#include "frame/widgets/ZelmoABSpriteAnimation.h"
#include "link/BluetoothConnection.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/plugin/PluginUtilities.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiBuilder.h"
#include "scene/MainScene.h"
#include "scene/MainSceneContent.h"
#include "sensors/LevelDataSampler.h"
#include "sensors/PenDataSampler.h"
#include "sensors/TdDataSampler.h"

namespace tx {
namespace {

constexpr unsigned kPanelRgb = 0xFFFFFF;
constexpr unsigned kEntryRgb = 0xF1F2F4;
constexpr unsigned kHintRgb = 0x6A6F76;
constexpr unsigned kGreyRgb = 0xA9ADB3;
// The programs stand in a grid of two columns that grows a row at a time as programs are
// added; the panel is as tall as its rows.
constexpr int kColumns = 2;
constexpr float kPanelWidth = 560;
constexpr float kPanelTop = 64;  // below the panel's header
constexpr float kTilePad = 12;
constexpr float kTileWidth = (kPanelWidth - (kColumns + 1) * kTilePad) / kColumns;
constexpr float kTileHeight = 144;  // four rows (eight programs) fit a 720-unit canvas
// From a fifth row on the tiles are lower, the icon beside the title, so that five rows
// (ten programs) still fit.
constexpr int kFullRows = 4;
constexpr float kCompactTileHeight = 112;
constexpr int kSpinnerFrames = 8;

// Greys an entry's icon and texts while the entry cannot be pressed.
class MenuEntryLook : public Component {
 public:
  MenuEntryLook() { UpdateOnlyWhenWoken(); }  // a button only changes in a tick
  Ref<Button> button;
  Ref<Image> icon;
  Ref<Text> title, hint;
  Ref<SceneObject> whyDisabled;  // takes the taps of a disabled entry

 protected:
  void LateUpdate() override {
    const bool on = button && button->interactable();
    if (whyDisabled && whyDisabled->activeSelf() == on) whyDisabled->SetActive(!on);
    if (icon) icon->SetColor(Color::FromRgb(on ? kAccentRgb : kGreyRgb));
    if (title) title->SetColor(Color::FromRgb(on ? kInkRgb : kGreyRgb));
    if (hint) hint->SetColor(Color::FromRgb(on ? kHintRgb : kGreyRgb));
  }
};

// Says how the link to the sensors stands and what to do next.
class MenuStatus : public Component {
 public:
  MenuStatus() { UpdateOnlyWhenWoken(); }  // the link only changes with its messages
  Ref<BluetoothConnection> connection;
  Ref<Text> status, hint;
  // The link icon gives way to the busy spinner where the spinner is shown.
  Ref<SceneObject> icon, spinner;

 protected:
  void Update() override {
    if (icon && spinner) icon->SetActive(!spinner->activeSelf());
    if (!connection || !status || !hint) return;
    const auto& slots = connection->ConnectedSensors;
    const auto connected = std::count_if(slots.begin(), slots.end(), [](const Ref<Sensor>& s) { return bool(s); });
    const bool connecting = std::any_of(connection->ConnectableSensors.begin(), connection->ConnectableSensors.end(),
                                        [](const Ref<Sensor>& s) {
                                          return s && s->connectStatus() == Sensor::connectionStates::connecting;
                                        });
    if (!connection->adapterState.empty()) {
      status->SetText(connection->adapterState);
      hint->SetText(AdapterHint());
    } else if (connected > 0) {
      status->SetText(std::to_string(connected) + (connected == 1 ? " sensor connected" : " sensors connected") +
                      KindText());
      hint->SetText("Choose a program on the right.");
    } else if (!connection->SelectedSensors.empty()) {
      status->SetText(connecting || connection->discovering ? "Connecting to your sensors…" : "Selected sensors not in reach");
      hint->SetText("Switch the sensors on and keep them within a few metres.");
    } else {
      status->SetText(connection->discovering ? "Searching for sensors…" : "No sensors selected");
      hint->SetText("Tap the settings button at the top left to select your sensors.");
    }
  }

 private:
  // How to get Bluetooth serving again, for the state the connection manager names.
  std::string AdapterHint() const {
    const std::string& state = connection->adapterState;
    if (state.find("not running") != std::string::npos) return "Start Bluetooth: systemctl start bluetooth";
    if (state.find("not available") != std::string::npos) return "Plug in a Bluetooth adapter.";
    return "Switch Bluetooth on: bluetoothctl power on";
  }

  std::string KindText() const {
    SensorDataSampler* sampler = connection->SensorDataSampler();
    if (dynamic_cast<PenDataSampler*>(sampler)) return ": pen";
    if (dynamic_cast<LevelDataSampler*>(sampler)) return ": level";
    if (dynamic_cast<TdDataSampler*>(sampler)) return ": TD laser";
    return "";
  }
};

// What an entry of the group waits for while it is disabled.
const char* NeedOf(MenuGroup group) {
  switch (group) {
    case MenuGroup::General: return "connect a pen or a level sensor first";
    case MenuGroup::GeneralOrOneAxisTd: return "connect a pen, a level sensor or two TD units first";
    case MenuGroup::SensorDisplay: return "connect a sensor first";
    case MenuGroup::SensorLog:
    case MenuGroup::TdPair: return "connect two TD units first";
    case MenuGroup::Always: break;
  }
  return "not available now";
}

// A tile of the grid at its place (index in menu order among the programs shown).
Button* BuildEntry(SceneObject& list, const ProgramEntry& program, int index, bool compact) {
  const float tileHeight = compact ? kCompactTileHeight : kTileHeight;
  const float x = kTilePad + static_cast<float>(index % kColumns) * (kTileWidth + kTilePad);
  const float y = -kPanelTop - static_cast<float>(index / kColumns) * (tileHeight + kTilePad);
  Image* face = CreateImage(list, program.name, {{0, 1}, {x, y}, {kTileWidth, tileHeight}, {0, 1}},
                            Color::FromRgb(kEntryRgb));
  face->SetCornerRadius(12);
  SceneObject& entry = face->sceneObject();
  auto* look = entry.AddComponent<MenuEntryLook>();
  look->icon = CreateImage(entry, "Icon", {{0, 1}, {16, -12}, {36, 36}, {0, 1}}, Color::FromRgb(kAccentRgb), program.icon);
  look->icon->SetPreserveAspect(true);
  const float titleX = compact ? 16 + 36 + 12 : 16;
  const float text = kTileWidth - titleX - 16 - (compact ? 24 : 0);  // clear of the chevron
  const float titleY = compact ? -15 : -50, hintY = compact ? -48 : -82;
  look->title = CreateText(entry, "Title", {{0, 1}, {titleX, titleY}, {text, 30}, {0, 1}}, program.title, 24);
  look->title->SetFontStyle(FontStyle::Bold);
  look->title->SetWrap(false);
  look->hint = CreateText(entry, "Hint", {{0, 1}, {16, hintY}, {kTileWidth - 32, 58}, {0, 1}}, program.hint, 16);
  look->hint->SetAlignment(TextAnchor::UpperLeft);
  CreateImage(entry, "Chevron", {{1, 1}, {-16, -18}, {24, 24}, {1, 1}}, Color::FromRgb(kGreyRgb), "frame/chevron")
      ->SetPreserveAspect(true);
  look->button = entry.AddComponent<Button>();
  ColorTint tint;
  tint.disabled = Color::White().WithAlpha(0.45f);  // a disabled entry fades rather than darkens
  look->button->SetColors(tint);
  // A tap on a disabled entry says what it waits for.
  Image* catcher = CreateImage(entry, "WhyDisabled", {}, Color::White().WithAlpha(0));
  StretchInParent(catcher->sceneObject());
  Engine* engine = &entry.engine();
  const std::string reason = std::string(program.title) + ": " + NeedOf(program.group);
  catcher->sceneObject().AddComponent<Button>()->onClick.Add(
      [engine, reason] {
        if (auto* toast = engine->services().Get<ToastMessage>()) toast->showMessage(reason);
      },
      look);
  catcher->sceneObject().SetActive(false);
  look->whyDisabled = &catcher->sceneObject();
  return look->button.get();
}

void BuildProgramList(SceneObject& screen, std::vector<MenuEntryButton>& entries) {
  const auto& programs = MainScenePrograms();
  const auto shown = static_cast<int>(std::count_if(programs.begin(), programs.end(),
                                                    [](const ProgramEntry& p) { return p.build != nullptr; }));
  const int rows = std::max(1, (shown + kColumns - 1) / kColumns);
  const bool compact = rows > kFullRows;
  const float height = kPanelTop + static_cast<float>(rows) * ((compact ? kCompactTileHeight : kTileHeight) + kTilePad);
  Image* panel = CreateImage(screen, "Programs", {{1, 1}, {-16, -16}, {kPanelWidth, height}, {1, 1}},
                             Color::FromRgb(kPanelRgb).WithAlpha(0.96f));
  panel->SetCornerRadius(16);
  SceneObject& list = panel->sceneObject();
  Text* header = CreateText(list, "Header", {{0, 1}, {28, -12}, {504, 44}, {0, 1}}, "Choose a program", 30);
  header->SetFontStyle(FontStyle::Bold);
  // Programs that are not part of this build keep their (hidden) entry, so the menu's rules
  // still cover it, but a technician never sees a button that leads nowhere.
  int index = 0;
  for (const ProgramEntry& program : programs) {
    Button* button = BuildEntry(list, program, program.build ? index++ : index, compact);
    button->sceneObject().SetActive(program.build != nullptr);
    entries.push_back({&program, button});
  }
}

ZelmoABSpriteAnimation* BuildSpinner(SceneObject& parent) {
  SceneObject* spinner = CreateUiObject(parent, "BtSpinner", {{0, 0.5f}, {44, 0}, {48, 48}});
  auto* image = spinner->AddComponent<Image>(Color::FromRgb(kAccentRgb));
  auto* animation = spinner->AddComponent<ZelmoABSpriteAnimation>();
  animation->parentGO = spinner;
  animation->imageComp = image;
  animation->PicTime = 0.1f;
  for (int i = 0; i < kSpinnerFrames; ++i) animation->Sprites.push_back("frame/spinner-" + std::to_string(i));
  image->SetSprite(animation->Sprites.front());
  spinner->SetActive(false);
  return animation;
}

void BuildStatusCard(MainScene& scene, SceneObject& screen) {
  Image* card = CreateImage(screen, "Status", {{0, 0}, {16, 16}, {600, 112}, {0, 0}},
                            Color::FromRgb(kPanelRgb).WithAlpha(0.94f));
  card->SetCornerRadius(16);
  SceneObject& c = card->sceneObject();
  scene.btSpinner = BuildSpinner(c);
  auto* status = c.AddComponent<MenuStatus>();
  status->connection = scene.connection;
  status->status = CreateText(c, "State", {{0, 1}, {84, -14}, {500, 40}, {0, 1}}, "", 28);
  status->status->SetFontStyle(FontStyle::Bold);
  status->hint = CreateText(c, "NextStep", {{0, 0}, {84, 14}, {500, 48}, {0, 0}}, "", 20);
  status->hint->SetColor(Color::FromRgb(kHintRgb));
  Image* icon = CreateImage(c, "LinkIcon", {{0, 0.5f}, {44, 0}, {40, 40}}, Color::FromRgb(kInkRgb), "frame/icon-link");
  icon->SetPreserveAspect(true);
  status->icon = &icon->sceneObject();
  status->spinner = &scene.btSpinner->sceneObject();
}

void BuildTitle(SceneObject& screen) {
  Text* title = CreateText(screen, "Title", {{0, 1}, {120, -18}, {520, 44}, {0, 1}}, "Trammelux", 38);
  title->SetFontStyle(FontStyle::Bold);
  title->SetColor(Color::White());
  Text* subtitle = CreateText(screen, "Subtitle", {{0, 1}, {120, -62}, {520, 30}, {0, 1}},
                              "Measure and align machines with Zelmo sensors", 20);
  subtitle->SetColor(Color::FromRgb(0xD5D9DE));
}

}  // namespace

SceneObject* BuildMainMenuScreen(MainScene& scene, std::vector<MenuEntryButton>& entries) {
  SceneObject* screen = CreateUiObject(*scene.canvas, "MainMenu", {});
  StretchInParent(*screen);
  BuildTitle(*screen);
  BuildStatusCard(scene, *screen);
  BuildProgramList(*screen, entries);
  screen->SetActive(false);
  return screen;
}

}  // namespace tx
