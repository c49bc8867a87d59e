#include "scene/ScreenKit.h"

#include <algorithm>

#include "frame/AppView.h"
#include "frame/widgets/ZelmoABSpriteAnimation.h"
#include "frame/widgets/ZelmoAbGuidableButton.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/MainScene.h"

namespace tx {

namespace look {

// Anchor and pivot are the same corner, so x and y lead from corner to corner: TopLeft(40, -40,
// 56, 56) covers 40 to 96 from the left and 40 to 96 below the top.
UiPlace TopLeft(float x, float y, float w, float h) { return {{0, 1}, {x, y}, {w, h}, {0, 1}}; }
UiPlace Left(float x, float w, float h) { return {{0, 0.5f}, {x, 0}, {w, h}, {0, 0.5f}}; }
// The pivot is the right edge, so a negative x moves inwards: Right(-24, 200, 72) ends 24 units
// before the parent's edge and begins 224 before it.
UiPlace Right(float x, float w, float h) { return {{1, 0.5f}, {x, 0}, {w, h}, {1, 0.5f}}; }

Text* Label(SceneObject& parent, std::string name, const UiPlace& place, std::string text, float size,
            TextAnchor alignment, bool bold, Color color) {
  Text* t = CreateText(parent, std::move(name), place, std::move(text), size, alignment);
  t->SetColor(color);
  t->SetWrap(false);
  if (bold) t->SetFontStyle(FontStyle::Bold);
  return t;
}

}  // namespace look

Image* CreateBar(SceneObject& parent, std::string name, bool top, float height, Color color) {
  const float edge = top ? 1.0f : 0.0f;
  Image* bar = CreateImage(parent, std::move(name), {{0.5f, edge}, {}, {0, height}, {0.5f, edge}}, color);
  // With the anchors on both sides and a width offset of 0 the bar is as wide as its parent. Both
  // anchors keep the same y, so the height stays the fixed number given.
  bar->transform().SetAnchors({0, edge}, {1, edge});
  return bar;
}

namespace {

// The icon at the button's left edge, the caption centred in the rest, both in ink.
void AddIconAndCaption(Button& button, std::string sprite, Color ink) {
  // The button must already have its label, as the result is used without a null check.
  Text* label = CaptionOf(button);
  label->SetColor(ink);
  label->SetFontSize(30);
  const float icon = 40, inset = 20;
  // The icon covers 20 to 60 units from the left. The stretched caption moves right by 30 and
  // shrinks by 70, so in a button 200 wide it spans 65 to 195.
  const float taken = inset + icon;
  label->transform().rect().anchoredPosition.x = taken / 2;
  label->transform().rect().sizeDelta.x = -taken - inset / 2;
  // The icon ignores the pointer, so that a press on it reaches the button's face.
  CreateImage(button.sceneObject(), "Icon", {{0, 0.5f}, {inset + icon / 2, 0}, {icon, icon}}, ink, std::move(sprite))
      ->SetRaycastTarget(false);
}

}  // namespace

Button* CreateIconButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption,
                         std::string sprite, bool primary) {
  const Color face = Color::FromRgb(primary ? kAccentRgb : look::kQuiet);
  Button* button = CreateButton(parent, std::move(name), place, std::move(caption), face);
  AddIconAndCaption(*button, std::move(sprite), primary ? Color::White() : look::kInkColor);
  if (primary) button->SetKeyRoles(key_role::kDefault);  // the screen's main action
  return button;
}

void SetKeysOfRiskyQuestion(Button& yes, Button& no) {
  yes.SetKeyRoles(0);
  no.SetKeyRoles(key_role::kCancel | key_role::kDefault);
}

Button* CreatePrimaryButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption) {
  Button* button = CreateButton(parent, std::move(name), place, std::move(caption), look::kAccentColor);
  CaptionOf(*button)->SetFontSize(30);
  button->SetKeyRoles(key_role::kDefault);  // the screen's main action, a dialog's default
  return button;
}

ZelmoAbGuidableButton* CreateGuidableButton(SceneObject& parent, std::string name, const UiPlace& place,
                                            std::string caption, std::string sprite) {
  // The face's pictures carry its colours, so it is drawn untinted.
  Image* face = CreateImage(parent, std::move(name), place, Color::White(), "display/button");
  Text* label = AddLabel(face->sceneObject(), std::move(caption), 30);
  label->SetFontStyle(FontStyle::Bold);
  label->SetColor(look::kInkColor);
  label->SetRaycastTarget(false);
  auto* button = face->sceneObject().AddComponent<ZelmoAbGuidableButton>();
  button->SetTargetGraphic(face);
  button->NormalImage = "display/button";
  button->GuidedImage = "display/button-guided";
  button->PressedImage = "display/button-pressed";
  if (!sprite.empty()) AddIconAndCaption(*button, std::move(sprite), look::kInkColor);
  button->SetNormal();
  return button;
}

