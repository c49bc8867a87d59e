/*
 * Builds ready-made UI objects from the platform's components. CreateUiObject places a child under
 * its parent, CreateImage and CreateText add a graphic to such a child, and the controls are put
 * together from these. In each control the parts are made first and the controlling component is
 * added after them, then wired to the parts it needs. The functions return the component a caller
 * will go on to configure, or the object itself where there is no single one.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tx {

SceneObject* CreateCanvas(Engine& engine, std::string name) {
  SceneObject* canvas = engine.CreateObject(std::move(name));
  canvas->transform().rect();
  canvas->AddComponent<Canvas>();
  return canvas;
}

SceneObject* CreateUiObject(SceneObject& parent, std::string name, const UiPlace& place) {
  SceneObject* o = parent.CreateChild(std::move(name));
  RectLayout& r = o->transform().rect();
  // Both anchors on one point, so the size comes from sizeDelta alone and does not follow the
  // parent's.
  r.anchorMin = r.anchorMax = place.anchor;
  r.pivot = place.pivot;
  r.anchoredPosition = place.position;
  r.sizeDelta = place.size;
  return o;
}

void StretchInParent(SceneObject& object, float margin) {
  Transform& t = object.transform();
  t.Stretch();
  // The size delta is relative to the stretched size and covers both sides: a margin of 16 gives
  // -32, so a parent 300 wide leaves 268.
  t.SetSizeDelta({-2 * margin, -2 * margin});
}

Image* CreateImage(SceneObject& parent, std::string name, const UiPlace& place, Color color, std::string sprite) {
  return CreateUiObject(parent, std::move(name), place)->AddComponent<Image>(color, std::move(sprite));
}

Text* CreateText(SceneObject& parent, std::string name, const UiPlace& place, std::string text, float fontSize,
                 TextAnchor alignment) {
  Text* t = CreateUiObject(parent, std::move(name), place)->AddComponent<Text>();
  t->SetText(std::move(text));
  t->SetFontSize(fontSize);
  t->SetAlignment(alignment);
  return t;
}

Text* AddLabel(SceneObject& parent, std::string text, float fontSize, TextAnchor alignment) {
  Text* t = CreateText(parent, "Label", {}, std::move(text), fontSize, alignment);
  StretchInParent(t->sceneObject());
  return t;
}

Button* CreateButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption,
                     Color background) {
  Image* face = CreateImage(parent, std::move(name), place, background);
  face->SetCornerRadius(12);
  Text* label = AddLabel(face->sceneObject(), std::move(caption), 28);
  label->SetColor(Color::White());
  label->SetFontStyle(FontStyle::Bold);
  // The button sits on the same object as the face image, so that image becomes its target graphic
  // without being set. The label is a child and fades with it when the button is disabled.
  return face->sceneObject().AddComponent<Button>();
}

Toggle* CreateToggle(SceneObject& parent, std::string name, const UiPlace& place, std::string caption, bool on) {
  SceneObject* row = CreateUiObject(parent, std::move(name), place);
  const float box = 40;
  Image* frame = CreateImage(*row, "Checkbox", {{0, 0.5f}, {box / 2 + 4, 0}, {box, box}},
                             Color::FromRgb(0x8A8A8A), "ui/checkbox");
  Image* mark = CreateImage(frame->sceneObject(), "Checkmark", {{0.5f, 0.5f}, {}, {box, box}},
                            Color::FromRgb(kAccentRgb), "ui/check");
  Text* label = AddLabel(*row, std::move(caption), 28, TextAnchor::MiddleLeft);
  // Shifting by half of 60 and narrowing by 60 moves just the left edge of the centred label: it
  // starts 60 units in, clear of the 40 unit box, while its right edge stays at the row's.
  label->transform().rect().anchoredPosition.x = (box + 20) / 2;
  label->transform().rect().sizeDelta.x = -(box + 20);
  Toggle* toggle = row->AddComponent<Toggle>();
  // The row has no graphic of its own to fall back on, so the frame is named as the one to tint.
  toggle->SetTargetGraphic(frame);
  // Has to be set even for a toggle that starts off: SetGraphic hides the mark, whereas setting
  // the state to off below changes nothing and returns early.
  toggle->SetGraphic(mark);
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

InputField* CreateInputField(SceneObject& parent, std::string name, const UiPlace& place, std::string placeholder) {
  Image* back = CreateImage(parent, std::move(name), place, Color::White());
  back->SetCornerRadius(8);
  SceneObject& field = back->sceneObject();
  Text* hint = AddLabel(field, std::move(placeholder), 28, TextAnchor::MiddleLeft);
  hint->sceneObject().SetName("Placeholder");
  hint->SetColor(Color::FromRgb(0x9A9A9A));
  hint->SetFontStyle(FontStyle::Italic);
  // The same inset as the typed text below, so the hint and the text start at the same place.
  StretchInParent(hint->sceneObject(), 16);
  Text* text = AddLabel(field, "", 28, TextAnchor::MiddleLeft);
  text->sceneObject().SetName("Text");
  // Typed text stays on one line instead of wrapping at the field's width.
  text->SetWrap(false);
  StretchInParent(text->sceneObject(), 16);
  InputField* input = field.AddComponent<InputField>();
  input->SetTextComponent(text);
  input->SetPlaceholder(hint);
  return input;
}

ScrollRect* CreateScrollView(SceneObject& parent, std::string name, const UiPlace& place, float rowSpacing) {
  Image* back = CreateImage(parent, std::move(name), place, Color::FromRgb(0xF4F4F4));
  SceneObject& view = back->sceneObject();
  view.AddComponent<RectMask>();
  SceneObject* content = CreateUiObject(view, "Content", {{0.5f, 1}, {}, {0, 0}, {0.5f, 1}});
  // Replaces the single anchor point with the parent's whole top edge. With a size delta of 0 the
  // content is as wide as the view, and with its pivot at the top it grows downwards as the layout
  // group fits its height to the rows.
  content->transform().SetAnchors({0, 1}, {1, 1});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->SetSpacing(rowSpacing);
  layout->SetFitHeight(true);
  // No viewport is set, so the scroll view uses its own object, which also carries the mask. Rows
  // belong under its content, not directly under this object.
  ScrollRect* scroll = view.AddComponent<ScrollRect>();
  scroll->SetContent(content);
  return scroll;
}

}  // namespace tx
