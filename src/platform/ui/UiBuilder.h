#pragma once
// Builders for the common UI pieces, so that scenes read as layout rather than plumbing.
// Each makes a child object with its components and returns the main component; the
// object is reached through sceneObject(). Sizes and positions are canvas units.
#include <string>

#include "platform/Math.h"
#include "platform/ui/Text.h"

namespace tx {

class Engine;
class SceneObject;
class Image;
class Button;
class Toggle;
class InputField;
class ScrollRect;

constexpr unsigned kAccentRgb = 0xE65741;
constexpr unsigned kInkRgb = 0x2B2B2B;
constexpr unsigned kMutedRgb = 0x6B6B6B;  // captions and secondary texts
// Controls are at least this tall and wide, so that a finger hits them.
constexpr float kMinTouchSize = 48;

// Where a UI object sits in its parent: anchor point, offset from it, size and pivot.
struct UiPlace {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{};
  Vector2 size{100, 100};
  Vector2 pivot{0.5f, 0.5f};
};

SceneObject* CreateCanvas(Engine& engine, std::string name = "Canvas");
SceneObject* CreateUiObject(SceneObject& parent, std::string name, const UiPlace& place);
// Makes the object fill its parent, less a margin on every side.
void StretchInParent(SceneObject& object, float margin = 0);

Image* CreateImage(SceneObject& parent, std::string name, const UiPlace& place, Color color,
                   std::string sprite = {});
Text* CreateText(SceneObject& parent, std::string name, const UiPlace& place, std::string text,
                 float fontSize = 28, TextAnchor alignment = TextAnchor::MiddleLeft);
// A label named "Label" that fills its parent (the caption of a button, a row).
Text* AddLabel(SceneObject& parent, std::string text, float fontSize = 28,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button in the accent colour with a white bold caption.
Button* CreateButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption,
                     Color background = Color::FromRgb(kAccentRgb));
// A check box with a caption to its right; the whole row takes the tap.
Toggle* CreateToggle(SceneObject& parent, std::string name, const UiPlace& place, std::string caption,
                     bool on);
// A text field with a grey placeholder.
InputField* CreateInputField(SceneObject& parent, std::string name, const UiPlace& place,
                             std::string placeholder);
// A vertical scroll view, clipped, whose content ("Content") stacks its rows from the top.
ScrollRect* CreateScrollView(SceneObject& parent, std::string name, const UiPlace& place,
                             float rowSpacing = 0);

}  // namespace tx
