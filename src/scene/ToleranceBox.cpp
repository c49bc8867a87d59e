#include "scene/ToleranceBox.h"

#include <algorithm>
#include <limits>

#include "frame/widgets/ZelmoAbColorErrorBox.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {

struct Band {
  const char* name;
  unsigned soft;    // the card
  unsigned strong;  // the mark
};
constexpr Band kWithin{"WithinTol", 0xE4F3E8, 0x2E9B57};
constexpr Band kOne{"OneTol", 0xFDF0D2, 0xD99A12};
constexpr Band kTwo{"TwoTol", 0xFBE1DC, 0xC8372A};
constexpr float kMarkWidth = 12;
constexpr float kDigitWidth = 0.62f;  // of a bold digit, in font sizes
constexpr float kSmallestFont = 28;

// Keeps the value as large as the box allows: its own size, or smaller where the box is
// too narrow for the number.
class ValueFit : public Component {
 public:
  Ref<Text> value;
  float largest = 72;

 protected:
  void Update() override {
    Text* v = value.get();
    if (!v) return;
    const float width = transform().size().x - 2 * (kMarkWidth + 12);
    // Counts at least four characters, so a short number does not grow past the size a
    // four-character one would get. In a box 300 wide, 252 remain beside the marks: eight
    // characters give 252 / (8 * 0.62) = 50.8, while five give 81.3, cut to a largest of 72.
    // std::clamp needs largest to be no smaller than kSmallestFont.
    const float characters = std::max(4.0f, static_cast<float>(v->text().size()));
    const float size = std::clamp(width / (characters * kDigitWidth), kSmallestFont, largest);
    if (size != v->fontSize()) v->SetFontSize(size);
  }
};

// A band: the card in its soft colour, with its mark (the overlay) along the left edge.
SceneObject* AddBand(SceneObject& box, const Band& band, SceneObject*& mark) {
  Image* card = CreateImage(box, band.name, {}, Color::FromRgb(band.soft));
  card->SetCornerRadius(16);
  card->SetRaycastTarget(false);
  card->transform().Stretch();
  Image* bar = CreateImage(card->sceneObject(), "Mark", {{0, 0.5f}, {kMarkWidth / 2 + 6, 0}, {kMarkWidth, 0}},
                           Color::FromRgb(band.strong));
  bar->SetCornerRadius(kMarkWidth / 2);
  bar->SetRaycastTarget(false);
  bar->transform().SetAnchors({0, 0}, {0, 1});
  // With the anchors spanning the card's height, the y delta is relative: a card 120 high gets a
  // mark 96 high.
  bar->transform().SetSizeDelta({kMarkWidth, -24});
  mark = &bar->sceneObject();
  return &card->sceneObject();
}

}  // namespace

Text* CreateToleranceLegend(SceneObject& parent, const UiPlace& place) {
  const LegendEntry bands[] = {{"within", kWithin.strong}, {"up to 2\u00D7", kOne.strong}, {"beyond", kTwo.strong}};
  SceneObject* legend = CreateLegend(parent, place, bands);
  return look::Label(*legend, "Limit", look::TopLeft(0, 0, place.size.x, 36), "", 24, TextAnchor::MiddleLeft, true);
}

ZelmoAbColorErrorBox* CreateToleranceBox(SceneObject& parent, std::string name, const UiPlace& place, float fontSize,
                                         double tolerance, bool showColours) {
  SceneObject* holder = CreateUiObject(parent, std::move(name), place);
  auto* box = holder->AddComponent<ZelmoAbColorErrorBox>();
  SceneObject *withinMark = nullptr, *oneMark = nullptr, *twoMark = nullptr;
  box->BackGroundWithinTol = AddBand(*holder, kWithin, withinMark);
  box->BackGroundOneTol = AddBand(*holder, kOne, oneMark);
  box->BackGroundTwoTol = AddBand(*holder, kTwo, twoMark);
  box->BackGroundWithinTolOk = withinMark;
  box->BackGroundOneTolNok = oneMark;
  box->BackGroundTwoTolNok = twoMark;
  Text* value = look::Label(*holder, "Value", {{0.5f, 0.5f}, {0, fontSize * 0.12f}, {0, fontSize * 1.3f}}, "-----",
                            fontSize, TextAnchor::MiddleCenter, true);
  value->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  // Leaves the same 24 at either side that ValueFit subtracts before it computes the font; change
  // both together.
  value->transform().SetSizeDelta({-2 * (kMarkWidth + 12), fontSize * 1.3f});
  Text* unit = look::Label(*holder, "Unit", {{0.5f, 0}, {0, 22}, {0, 32}}, "", 24, TextAnchor::MiddleCenter, false,
                           look::kMutedColor);
  unit->transform().SetAnchors({0, 0}, {1, 0});
  auto* fit = holder->AddComponent<ValueFit>();
  fit->value = value;
  fit->largest = fontSize;
  box->ValueLabel = value;
  box->UnitLabel = unit;
  box->Tolerance = tolerance;
  box->ShowToleranceColor = showColours;
  // Comes last, once labels, bands and tolerance are in place for it to work with; NaN stands for
  // no reading yet.
  box->SetValue(std::numeric_limits<double>::quiet_NaN(), "0", SettingsModel::UnitSettings::mm);
  return box;
}

}  // namespace tx
