#include "scene/ValueBoxes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/widgets/DisplaySelection.h"
#include "frame/widgets/ZelmoSensorValue.h"
#include "frame/widgets/ZelmoSensorValuesBox.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {


using look::kGap;
using look::kMargin;
using look::Label;
using look::Left;
using look::Right;
using look::TopLeft;

}  // namespace

void ValueBoxesLayout::Update() {
  std::vector<SceneObject*> boxes;
  for (const auto& child : sceneObject().children())
    if (child->activeSelf()) boxes.push_back(child.get());
  if (boxes.empty()) return;
  const Vector2 size = transform().size();
  // Side by side on a wide area, one under the other on a tall one (a portrait screen).
  const bool stacked = size.y > size.x && boxes.size() > 1;
  const float n = static_cast<float>(boxes.size());
  const float along = stacked ? size.y : size.x;
  const float each = (along - kGap * (n - 1)) / n;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    RectLayout& r = boxes[i]->transform().rect();
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    const float offset = static_cast<float>(i) * (each + kGap);
    r.anchoredPosition = stacked ? Vector2{0, -offset} : Vector2{offset, 0};
    r.sizeDelta.x = stacked ? size.x : each;
    FitRows(*boxes[i], r.sizeDelta.x, stacked ? each : size.y);
  }
}

// Computes a common row height for one card, then a font size for each row's number, limited by
// both the row's height and its width.
void ValueBoxesLayout::FitRows(SceneObject& box, float width, float height) {
  // The box's own rows share the height that its name, its selector and any other part of
  // it (such as a program's strip of results) leave.
  std::vector<ZelmoSensorValue*> rows;
  float others = 0;
  bool selector = false;
  for (const auto& child : box.children()) {
    // The name is skipped because kBoxChrome already contains its 48 and the spacing after it;
    // counting it here would take that height twice.
    if (!child->activeSelf() || child->name() == "SensorName") continue;
    if (auto* row = child->GetComponent<ZelmoSensorValue>())
      rows.push_back(row);
    else if (child->GetComponent<DisplaySelection>())
      selector = true;
    else
      others += child->transform().size().y + 8;
  }
  if (rows.empty()) return;
  const float n = static_cast<float>(rows.size());
  // With a height of 600, a selector and two rows, 600 - 92 - 80 - 8 = 420 is free, so 210 each,
  // cut to 200. Four rows get 404 / 4 = 101. Below 96 a row shrinks no further, so many rows can
  // make the card taller than the area.
  const float free = height - kBoxChrome - (selector ? kSelectorHeight : 0) - others - 8 * (n - 1);
  const float rowHeight = std::clamp(free / n, 96.0f, kMaxRowHeight);
  for (ZelmoSensorValue* row : rows) {
    row->transform().rect().sizeDelta.y = rowHeight;
    if (!row->Value) continue;
    // Counting at least seven characters keeps the font steady while shorter numbers change
    // length. In a card 560 wide, seven characters allow (560 - 184) / 4.34 = 86.6, which wins
    // over 144 from a row 200 high.
    const float characters = std::max(7.0f, static_cast<float>(row->Value->text().size()));
    const float byWidth = (width - kLabelWidth) / (characters * kDigitWidth);
    row->Value->SetFontSize(std::clamp(std::min(rowHeight * 0.72f, byWidth), 56.0f, 144.0f));
  }
}

SceneObject* BuildSensorValuesBox(Engine& engine, SceneObject* parent) {
  int count = 1;
  // Numbers the card after the active siblings, before the card itself exists: the first is
  // Sensor1. Inactive children do not count.
  for (const auto& child : parent->children()) count += child->activeSelf() ? 1 : 0;
  Image* card = CreateImage(*parent, "Sensor" + std::to_string(count), TopLeft(0, 0, 560, 0), Color::White());
  card->SetCornerRadius(16);
  SceneObject& box = card->sceneObject();
  auto* layout = box.AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({kMargin, kMargin, 16, 20});
  layout->SetSpacing(8);
  layout->SetFitHeight(true);
  auto* values = box.AddComponent<ZelmoSensorValuesBox>();
  values->SensorName = Label(box, "SensorName", TopLeft(0, 0, 0, 48), "", 32, TextAnchor::MiddleLeft, true, look::kMutedColor);
  return &box;
}

