#pragma once
// The screen kit: the one look of every screen of the app (the programs, their lists and
// the settings drawer). Palette, places, labels, bars, full-screen panels with a header,
// buttons with an icon, busy spinners, list rows with cells and a delete button, and the
// views that show a panel. Sizes are canvas units; every control is at least kMinTouchSize
// on each side. Objects made here belong to the parent they are built into.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/Math.h"
#include "platform/ui/UiBuilder.h"

namespace tx {

class AppView;
class Button;
class Image;
class SceneObject;
class ScrollRect;
class Text;
class ZelmoAbGuidableButton;
struct MainScene;

namespace look {

constexpr unsigned kPage = 0xF2F2F0;     // behind the cards
constexpr unsigned kQuiet = 0xE6E6E3;    // secondary buttons, idle segments
constexpr unsigned kMuted = kMutedRgb;    // captions
constexpr unsigned kRule = 0xDADAD6;
constexpr unsigned kAccentSoft = 0xFCE6E1;
inline const Color kInkColor = Color::FromRgb(kInkRgb);
inline const Color kAccentColor = Color::FromRgb(kAccentRgb);
inline const Color kMutedColor = Color::FromRgb(kMuted);
constexpr float kBarHeight = 104;  // the settings button's corner fits in it
constexpr float kFooterHeight = 112;
constexpr float kMessageHeight = 48;
constexpr float kButtonHeight = 80;
constexpr float kMargin = 24;        // between a panel's edge and its content
constexpr float kGap = 16;           // between neighbouring controls
constexpr float kListRowHeight = 64;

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
// The main action of a screen without an icon: filled in the accent colour, white caption.
Button* CreatePrimaryButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption);
// A button whose look a program guides, with an icon left of its caption when sprite names
// one: quiet while normal, filled in the accent colour while guided (the button to press
// next), darker while pressed. The one guided look of every program.
ZelmoAbGuidableButton* CreateGuidableButton(SceneObject& parent, std::string name, const UiPlace& place,
                                            std::string caption, std::string sprite = {});
// A plain button in the quiet colour with a dark caption of size 30.
Button* CreateQuietButton(SceneObject& parent, std::string name, const UiPlace& place, std::string caption);
// A rounded row in the page colour that takes a tap, without a caption: the parent of
// whatever the row shows.
Button* CreateRowButton(SceneObject& parent, std::string name, const UiPlace& place);
// A square button that shows only an icon, tinted.
Button* CreateIconOnlyButton(SceneObject& parent, std::string name, const UiPlace& place, std::string sprite,
                             Color tint);
// A busy spinner (a picture sequence), shown or hidden by its object.
SceneObject* CreateSpinner(SceneObject& parent, std::string name, const UiPlace& place, Color tint);
// A spinner and a caption in the accent colour ("Measuring…"), hidden, that stand in for
// the buttons they cover while the app waits: Name/{Spinner, Label}.
struct BusyBadge {
  SceneObject* object;
  Text* label;
};
BusyBadge CreateBusyBadge(SceneObject& parent, std::string name, const UiPlace& place, std::string caption = {});
// The caption of a button made by CreateButton, CreateIconButton or CreateQuietButton.
Text* CaptionOf(Button& button);

// A full-screen panel on the page colour on scene.canvas, hidden until its view shows it,
// drawn below the settings button.
SceneObject* CreatePanel(const MainScene& scene, std::string name);
// The same without the page colour, for screens over the 3-D machine.
SceneObject* CreateScenePanel(const MainScene& scene, std::string name);

// The white bar along the top of a panel: Header/{Title, Unit, BackButton}. The settings
// button of the main scene keeps the top left corner; the unit caption reads "[mm]".
struct ScreenHeader {
  Text* title;
  Text* unit;
  Button* back;
};
ScreenHeader CreateHeader(SceneObject& panel, const std::string& title, const std::string& backCaption);

// A white bar along the bottom of a panel, kFooterHeight high, for the panel's buttons.
SceneObject& CreateFooter(SceneObject& panel);
// Places the controls of a row (a footer, a bar, the bottom of a card), kGap apart and
// centred on its height: from the left edge rightwards and from the right edge leftwards,
// each inset from its edge. Two controls that take turns in one place share one place.
// A row lifted off its parent's bottom edge (a popup card's buttons) sets their bottoms
// `lift` units above it instead.
class RowLayout {
 public:
  explicit RowLayout(float height = look::kButtonHeight, float inset = look::kMargin, std::optional<float> lift = {})
      : height_(height), left_(inset), right_(inset), lift_(lift) {}
  [[nodiscard]] UiPlace FromLeft(float width);
  [[nodiscard]] UiPlace FromRight(float width);
  // Leaves width (and a gap) free at that edge, for something placed by other means.
  void SkipLeft(float width) { left_ += width + look::kGap; }
  void SkipRight(float width) { right_ += width + look::kGap; }
  // How far the next control from the left would start, from the left edge.
  [[nodiscard]] float LeftEdge() const { return left_; }

