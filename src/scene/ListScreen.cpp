#include "scene/ListScreen.h"

#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ZelmoScrollbar.h"
#include "lists/ListBase.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scene/ConfirmPopup.h"
#include "scene/ListOverview.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {

namespace {

// The count in the footer and, in the margin right of the table, the dots that show where
// the rows in view are while not all of them fit.
ListOverview* AddOverview(SceneObject& panel, SceneObject& table, ScrollRect& rows, SceneObject& footer) {
  using namespace look;
  // Sits on the panel and not on the dots, because it is what switches the dots on and off.
  auto* overview = panel.AddComponent<ListOverview>();
  overview->rows = &rows;
  overview->count = Label(footer, "Count", {{0.5f, 0.5f}, {}, {360, kButtonHeight}}, "", 26, TextAnchor::MiddleCenter,
                          false, kMutedColor);
  constexpr float kDot = 14, kStep = 24;
  // Half a margin right of the table's edge with a centred pivot puts the column in the middle of
  // the margin; five dots at a step of 24 make it 120 high.
  SceneObject* dots = CreateUiObject(table, "ScrollDots", {{1, 1}, {kMargin / 2, -ListScreen::kTitlesHeight - kGap},
                                                          {kDot, kStep * ListOverview::kDots}, {0.5f, 1}});
  for (int i = 0; i < ListOverview::kDots; ++i)
    CreateImage(*dots, "Dot" + std::to_string(i + 1), {{0.5f, 1}, {0, -i * kStep}, {kDot, kDot}, {0.5f, 1}},
                kMutedColor, "ui/dot-empty")
        ->SetRaycastTarget(false);
  auto* bar = dots->AddComponent<ZelmoScrollbar>();
  bar->scrollRect = &rows;
  bar->EmptyCircle = "ui/dot-empty";
  bar->FilledCircle = "ui/dot-filled";
  // Hidden until the overview finds that the rows do not fit.
  dots->SetActive(false);
  overview->indicator = dots;
  return overview;
}

}  // namespace

ListScreen CreateListScreen(const MainScene& scene, std::string name, const std::string& title,
                            const std::string& backCaption) {
  using namespace look;
  ListScreen s;
  s.panel = CreatePanel(scene, std::move(name));
  const ScreenHeader header = CreateHeader(*s.panel, title, backCaption);
  s.unit = header.unit;
  s.back = header.back;
  s.confirm = scene.confirm;

  const TableArea table = CreateTable(*s.panel, kMessageHeight);
  s.titles = table.titles;
  s.rows = table.rows->content();

  SceneObject& footer = CreateFooter(*s.panel);
  s.overview = AddOverview(*s.panel, *table.table, *table.rows, footer);
  RowLayout row;
  s.deleteAll = CreateIconButton(footer, "DeleteAllButton", row.FromLeft(240), "Delete all", "display/delete", false);
  s.save = CreateIconButton(footer, "SaveButton", row.FromRight(240), "Save", "display/save", true);
  s.message = CreateMessageLine(footer);

  // The keyboard that asks for the list's name; it opens when the list enables it.
  s.keyboard = s.panel->CreateChild("NameKeyboard");
  s.keyboard->AddComponent<NativeKeyboardController>()->SetEnabled(false);
  return s;
}

// Meant to be called once per list and screen, since every call adds its listeners again. The
// screen must come from CreateListScreen, because its pointers are used unchecked.
void ConnectListScreen(const ListScreen& screen, ListBase& list) {
  list.keyboard = screen.keyboard->GetComponent<NativeKeyboardController>();
  screen.save->onClick.Add(&list, &ListBase::OnSaveButtonClicked);
  screen.deleteAll->onClick.Add(&list, &ListBase::OnDeleteAllButtonClicked);
  list.AskFirst = AskWith(screen.confirm);
  Text* message = screen.message;
  // The keyboard that asks again shows why the name was refused, above its keys.
  list.OnFileNameRefused.Add(
      [message](const std::string& why) { OnScreenKeyboard::Of(message->engine()).SetPrompt(why); }, message);
  const auto clear = [message] {
    message->SetText("");
    OnScreenKeyboard::Of(message->engine()).SetPrompt("");
  };
  list.OnSaveCancelled.Add(clear, message);
  // Bound to the click itself, so the old message goes whatever the answer to the delete question
  // is.
  screen.deleteAll->onClick.Add(clear, message);
  const auto warn = [message](const std::string& why) {
    // Both outcomes share one line, so each sets its own colour; without that, a success after a
    // failure would keep the warning's colour.
    message->SetColor(look::kAccentColor);
    message->SetText(why);
  };
  list.OnFileNameRefused.Add(warn, message);
  list.OnListSaveFailed.Add(warn, message);
  list.OnListSaved.Add(
      [message](const std::string& name) {
        message->SetColor(look::kInkColor);
        message->SetText("Saved as \u201C" + name + "\u201D");
      },
      message);
}

}  // namespace tx