SceneObject* BuildSensorValueRow(Engine& engine, SceneObject* parent) {
  Image* back = CreateImage(*parent, "Value", TopLeft(0, 0, 0, 124), Color::FromRgb(look::kPage));
  back->SetCornerRadius(12);
  SceneObject& row = back->sceneObject();
  auto* value = row.AddComponent<ZelmoSensorValue>();
  value->Background = back;
  // The first child holds the angle symbol first, then the label.
  SceneObject* caption = CreateUiObject(row, "Caption", Left(16, 96, 96));
  CreateImage(*caption, "AngleSymbol", {{0.5f, 0.5f}, {}, {64, 64}}, look::kInkColor, "display/angle")->SetRaycastTarget(false);
  value->Label = Label(*caption, "Label", {{0.5f, 0.5f}, {}, {96, 96}}, "", 52, TextAnchor::MiddleCenter, true, look::kMutedColor);
  // The number between the caption and the unit, the unit at the right edge.
  value->Value = Label(row, "Number", {}, "-----", 88, TextAnchor::MiddleRight, true);
  StretchInParent(value->Value->sceneObject());
  value->Value->transform().rect().anchoredPosition.x = (112 - ValueBoxesLayout::kUnitWidth) / 2;
  value->Value->transform().SetSizeDelta({-112 - ValueBoxesLayout::kUnitWidth, 0});
  value->Unit = Label(row, "Unit", Right(-16, ValueBoxesLayout::kUnitWidth - 24, 48), "", 30, TextAnchor::MiddleLeft,
                      false, look::kMutedColor);
  return &row;
}

SceneObject* BuildDisplaySelection(Engine& engine, SceneObject* parent) {
  SceneObject* selector = CreateUiObject(*parent, "Selector", TopLeft(0, 0, 0, 72));
  auto* group = selector->AddComponent<ToggleGroup>();
  auto* selection = selector->AddComponent<DisplaySelection>();
  const char* captions[] = {"P|P", "P-P", "P+P"};
  for (int i = 0; i < 3; ++i) {
    Image* face = CreateImage(*selector, captions[i], {}, Color::FromRgb(look::kQuiet));
    face->SetCornerRadius(12);
    Transform& t = face->transform();
    // Each face spans a third of the selector, the second from 1/3 to 2/3, and gives up 8 of its
    // width as a gap.
    t.SetAnchors({i / 3.0f, 0}, {(i + 1) / 3.0f, 1});
    t.SetSizeDelta({-8, 0});
    Image* on = CreateImage(face->sceneObject(), "On", {}, look::kAccentColor);
    on->SetCornerRadius(12);
    on->SetRaycastTarget(false);
    StretchInParent(on->sceneObject());
    Text* caption = AddLabel(face->sceneObject(), captions[i], 34);
    caption->SetFontStyle(FontStyle::Bold);
    auto* toggle = face->sceneObject().AddComponent<Toggle>();
    toggle->SetTargetGraphic(face);
    toggle->SetGraphic(on);
    toggle->SetGroup(group);
    // The first choice starts on without raising an event, so its caption colour is set by hand on
    // the next line. The listeners are added only afterwards and hear later changes.
    toggle->SetIsOnWithoutNotify(i == 0);
    caption->SetColor(i == 0 ? Color::White() : look::kInkColor);
    toggle->onValueChanged.Add([caption](bool isOn) { caption->SetColor(isOn ? Color::White() : look::kInkColor); }, caption);
    toggle->onValueChanged.Add(selection, &DisplaySelection::OnValueChanged);
  }
  return selector;
}

}  // namespace tx