 private:
  [[nodiscard]] UiPlace At(float edge, float x, float width) const;
  float height_, left_, right_;
  std::optional<float> lift_;
};
// The "Message" line just above a footer, across the panel, kMessageHeight high, for what
// a program has to say about the outcome of an action.
Text* CreateMessageLine(SceneObject& footer);

// The area between a panel's header and footer, inset by kMargin, for the panel's content.
SceneObject* CreateContentArea(SceneObject& panel, std::string name);

// A white table between a panel's header and footer (and `below` more units above the
// footer): Table/{Titles, Rows/Content}, a bar of column titles in the quiet colour over the
// scrolling rows.
struct TableArea {
  static constexpr float kTitlesHeight = 88;
  SceneObject* table;
  SceneObject* titles;
  ScrollRect* rows;
};
TableArea CreateTable(SceneObject& panel, float below = 0);

// A white list row with a rule along its bottom, below the parent.
SceneObject* CreateListRow(SceneObject* parent, const std::string& name, float height = look::kListRowHeight);
// A list column: its share of the table's width and how its texts align. A table's columns
// are laid out from the table's width as it is on screen: they divide what is left between
// kListInset on the left and the delete button's strip (kListDeleteStrip) on the right in
// proportion to their shares, kListColumnGap apart, so no cell lies under the delete
// button, whether the row has one or (a title bar) not.
struct ListColumn {
  float share;
  TextAnchor alignment;
};
namespace look {
constexpr float kListInset = 16;
constexpr float kListDeleteStrip = 88;
constexpr float kListColumnGap = 12;
}  // namespace look
// Places the object across columns first to last of the table, height units high,
// centred at y units above the middle of its parent (a row or a title bar).
void PlaceInColumns(SceneObject& object, std::span<const ListColumn> columns, std::size_t first, std::size_t last,
                    float height, float y = 0);
// A text cell of a row (or a title of the table) in column `index`.
Text* CreateCell(SceneObject& row, std::string name, std::span<const ListColumn> columns, std::size_t index,
                 float size, bool bold = false);
// The row's DeleteButton at its right edge, in the delete strip: an icon only, in the muted
// colour.
Button* AddDeleteButton(SceneObject& row);

// The card of a popup in the middle of its holder (680 x 320, white, rounded, with a dark
// edge that sets it off from whatever lies under the dimmer): Card/{Icon, Title, Message},
// hidden. The popup's buttons go along its bottom.
struct PopupCard {
  SceneObject* card;
  Text* title;
  Text* message;
  RowLayout buttons{look::kButtonHeight, 40, 40};  // along the card's bottom
};
// The buttons of a question whose yes cannot be undone: no key says yes, Escape and Return say no.
void SetKeysOfRiskyQuestion(Button& yes, Button& no);
PopupCard CreatePopupCard(SceneObject& holder, std::string icon, std::string title = {}, std::string message = {});

// What colours mean on a screen: a swatch per colour and its caption, in equal columns
// along the bottom of place: Legend/{Swatch<n>, Band<n>}, n from 1. More can be added to
// the returned object above the swatches.
struct LegendEntry {
  const char* caption;
  unsigned rgb;
};
SceneObject* CreateLegend(SceneObject& parent, const UiPlace& place, std::span<const LegendEntry> entries);

// A view named name below the state's object that shows the panel.
AppView* AddScreenView(SceneObject& state, const char* name, SceneObject* panel);

}  // namespace tx