Button* CreateQuietButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption) {
  Button* button = CreateButton(parent, std::move(name), place, std::move(caption), Color::FromRgb(look::kQuiet));
  CaptionOf(*button)->SetColor(Color::FromRgb(kInkRgb));
  CaptionOf(*button)->SetFontSize(30);
  return button;
}

Button* CreateRowButton(SceneObject& parent, std::string name, const UiPlace& place) {
  Image* face = CreateImage(parent, std::move(name), place, Color::FromRgb(look::kPage));
  face->SetCornerRadius(12);
  return face->sceneObject().AddComponent<Button>();
}

Button* CreateIconOnlyButton(SceneObject& parent, std::string name, const UiPlace& place, std::string sprite,
                             Color tint) {
  // The face is fully transparent but still takes presses, so the whole place reacts and not just
  // the icon's pixels.
  Image* face = CreateImage(parent, std::move(name), place, Color::White().WithAlpha(0));
  // The shorter side decides, which keeps the icon square: a 64 x 64 place gives an icon of 44.8.
  const float icon = std::min(place.size.x, place.size.y) * 0.7f;
  CreateImage(face->sceneObject(), "Icon", {{0.5f, 0.5f}, {}, {icon, icon}}, tint, std::move(sprite))
      ->SetRaycastTarget(false);
  return face->sceneObject().AddComponent<Button>();
}

SceneObject* CreateSpinner(SceneObject& parent, std::string name, const UiPlace& place, Color tint) {
  // The first picture is set here already, so the image has something to show before the animation
  // changes it.
  Image* image = CreateImage(parent, std::move(name), place, tint, "drawer/spinner-0");
  image->SetRaycastTarget(false);
  auto* animation = image->sceneObject().AddComponent<ZelmoABSpriteAnimation>();
  animation->parentGO = &image->sceneObject();
  animation->imageComp = image;
  animation->PicTime = 0.1f;
  for (int i = 0; i < 8; ++i) animation->Sprites.push_back("drawer/spinner-" + std::to_string(i));
  return &image->sceneObject();
}

BusyBadge CreateBusyBadge(SceneObject& parent, std::string name, const UiPlace& place, std::string caption) {
  using namespace look;
  // No face of its own: it reads as a state, not as a button to press.
  Image* badge = CreateImage(parent, std::move(name), place, Color::White().WithAlpha(0));
  CreateSpinner(badge->sceneObject(), "Spinner", Left(20, 48, 48), kAccentColor);
  const float captionLeft = 80;
  Text* label = Label(badge->sceneObject(), "Label", Left(captionLeft, place.size.x - captionLeft - 10, place.size.y),
                      std::move(caption), 28, TextAnchor::MiddleLeft, true, kAccentColor);
  badge->sceneObject().SetActive(false);
  return {&badge->sceneObject(), label};
}

