#pragma once
// The look shared by the sensor display, its list and the settings drawer: bars, buttons
// with an icon, quiet secondary buttons, busy spinners and the palette. Sizes are canvas
// units; every control is at least kMinTouchSize on each side.
#include <string>

#include "platform/Math.h"
#include "platform/ui/UiBuilder.h"

namespace tx {

class Button;
class Image;
class SceneObject;
class Text;

namespace look {

constexpr unsigned kPage = 0xF2F2F0;     // behind the cards
constexpr unsigned kQuiet = 0xE6E6E3;    // secondary buttons, idle segments
constexpr unsigned kMuted = 0x6B6B6B;    // captions
constexpr unsigned kRule = 0xDADAD6;
constexpr unsigned kAccentSoft = 0xFCE6E1;
constexpr float kBarHeight = 104;  // the settings button's corner fits in it
constexpr float kFooterHeight = 112;
constexpr float kButtonHeight = 80;

// Places of a given size: by the parent's top left corner (x right, y up, so y is negative
// below the top), or centred on the parent's left or right edge.
[[nodiscard]] UiPlace TopLeft(float x, float y, float w, float h);
[[nodiscard]] UiPlace Left(float x, float w, float h);
[[nodiscard]] UiPlace Right(float x, float w, float h);
// A single-line label in the given size, alignment, weight and colour.
Text* Label(SceneObject& parent, std::string name, const UiPlace& place, std::string text, float size,
            TextAnchor alignment, bool bold = false, Color color = Color::FromRgb(kInkRgb));

}  // namespace look

// A full-width bar along the top (or bottom) of its parent.
Image* CreateBar(SceneObject& parent, std::string name, bool top, float height, Color color);
// A button in the accent colour (or the quiet colour) with an icon left of its caption.
Button* CreateIconButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption,
                         std::string sprite, bool primary);
// A square button that shows only an icon, tinted.
Button* CreateIconOnlyButton(SceneObject& parent, std::string name, const UiPlace& place, std::string sprite,
                             Color tint);
// A busy spinner (a picture sequence), shown or hidden by its object.
SceneObject* CreateSpinner(SceneObject& parent, std::string name, const UiPlace& place, Color tint);
// The caption of a button made by CreateButton or CreateIconButton.
Text* CaptionOf(Button& button);

}  // namespace tx
