#include "programs/documentation/DocumentationScene.h"

#include "frame/ImmediateTransition.h"
#include "frame/StateController.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "frame/widgets/ZelmoAbListRow.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "reports/Documentation.h"
#include "reports/PhotoCaptureController.h"
#include "reports/PictureBrowser.h"
#include "scene/ConfirmPopup.h"
#include "scene/MainScene.h"
#include "scene/ScreenKit.h"

namespace tx {
namespace {

using look::Left;
using look::Right;

constexpr float kHeadHeight = 136, kInfoHeight = 84, kFileHeight = 88, kPictureRowHeight = 112;
constexpr float kThumbWidth = 128, kThumbHeight = 96;
constexpr float kLogoWidth = 260, kLogoHeight = 96;
constexpr float kIcon = 56;
constexpr float kBackWidth = 200;  // the header's back button at its right end

// Makes a row stretch across its list, kept at its height.
SceneObject* Row(SceneObject* parent, const char* name, float height) {
  SceneObject* row = CreateListRow(parent, name, height);
  // Anchored to both ends of the parent's top edge, the row follows the list's width. The size
  // delta is added to that width, so 0 means exactly as wide as the list, while y is the plain
  // height.
  row->transform().SetAnchors({0, 1}, {1, 1});
  row->transform().SetSizeDelta({0, height});
  return row;
}

// A child stretched between a left and a right inset, vertically centred, of the given height.
void Between(SceneObject& object, float left, float right, float height) {
  // Because the anchors span the parent's width, sizeDelta.x is a correction to that width and not
  // a width itself. In a parent 1000 wide, insets of 40 and 60 give a position of 40 and a delta
  // of -100: the child is 900 wide and ends 60 before the right edge.
  RectLayout& r = object.transform().rect();
  r.anchorMin = {0, 0.5f};
  r.anchorMax = {1, 0.5f};
  r.pivot = {0, 0.5f};
  r.anchoredPosition = {left, 0};
  r.sizeDelta = {-(left + right), height};
}

// The three row builders share one signature, with an engine that they don't use, so that they can
// be stored as row templates in the state.
SceneObject* BuildHeadRow(Engine&, SceneObject* parent) {
  SceneObject* row = Row(parent, "Head", kHeadHeight);
  InputField* title = CreateInputField(*row, "Title", {}, "Report title");
  // The right inset covers the margin, the logo button and a gap, so a long title ends before the
  // button. A change of the button's width has to go through kLogoWidth to keep the two apart.
  Between(title->sceneObject(), look::kMargin, look::kMargin + kLogoWidth + look::kGap, 80);
  if (Text* text = title->sceneObject().Find("Text")->GetComponent<Text>()) {
    text->SetFontSize(40);
    text->SetFontStyle(FontStyle::Bold);
  }
  static_cast<Image*>(title->sceneObject().GetComponent<Image>())->SetColor(Color::FromRgb(look::kQuiet));
  Button* pick = CreateQuietButton(*row, "LogoButton", Right(-look::kMargin, kLogoWidth, kLogoHeight + 16), "");
  // The picture takes the place of the caption, which is empty and would only lie over it.
  if (Text* caption = CaptionOf(*pick)) caption->sceneObject().SetActive(false);
  // Smaller than the button on each side: 236 by 96 inside 260 by 112, which leaves a rim of 12
  // left and right and 8 above and below.
  Image* logo = CreateImage(pick->sceneObject(), "Logo", {{0.5f, 0.5f}, {}, {kLogoWidth - 24, kLogoHeight}},
                            Color::White());
  logo->SetPreserveAspect(true);
  // Taps on the picture are meant for the button it lies on, so the picture itself takes none.
  logo->SetRaycastTarget(false);
  return row;
}

SceneObject* BuildInfoRow(Engine&, SceneObject* parent) {
  SceneObject* row = Row(parent, "Info", kInfoHeight);
  Image* symbol = CreateImage(*row, "Symbol", Left(look::kMargin, 48, 48), look::kAccentColor);
  symbol->SetPreserveAspect(true);
  InputField* input = CreateInputField(*row, "Input", {}, "");
  // The 48 here is the symbol's width from the call above; the two have to change together or the
  // input runs into the symbol.
  Between(input->sceneObject(), look::kMargin + 48 + look::kGap, look::kMargin, 64);
  static_cast<Image*>(input->sceneObject().GetComponent<Image>())->SetColor(Color::FromRgb(look::kQuiet));
  return row;
}

// One layout serves the stored files and the archived reports alike, so it holds the buttons of
// both kinds of row.
SceneObject* BuildFileRow(Engine&, SceneObject* parent) {
  SceneObject* row = Row(parent, "File", kFileHeight);
  row->AddComponent<ZelmoAbListRow>();
  Image* icon = CreateImage(*row, "Icon", Left(look::kMargin, kIcon, kIcon), look::kInkColor);
  icon->SetPreserveAspect(true);
  Toggle* check = CreateToggle(*row, "Check", {}, "", false);
  // The right inset reserves 200, the width of the Open button, which is the wider of the two
  // buttons placed there.
  Between(check->sceneObject(), look::kMargin + kIcon + look::kGap, look::kMargin + 200 + look::kGap, 72);
  // The view and open buttons are both placed at the right margin and overlap, so whoever fills
  // the row has to show just one of them.
  Button* view = CreateIconOnlyButton(*row, "ViewButton", Right(-look::kMargin, 72, 72), "reports/view",
                                      look::kInkColor);
  (void)view;
  Button* open = CreateQuietButton(*row, "OpenButton", Right(-look::kMargin, 200, 64), "Open");
  CaptionOf(*open)->SetFontSize(26);
  return row;
}

// Fills the panel between header bar and footer with a margin around it. The centre moves by half
// the difference of the two heights. With a panel of 1000, a bar of 100, a footer of 140 and a
// margin of 20, the list is 720 high and its centre lies 20 up, so it starts 120 below the top and
// ends 160 above the bottom.
ScrollRect* BuildList(SceneObject& panel, const char* name) {
  ScrollRect* list = CreateScrollView(panel, name, {});
  list->transform().SetAnchors({0, 0}, {1, 1});
  RectLayout& r = list->transform().rect();
  r.pivot = {0.5f, 0.5f};
  r.anchoredPosition = {0, (look::kFooterHeight - look::kBarHeight) / 2};
  r.sizeDelta = {-2 * look::kMargin, -(look::kBarHeight + look::kFooterHeight + 2 * look::kMargin)};
  return list;
}

// Each keyboard gets a child object of its own, so one panel can carry several. It starts
// disabled, because enabling it is what begins an entry.
NativeKeyboardController* AddKeyboard(SceneObject& panel, const char* name) {
  auto* keyboard = panel.CreateChild(name)->AddComponent<NativeKeyboardController>();
  keyboard->SetEnabled(false);
  return keyboard;
}

// The parts of the browser page that the caller still has to wire. The struct only points at scene
// objects and owns none of them.
struct Browser {
  SceneObject* panel;
  Button *back, *archive, *save, *photo, *selectAll;
};

Browser BuildBrowser(const MainScene& scene, Documentation& state) {
  Browser b{};
  b.panel = CreatePanel(scene, "Documentation");
  const ScreenHeader header = CreateHeader(*b.panel, "Reports", "Menu");
  header.unit->sceneObject().SetActive(false);
  b.back = header.back;
  SceneObject& bar = header.title->transform().parent()->sceneObject();
  RowLayout beside(72);
  beside.SkipRight(kBackWidth);
  b.archive = CreateIconButton(bar, "ArchiveButton", beside.FromRight(240), "Archive", "reports/kind-pdf", false);
  ScrollRect* list = BuildList(*b.panel, "Browser");
  state.scrollviewContent = list->content();
  SceneObject& footer = CreateFooter(*b.panel);
  RowLayout row;
  b.photo = CreateIconButton(footer, "PhotoButton", row.FromLeft(240), "Photo", "reports/kind-photo", false);
  b.selectAll = CreateQuietButton(footer, "SelectAllButton", row.FromLeft(240), "Select all");
  b.save = CreateIconButton(footer, "SaveButton", row.FromRight(300), "Make report", "reports/kind-pdf", true);
  Text* message = CreateMessageLine(footer);
  state.OnMessage.Add(
      [message](const std::string& text, bool problem) {
        message->SetColor(problem ? look::kAccentColor : look::kInkColor);
        message->SetText(text);
      },
      message);
  state.waitSpinner = CreateSpinner(*b.panel, "Spinner", {{0.5f, 0.5f}, {}, {120, 120}}, look::kAccentColor);
  state.keyboard = AddKeyboard(*b.panel, "NameKeyboard");
  return b;
}

// Delete and Share are absent here because BuildArchive stores them in the state, from where they
// are wired later.
struct Archive {
  SceneObject* panel;
  Button* back;
};

Archive BuildArchive(const MainScene& scene, Documentation& state) {
  Archive a{};
  a.panel = CreatePanel(scene, "ReportArchive");
  const ScreenHeader header = CreateHeader(*a.panel, "Report archive", "Browser");
  header.unit->sceneObject().SetActive(false);
  a.back = header.back;
  ScrollRect* list = BuildList(*a.panel, "Reports");
  state.PdfScrollviewContent = list->content();
  SceneObject& footer = CreateFooter(*a.panel);
  RowLayout row;
  state.DeleteButton = CreateIconButton(footer, "DeleteButton", row.FromLeft(240), "Delete", "display/delete", false);
  state.ShareButton = CreateIconButton(footer, "ShareButton", row.FromRight(240), "Share", "reports/share", true);
  return a;
}

SceneObject* BuildViewer(const MainScene& scene, Documentation& state) {
  Image* back = CreateImage(*scene.overlay, "PictureViewer", {}, Color::FromRgb(0x1E1E1E));
  SceneObject& viewer = back->sceneObject();
  StretchInParent(viewer);
  Image* picture = CreateImage(viewer, "Picture", {}, Color::White());
  StretchInParent(picture->sceneObject(), look::kMargin);
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  Button* close = CreateIconOnlyButton(viewer, "CloseButton",
                                       {{1, 1}, {-look::kMargin, -look::kMargin}, {88, 88}, {1, 1}}, "drawer/close",
                                       Color::White());
  close->onClick.Add(&state, &Documentation::CloseViewer);
  close->SetKeyRoles(key_role::kCancel);
  state.ViewerImage = picture;
  viewer.SetActive(false);
  return &viewer;
}

// A row of the picture browser: the whole row is the button, a thumbnail (or the folder
// icon) on its left and the name beside it.
SceneObject* BuildPictureRow(Engine&, SceneObject* parent) {
  SceneObject* row = Row(parent, "Entry", kPictureRowHeight);
  row->AddComponent<Button>();
  Image* icon = CreateImage(*row, "Icon", Left(look::kMargin, kThumbWidth, kThumbHeight), Color::White());
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  Text* name = look::Label(*row, "Name", {}, "", 30, TextAnchor::MiddleLeft);
  Between(name->sceneObject(), look::kMargin + kThumbWidth + look::kGap, look::kMargin, 64);
  name->SetRaycastTarget(false);
  return row;
}

PictureBrowser* BuildPictureBrowser(const MainScene& scene) {
  SceneObject* panel = CreatePanel(scene, "PictureBrowser");
  auto* browser = panel->AddComponent<PictureBrowser>();
  const ScreenHeader header = CreateHeader(*panel, "Pick a picture", "Cancel");
  header.unit->sceneObject().SetActive(false);
  header.back->onClick.Add(browser, &PictureBrowser::Cancel);
  ScrollRect* list = BuildList(*panel, "List");
  SceneObject& footer = CreateFooter(*panel);
  browser->message = CreateMessageLine(footer);
  browser->folderLabel = look::Label(footer, "Folder", {}, "", 26, TextAnchor::MiddleLeft, false, look::kMutedColor);
  Between(browser->folderLabel->sceneObject(), look::kMargin, look::kMargin, 64);
  browser->panel = panel;
  browser->content = list->content();
  browser->RowTemplate = BuildPictureRow;
  browser->iconTint = look::kInkColor;
  browser->settingsButton = scene.settingsButton;
  browser->OfferAsPicker();
  panel->SetActive(false);
  return browser;
}

}  // namespace

AppState* BuildDocumentationState(MainScene& scene) {
  SceneObject* s = scene.states->CreateChild("Documentation");
  auto* st = s->AddComponent<Documentation>();
  st->SettingsButton = scene.settingsButton;
  st->HeaderRowTemplate = BuildHeadRow;
  st->DataRowTemplate = BuildInfoRow;
  st->FileRowTemplate = BuildFileRow;
  const Browser browser = BuildBrowser(scene, *st);
  const Archive archive = BuildArchive(scene, *st);
  st->MeasurementsBrowserPanel = browser.panel;
  st->PdfBrowserPanel = archive.panel;
  st->ViewerPanel = BuildViewer(scene, *st);
  st->AskFirst = AskWith(scene.confirm);
  BuildPictureBrowser(scene);

  auto* photos = browser.panel->AddComponent<PhotoCaptureController>();
  photos->keyboard = AddKeyboard(*browser.panel, "PhotoKeyboard");
  photos->OnPhotoSaved.Add([st](const std::string&) { st->RefreshFiles(); }, st);

  s->CreateChild("WayIn")->AddComponent<ImmediateTransition>();
  AddScreenView(*s, "Browser", browser.panel);

  StateController* controller = scene.controller;
  browser.back->onClick.Add([controller] { controller->FinishedCurrentState(0); }, controller);
  browser.archive->onClick.Add(st, &Documentation::OnArchiveButtonClicked);
  browser.save->onClick.Add(st, &Documentation::OnSaveButtonClicked);
  browser.selectAll->onClick.Add(st, &Documentation::OnSelectAllClicked);
  browser.photo->onClick.Add(photos, &PhotoCaptureController::TakePicture);
  archive.back->onClick.Add(st, &Documentation::OnExitArchiveButtonClicked);
  st->DeleteButton->onClick.Add(st, &Documentation::OnDeleteButtonClicked);
  st->ShareButton->onClick.Add(st, &Documentation::OnShareButtonClicked);
  return st;
}

}  // namespace tx