// Gives null if the button has no child named Label or if that child has no Text.
Text* CaptionOf(Button& button) {
  SceneObject* label = button.sceneObject().Find("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

namespace {

SceneObject* PlaceAsPanel(const MainScene& scene, SceneObject& panel) {
  StretchInParent(panel);
  // Taking the button's index pushes the button one place further, and later siblings are drawn on
  // top. The index means something among siblings alone, hence the check that the button lies
  // directly on the canvas.
  if (scene.settingsButton && scene.settingsButton->parent() == scene.canvas)
    panel.SetSiblingIndex(scene.settingsButton->siblingIndex());
  panel.SetActive(false);
  return &panel;
}

}  // namespace

SceneObject* CreatePanel(const MainScene& scene, std::string name) {
  return PlaceAsPanel(scene, CreateImage(*scene.canvas, std::move(name), {}, Color::FromRgb(look::kPage))->sceneObject());
}

SceneObject* CreateScenePanel(const MainScene& scene, std::string name) {
  return PlaceAsPanel(scene, *CreateUiObject(*scene.canvas, std::move(name), {}));
}

ScreenHeader CreateHeader(SceneObject& panel, const std::string& title, const std::string& backCaption) {
  using namespace look;
  SceneObject& bar = CreateBar(panel, "Header", true, kBarHeight, Color::White())->sceneObject();
  ScreenHeader header{};
  header.title = Label(bar, "Title", Left(128, 520, 64), title, 38, TextAnchor::MiddleLeft, true);
  header.unit = Label(bar, "Unit", Right(-248, 160, 64), "[mm]", 32, TextAnchor::MiddleRight, false,
                      Color::FromRgb(kMuted));
  header.back = CreateIconButton(bar, "BackButton", Right(-kMargin, 200, 72), backCaption, "display/back", false);
  header.back->SetKeyRoles(key_role::kBack);
  return header;
}

SceneObject& CreateFooter(SceneObject& panel) {
  return CreateBar(panel, "Footer", false, look::kFooterHeight, Color::White())->sceneObject();
}

UiPlace RowLayout::At(float edge, float x, float width) const {
  const Vector2 corner{edge, lift_ ? 0.0f : 0.5f};
  return {corner, {x, lift_.value_or(0.0f)}, {width, height_}, corner};
}

UiPlace RowLayout::FromLeft(float width) {
  const UiPlace place = At(0, left_, width);
  left_ += width + look::kGap;
  return place;
}

UiPlace RowLayout::FromRight(float width) {
  const UiPlace place = At(1, -right_, width);
  right_ += width + look::kGap;
  return place;
}

Text* CreateMessageLine(SceneObject& footer) {
  using namespace look;
  // Anchored to the footer's top by its own bottom edge, the line lies outside the footer, from 12
  // to 60 units above it.
  Text* message = Label(footer, "Message", {{0.5f, 1}, {0, kMargin / 2}, {0, kMessageHeight}, {0.5f, 0}}, "", 28,
                        TextAnchor::MiddleCenter, true, kAccentColor);
  message->transform().SetAnchors({0, 1}, {1, 1});
  message->transform().SetSizeDelta({-2 * kMargin, kMessageHeight});
  return message;
}

SceneObject* CreateContentArea(SceneObject& panel, std::string name) {
  using namespace look;
  SceneObject* area = CreateUiObject(panel, std::move(name), {});
  area->transform().Stretch();
  // The header is 104 high and the footer 112, so the middle of the free area lies 4 above the
  // panel's middle. In a panel 1080 high the area is 816 high, from 136 above the bottom to 128
  // below the top.
  area->transform().rect().anchoredPosition = {0, (kFooterHeight - kBarHeight) / 2};
  area->transform().SetSizeDelta({-2 * kMargin, -(kBarHeight + kFooterHeight + 2 * kMargin)});
  return area;
}

TableArea CreateTable(SceneObject& panel, float below) {
  using namespace look;
  Image* table = CreateImage(panel, "Table", {}, Color::White());
  table->SetCornerRadius(12);
  StretchInParent(table->sceneObject());
  const float under = kFooterHeight + below;
  table->transform().rect().anchoredPosition = {0, (under - kBarHeight) / 2};
  table->transform().SetSizeDelta({-2 * kMargin, -(kBarHeight + under + 2 * kMargin)});
  Image* titles = CreateImage(table->sceneObject(), "Titles", TopLeft(0, 0, 0, TableArea::kTitlesHeight),
                              Color::FromRgb(kQuiet));
  titles->transform().SetAnchors({0, 1}, {1, 1});
  ScrollRect* rows = CreateScrollView(table->sceneObject(), "Rows", TopLeft(0, -TableArea::kTitlesHeight, 0, 0));
  rows->transform().SetAnchors({0, 0}, {1, 1});
  rows->transform().SetSizeDelta({0, -TableArea::kTitlesHeight});
  static_cast<Image*>(rows->sceneObject().GetComponent<Image>())->SetColor(Color::White());
  return {&table->sceneObject(), &titles->sceneObject(), rows};
}

SceneObject* CreateListRow(SceneObject* parent, const std::string& name, float height) {
  // The height is fixed here, but the width starts at 0 and has to come from the parent's layout
  // or the caller.
  Image* row = CreateImage(*parent, name, {{0.5f, 1}, {}, {0, height}, {0.5f, 1}}, Color::White());
  CreateImage(row->sceneObject(), "Rule", {{0.5f, 0}, {}, {0, 2}, {0.5f, 0}}, Color::FromRgb(look::kRule))
      ->transform()
      .SetAnchors({0, 0}, {1, 0});
  return &row->sceneObject();
}

// Turns shares into anchors plus offsets, so that columns follow the row's width without being
// placed again. With shares 1, 1, 2, column 1 gets anchors 0.25 and 0.5 and offsets -10 and -48.
// In a row 1104 wide it then runs from 266 to 504: its quarter of the usable 1000 units, less the
// gap of 12.
void PlaceInColumns(SceneObject& object, std::span<const ListColumn> columns, std::size_t first, std::size_t last,
                    float height, float y) {
  using namespace look;
  float total = 0, before = 0, through = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    total += columns[i].share;
    if (i < first) before += columns[i].share;
    if (i <= last) through += columns[i].share;
  }
  // Without columns, or with shares that add up to 0, the object takes the whole usable width
  // instead of dividing by zero.
  const float f0 = total > 0 ? before / total : 0, f1 = total > 0 ? through / total : 1;
  // x = anchor * row width + offset, with the inset and the strip taken off the width.
  const float taken = kListInset + kListDeleteStrip;
  const float left = kListInset - f0 * taken, right = kListInset - f1 * taken - kListColumnGap;
  RectLayout& r = object.transform().rect();
  r.anchorMin = {f0, 0.5f};
  r.anchorMax = {f1, 0.5f};
  r.pivot = {0, 0.5f};
  r.anchoredPosition = {left, y};
  r.sizeDelta = {right - left, height};
}

Text* CreateCell(SceneObject& row, std::string name, std::span<const ListColumn> columns, std::size_t index,
                 float size, bool bold) {
  // The index must be below the number of columns, as the alignment is read unchecked.
  Text* cell = look::Label(row, std::move(name), {}, "", size, columns[index].alignment, bold);
  PlaceInColumns(cell->sceneObject(), columns, index, index, look::kListRowHeight);
  return cell;
}

Button* AddDeleteButton(SceneObject& row) {
  // Covers 12 to 76 units from the right edge, inside the strip of 88 that PlaceInColumns keeps
  // free.
  return CreateIconOnlyButton(row, "DeleteButton", look::Right(-12, 64, 64), "display/delete",
                              Color::FromRgb(look::kMuted));
}

PopupCard CreatePopupCard(SceneObject& holder, std::string icon, std::string title, std::string message) {
  using look::Label;
  using look::TopLeft;
  Image* card = CreateImage(holder, "Card", {{0.5f, 0.5f}, {}, {680, 320}}, Color::White());
  card->SetCornerRadius(20);
  card->SetOutline(Color::Black().WithAlpha(0.35f), 3);
  SceneObject& k = card->sceneObject();
  CreateImage(k, "Icon", TopLeft(40, -40, 56, 56), Color::White(), std::move(icon))->SetRaycastTarget(false);
  PopupCard result{};
  result.card = &k;
  result.title = Label(k, "Title", TopLeft(112, -40, 528, 56), std::move(title), 38, TextAnchor::MiddleLeft, true);
  result.message = Label(k, "Message", TopLeft(40, -112, 600, 96), std::move(message), 30, TextAnchor::UpperLeft, false,
                         look::kMutedColor);
  result.message->SetWrap(true);
  k.SetActive(false);
  return result;
}

SceneObject* CreateLegend(SceneObject& parent, const UiPlace& place, std::span<const LegendEntry> entries) {
  using look::Label;
  SceneObject* legend = CreateUiObject(parent, "Legend", place);
  const float column = place.size.x / static_cast<float>(std::max<std::size_t>(1, entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const float x = column * static_cast<float>(i);
    const std::string n = std::to_string(i + 1);
    Image* swatch = CreateImage(*legend, "Swatch" + n, {{0, 0}, {x, 8}, {20, 20}, {0, 0}}, Color::FromRgb(entries[i].rgb));
    swatch->SetCornerRadius(4);
    swatch->SetRaycastTarget(false);
    Label(*legend, "Band" + n, {{0, 0}, {x + 28, 0}, {column - 32, 36}, {0, 0}}, entries[i].caption, 22,
          TextAnchor::MiddleLeft, false, look::kMutedColor);
  }
  return legend;
}

AppView* AddScreenView(SceneObject& state, const char* name, SceneObject* panel) {
  auto* view = state.CreateChild(name)->AddComponent<AppView>();
  // The view just points to the panel, which stays where it is on the canvas.
  view->GUIPanel = panel;
  return view;
}

}  // namespace tx
