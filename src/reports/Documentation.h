#pragma once
// The report browser: one scrolling page with the editable head of a report (title, logo,
// five information rows) and every picture and list the programs stored, to tick for the
// report; the report name asked on the keyboard; the report made, opened and copied to the
// public folder; a viewer for a stored picture; and the archive of earlier reports, whose
// ticked rows are shared or deleted.
//
// Rows are found by their tags (kHeaderTag, kDataRowTag, kListItemTag) in display order.
// The browser's file rows are made as they scroll into view (a few screens of them at a
// time), so that a folder of thousands of files opens at once; the list of files and their
// ticks is kept apart from the rows.
// The templates make rows with these children: head row "Title" (input), "LogoButton",
// "Logo" (image); information row "Symbol" (image), "Input"; file row "Check" (toggle,
// its caption the label), "Icon" (image), "OpenButton", "ViewButton", and a ZelmoAbListRow
// on the row whose customString is the file's full path. Main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/AppState.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace tx {

class Button;
class Image;
class NativeKeyboardController;
class ZelmoAbListRow;

class Documentation : public AppState {
 public:
  static constexpr const char* kHeaderTag = "ScrollViewHeader";
  static constexpr const char* kDataRowTag = "ScrollViewDataRow";
  static constexpr const char* kListItemTag = "ScrollViewListItem";
  static constexpr int kHeaderLogoBit = 1;
  // The stored report head, kept across visits and runs: the title, the picked logo and
  // the five rows (the first only when the user typed over the time).
  static constexpr const char* kHeadTitleKey = "ReportHeadTitle";
  static constexpr const char* kHeadLogoKey = "ReportHeadLogo";
  static constexpr const char* kHeadRowKey = "ReportHeadRow";  // + field number 0..6
  static constexpr float kArchiveRowHeight = 100;

  Prefab HeaderRowTemplate;
  Prefab DataRowTemplate;
  Prefab FileRowTemplate;
  Ref<SceneObject> scrollviewContent;
  Ref<SceneObject> ViewerPanel;
  Ref<Image> ViewerImage;
  Ref<NativeKeyboardController> keyboard;
  Ref<SceneObject> waitSpinner;
  Ref<SceneObject> MeasurementsBrowserPanel;
  Ref<SceneObject> PdfBrowserPanel;
  Ref<SceneObject> PdfScrollviewContent;
  Ref<SceneObject> ZelmoCornerLogo;
  Ref<Image> LogoImage;
  Ref<Button> ShareButton;
  Ref<Button> DeleteButton;
  // The symbols and placeholders of the information rows by field number: date/time, site,
  // machine, operator, note, customer, order or work number. The rows stand in the order of
  // InfoOrder, and row "Info<n>" holds field n - 1.
  const char* InfoSymbols[7] = {"reports/symbol-datetime", "reports/symbol-site",     "reports/symbol-machine",
                                "reports/symbol-operator", "reports/symbol-note",     "reports/symbol-customer",
                                "reports/symbol-order"};
  const char* InfoPlaceholders[7] = {"Date and time", "Site",     "Machine",
                                     "Technician",    "Remarks for the sign-off", "Customer",
                                     "Order or work number"};
  static constexpr int InfoOrder[7] = {0, 1, 2, 3, 5, 6, 4};

  std::string headerLogoAssetPath = "PdfReportAssets/ZELMOSymbol.png";  // below the packaged assets
  std::string LogoPath;
  std::string reportFileName = "AlignmentReport.pdf";
  std::string headerText = "Alignment report";
  // Raised when a report is saved, with its full path.
  Event<const std::string&> OnReportSaved;
  // Raised with what the browser's message line says: where a report went, or why it was
  // not made or opened (then problem is true).
  Event<const std::string&, bool> OnMessage;
  // Offers what to do next: a title, what it means, the confirming caption and what to do
  // on yes. Without one a made report is opened at once.
  using Question = std::function<void(const std::string& title, const std::string& message,
                                      const std::string& confirm, std::function<void()> yes)>;
  Question AskFirst;

  void Enter(Transform* camera, Transform* cameraTarget, SettingsModel* settings, SensorDataSampler* sampler,
             int startViewId) override;
  void Exit() override;
  void OnViewFinished(int id) override;

  void OnSaveButtonClicked();
  void OnArchiveButtonClicked();
  void OnExitArchiveButtonClicked();
  void OnDeleteButtonClicked();
  void OnShareButtonClicked();
  void OnSelectLogoImageClicked();
  // Ticks every file of the browser, or unticks them all when all are ticked.
  void OnSelectAllClicked();
  void OnListItemCheckChanged();
  void openViewer(const std::string& fileName);
  void CloseViewer();
  // Rebuilds the browser from the data folder.
  void setupScrollContent();
  // Lists the files of the data folder again (after a photo was stored), keeping the head,
  // the information rows and the ticks.
  void RefreshFiles();

 private:
  void savePdf(const std::optional<std::string>& name);
  Routine createPdf();
  void OpenNameKeyboard(const std::string& text);
  // Stores the head as it is on screen, each value only when it changed.
  void RememberHead();
  [[nodiscard]] std::string Remembered(const std::string& key, const std::string& fallback) const;
  void Remember(const std::string& key, const std::string& value);
  // Hands the report to the system to open; says on screen when it cannot.
  void OpenReport(const std::string& path);
  void Say(const std::string& text, bool problem);
  Routine AskNameAgain(std::string typed);
  Routine showPictureLater(std::string path);
  void setupLogos();
  void ShowLogo();
  // A file of the browser, made into a row once it scrolls near the view.
  struct ListedFile {
    std::string name, path;
    bool ticked = false;
  };
  void addFiles(const std::vector<std::string>& ticked);
  // Makes the file rows from the last one made down to a screen below the view.
  void BuildRowsInView();
  Routine BuildWantedRows();
  SceneObject* BuildFileRow(std::size_t index);
  // Removes the file rows and their room in the content.
  void RemoveFileRows();
  void KeepRoomForRowsToCome();
  void FillPdfList();
  void addPdfs();
  SceneObject* AddFileRow(SceneObject& content, const std::string& path, const std::string& label,
                          const char* icon, std::size_t index);
  std::string DataFolder() const;

  std::vector<ListedFile> files_;
  std::size_t rowsBuilt_ = 0;
  std::size_t rowsWanted_ = 0;
  bool buildingRows_ = false;
  RoutineId rowBuilder_{};
  float fileRowHeight_ = 0;
  float filesTop_ = 0;  // below the top of the content
  std::size_t archiveRows_ = 0;
  bool listening_ = false;  // to the browser's scrolling
  std::string shownTime_;  // the time the first head row was filled with on entry
};

}  // namespace tx
