#pragma once
// The screen of a program's list, in the shared look: the header, a white table with a
// bar of column titles over the scrolling rows, the message line above the footer (where
// the keyboard that asks for a name leaves it in sight), the footer with Delete all and
// Save, and that keyboard. Connecting a list binds the buttons and the keyboard to it and
// shows on the message line why a name was refused, that a save failed, or under which
// name it was saved.
//
// Object paths, below the panel: Header/{Title, Unit, BackButton}, Table/Titles,
// Table/Rows/Content (the rows), Table/ScrollDots/Dot<n>, Footer/{DeleteAllButton, SaveButton,
// Message, Count},
// NameKeyboard.
#include <string>

namespace tx {

class Button;
class ConfirmPopup;
class ListOverview;
class ListBase;
class SceneObject;
class Text;
struct MainScene;

struct ListScreen {
  static constexpr float kTitlesHeight = 88;  // as the kit's table

  SceneObject* panel = nullptr;
  Text* unit = nullptr;        // the header's unit caption
  Button* back = nullptr;      // the header's back button
  SceneObject* titles = nullptr;
  SceneObject* rows = nullptr;  // the parent of the rows
  Text* message = nullptr;
  Button* save = nullptr;
  Button* deleteAll = nullptr;
  SceneObject* keyboard = nullptr;
  ConfirmPopup* confirm = nullptr;  // asks before a deletion
  ListOverview* overview = nullptr;  // Footer/Count, Table/ScrollDots; name what the rows are
};

ListScreen CreateListScreen(const MainScene& scene, std::string name, const std::string& title,
                            const std::string& backCaption);
// The list takes the rows, the keyboard and the two buttons, and asks before deleting; its
// save outcomes reach the message line, which is cleared when the user moves on (cancels
// the name, deletes all).
void ConnectListScreen(const ListScreen& screen, ListBase& list);

}  // namespace tx
