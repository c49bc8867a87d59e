#pragma once
// The app's own picture browser, for desktops without a camera or a file chooser: a list of
// the places (the user's Pictures, the data folder), the way up, the folders and the
// pictures of one folder with their thumbnails. Tapping a folder opens it, tapping a picture
// picks it; a picture that cannot be read says so and the browser stays open; Back cancels.
// The folder last shown is remembered across runs.
//
// Rows are made from
// RowTemplate: the row is a button with the children "Icon" (image) and "Name" (text).
// Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ScreenshotService.h"

namespace tx {

class Text;

struct PictureFolderEntry {
  enum class Kind { Place, Up, Folder, Picture };
  Kind kind;
  std::string label;  // what the row shows
  std::string path;   // full path of the folder or picture
};

class PictureBrowser : public Component {
 public:
  static constexpr const char* kLastFolderKey = "PICTUREBROWSERFOLDER";
  static constexpr const char* kRowTag = "PictureBrowserRow";
  // Pictures listed from one folder at most; the message says when a folder holds more.
  static constexpr std::size_t kMostPictures = 300;
  static constexpr const char* kFolderSprite = "reports/folder";

  Prefab RowTemplate;
  Color iconTint = Color::Black();  // of the folder icons
  Ref<SceneObject> panel;
  Ref<SceneObject> content;
  Ref<Text> folderLabel;
  Ref<Text> message;
  // Hidden while the browser is open, as it lies over the browser's header.
  Ref<SceneObject> settingsButton;

  // Offers the browser to the image package as its picker, for as long as it exists.
  void OfferAsPicker();
  // Opens the browser; the answer comes once: the picture and its path, or nothing and "".
  void Open(ScreenshotService::PickAnswer answer);
  void ShowFolder(const std::string& folder);
  void Choose(const std::string& path);
  void Cancel();
  [[nodiscard]] const std::string& folder() const { return folder_; }
  [[nodiscard]] bool isOpen() const { return static_cast<bool>(answer_); }

  // The places, the way up from folder, its folders and then its pictures (".png", ".jpg",
  // ".jpeg" in any case), each group by name; hidden entries left out. places are (label,
  // path) pairs, those that are no folder left out.
  [[nodiscard]] static std::vector<PictureFolderEntry> Entries(
      const std::string& folder, const std::vector<std::pair<std::string, std::string>>& places);
  [[nodiscard]] static bool IsPictureName(const std::string& fileName);

 protected:
  void OnDestroy() override;

 private:
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> Places() const;
  [[nodiscard]] std::string StartFolder() const;
  void AddRow(const PictureFolderEntry& entry, const std::string& name);
  void ClearRows();
  void Answer(const std::optional<Picture>& picture, const std::string& path);

  ScreenshotService::PickAnswer answer_;
  std::string folder_;
};

}  // namespace tx
