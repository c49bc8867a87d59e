#include "programs/machine_dimensions/MachineDimensionsScene.h"

#include "frame/widgets/NativeKeyboardController.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "programs/machine_dimensions/MachineDimensionsPanel.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {

using look::Label;
using look::TopLeft;

constexpr float kCardWidth = 760;
constexpr float kRowHeight = 96;
constexpr float kTop = 128;  // title and unit above the rows

// The standard wording, which SetMeaning can replace for a single program.
const char* Meaning(UserInputDataModel::Distance distance) {
  switch (distance) {
    case UserInputDataModel::Distance::S2M: return "between the two TD units";
    case UserInputDataModel::Distance::C2M: return "coupling centre to the M unit";
    case UserInputDataModel::Distance::M2F: return "M unit to the front feet";
    case UserInputDataModel::Distance::F2F: return "front feet to rear feet";
  }
  return "";
}

}  // namespace

MachineDimensionsPanel* BuildMachineDimensionsPanel(MainScene& scene, const char* name, UserInputDataModel& input,
                                                    const std::vector<UserInputDataModel::Distance>& distances) {
  SceneObject* holder = CreateUiObject(*scene.overlay, name, {});
  holder->transform().Stretch();
  Image* shade = CreateImage(*holder, "Shade", {}, Color::Black().WithAlpha(0.55f));
  shade->transform().Stretch();
  const float height = kTop + kRowHeight * static_cast<float>(distances.size()) + 48 + 128;
  Image* card = CreateImage(*holder, "Card", {{0.5f, 0.5f}, {}, {kCardWidth, height}}, Color::White());
  card->SetCornerRadius(20);
  SceneObject& c = card->sceneObject();

  auto* panel = holder->AddComponent<MachineDimensionsPanel>();
  panel->UserInput = &input;
  panel->Settings = scene.settings;
  panel->keyboard = holder->AddComponent<NativeKeyboardController>();
  panel->keyboard->SetEnabled(false);
  Label(c, "Title", TopLeft(40, -32, 520, 56), "Machine dimensions", 38, TextAnchor::MiddleLeft, true);
  panel->UnitLabel = Label(c, "Unit", TopLeft(kCardWidth - 200, -32, 160, 56), "[mm]", 32, TextAnchor::MiddleRight,
                           false, look::kMutedColor);
  float y = -kTop;
  for (const UserInputDataModel::Distance distance : distances) {
    SceneObject* row = CreateUiObject(c, UserInputDataModel::NameOf(distance), TopLeft(0, y, kCardWidth, kRowHeight));
    Label(*row, "Caption", TopLeft(40, -8, 400, 44), UserInputDataModel::NameOf(distance), 32, TextAnchor::MiddleLeft, true);
    Text* meaning = Label(*row, "Meaning", TopLeft(40, -52, 400, 36), Meaning(distance), 24, TextAnchor::MiddleLeft,
                          false, look::kMutedColor);
    Text* value = Label(*row, "Value", TopLeft(380, -8, 160, 80), "-----", 40, TextAnchor::MiddleRight, true);
    Button* edit = CreateQuietButton(*row, "EditButton", TopLeft(kCardWidth - 40 - 160, -8, 160, 80), "Change");
    edit->onClick.Add([panel, distance] { panel->EditButtonOnClick(distance); }, panel);
    panel->Rows.push_back({distance, value, meaning});
    y -= kRowHeight;
  }
  Text* message = Label(c, "Message", TopLeft(40, y - 8, kCardWidth - 80, 48), "", 26, TextAnchor::MiddleLeft, false,
                        look::kAccentColor);
  message->SetWrap(true);
  panel->Message = message;
  Button* done = CreatePrimaryButton(c, "DoneButton", RowLayout(look::kButtonHeight, 40, 32).FromRight(200), "Done");
  done->onClick.Add(panel, &MachineDimensionsPanel::Close);
  holder->SetActive(false);
  return panel;
}

}  // namespace tx
