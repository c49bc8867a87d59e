// The report browser end to end through the real main scene, as a technician uses it: a
// list measured and saved, a photo taken from a picture file, both ticked in the browser,
// the report made, opened, copied to the public folder, found in the archive and deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/app_fixture.h"
#include "frame/widgets/NativeKeyboardController.h"
#include "platform/AtomicFile.h"
#include "platform/CameraService.h"
#include "platform/input/OnScreenKeyboard.h"
#include "platform/StdScreenshotService.h"
#include "platform/plugin/RecordingPdfGeneratorPlugin.h"
#include "platform/ui/Image.h"
#include "reports/Documentation.h"
#include "reports/PictureBrowser.h"

namespace tx::testing {
namespace {

constexpr const char* kBrowser = "Canvas/Documentation";
constexpr const char* kRows = "Canvas/Documentation/Browser/Content/";
constexpr const char* kArchive = "Canvas/ReportArchive";

class DocumentationTest : public FirstProgramTest {
 protected:
  DocumentationTest() {
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    screen.height = 2000;  // a portrait tablet: the head and the files fit without scrolling
    engine.services().Set<ScreenshotService>(&pictures);
    engine.services().Set<PdfGeneratorFactory>(&pdf);
    engine.services().Set<CameraService>(&camera);
  }
  void SaveAList(const std::string& name) {
    store.SetString(BluetoothConnection::kSelectedSensorsKey, "VORN-2220-10001;VORN-2220-10002");
    Start();
    ChooseUnit(true);
    ASSERT_TRUE(WaitForConnected(2));
    ui.Wait(1);
    OpenSensorDisplay();
    ASSERT_TRUE(Measure());
    Press(std::string(kLive) + "/Footer/ListButton");
    ui.Wait(1);
    Press(std::string(kList) + "/Footer/SaveButton");
    ASSERT_TRUE(ui.Type(name));
    ui.Wait(1);
    Press(std::string(kList) + "/Header/BackButton");
    ui.Wait(1);
    Press(std::string(kLive) + "/Header/BackButton");
    ui.Wait(1);
  }
  void OpenBrowser() {
    Press("Canvas/MainMenu/Programs/Documentation");
    ui.Wait(1);
  }
  // A picture file outside the data folder, as the camera stores it.
  std::string CameraFile(const std::string& name) {
    const fs::path file = root / name;
    Picture picture(8, 6);
    EXPECT_FALSE(pictures.SavePicture(picture, "camera-shot").empty());
    fs::rename(Data("camera-shot.png"), file);
    return file.string();
  }
  std::vector<std::string> PdfCalls(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : pdf.calls)
      if (call.starts_with(prefix)) found.push_back(call);
    return found;
  }

  StdScreenshotService pictures{engine};
  RecordingPdfGeneratorFactory pdf;
  CameraService camera{engine};
};

TEST_F(DocumentationTest, AListAndAPhotoBecomeAReportThatIsSharedArchivedAndDeleted) {
  SaveAList("Pump");
  OpenBrowser();
  EXPECT_EQ(TextAt(std::string(kRows) + "Head/Title"), "Alignment report");
  EXPECT_TRUE(TextAt(std::string(kRows) + "Info1/Input").starts_with("2024-03-05 09:0"));
  EXPECT_EQ(TextAt(std::string(kRows) + "File1/Check"), "Pump-list");
  EXPECT_FALSE(Visible(std::string(kRows) + "File1/ViewButton"));  // a list has no picture to view

  Press(std::string(kRows) + "Info2/Input");
  ASSERT_TRUE(ui.Type("Plant 3"));
  Press(std::string(kRows) + "Info6/Input");
  ASSERT_TRUE(ui.Type("Mill AB"));
  Press(std::string(kRows) + "Info7/Input");
  ASSERT_TRUE(ui.Type("WO-17"));
  Press(std::string(kRows) + "File1/Check");
  // A photo from a file, renamed on the keyboard; the browser lists it first, as a photo,
  // and keeps what was typed and ticked.
  camera.QueuePhoto(CameraFile("shot.png"));
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.2);
  ASSERT_TRUE(ui.Type("Coupling.png"));
  ui.Wait(0.2);
  EXPECT_TRUE(fs::exists(Data("Coupling.png")));
  EXPECT_TRUE(fs::exists(root / "shot.png"));  // the camera's file stays
  EXPECT_EQ(TextAt(std::string(kRows) + "File1/Check"), "Coupling");
  EXPECT_EQ(TextAt(std::string(kRows) + "File2/Check"), "Pump-list");
  EXPECT_EQ(TextAt(std::string(kRows) + "Info2/Input"), "Plant 3");
  Press(std::string(kRows) + "File1/ViewButton");
  ui.Wait(0.5);
  EXPECT_TRUE(Visible("Overlay/PictureViewer/Picture"));
  Press("Overlay/PictureViewer/CloseButton");
  EXPECT_FALSE(Visible("Overlay/PictureViewer"));

  Press(std::string(kRows) + "File1/Check");
  Press(std::string(kBrowser) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Site.pdf"));
  EXPECT_TRUE(Visible(std::string(kBrowser) + "/Spinner"));
  ui.Wait(1);
  EXPECT_FALSE(Visible(std::string(kBrowser) + "/Spinner"));

  // Files go in oldest first: the photo is the first picture, the list its own page.
  const std::string report = Data("Site.pdf").string();
  ASSERT_TRUE(fs::exists(report));
  // The cover: customer, order and site as typed; the photo under its name after the cover,
  // the list on a page of its own, both in the summary.
  EXPECT_EQ(PdfCalls("AddText(\"Mill AB\", 110"), std::vector<std::string>{"AddText(\"Mill AB\", 110, 180, 18, 0)"});
  EXPECT_EQ(PdfCalls("AddText(\"WO-17\""), std::vector<std::string>{"AddText(\"WO-17\", 110, 210, 18, 0)"});
  EXPECT_EQ(PdfCalls("AddText(\"Plant 3\""), std::vector<std::string>{"AddText(\"Plant 3\", 110, 240, 18, 0)"});
  EXPECT_EQ(PdfCalls("AddText(\"Coupling\""), std::vector<std::string>{"AddText(\"Coupling\", 50, 70, 18, 0)"});
  EXPECT_EQ(PdfCalls("AddText(\"Measurements \u2014 Pump\", 50"),
            (std::vector<std::string>{"AddText(\"Measurements \u2014 Pump\", 50, 330, 9, 0)",
                                      "AddText(\"Measurements \u2014 Pump\", 50, 70, 18, 0)"}));
  EXPECT_EQ(PdfCalls("AddText(\"Sign-off\""), std::vector<std::string>{"AddText(\"Sign-off\", 50, 70, 18, 0)"});
  // The report says where it went and opens when the user asks.
  EXPECT_EQ(TextAt(std::string(kBrowser) + "/Footer/Message"), "Saved as \u201CSite.pdf\u201D");
  EXPECT_EQ(TextAt("Overlay/ConfirmPopup/Card/Message"),
            "\u201CSite.pdf\u201D is in " + (root / "data").string() + "; a copy is in " + Public("Site.pdf").string() + ".");
  EXPECT_TRUE(sharer.viewed.empty());
  Press("Overlay/ConfirmPopup/Card/ConfirmButton");
  EXPECT_EQ(sharer.viewed, std::vector<std::string>{report});
  EXPECT_TRUE(fs::exists(Public("Site.pdf")));

  // The same name again is numbered; the archive lists both, newest first.
  Press(std::string(kBrowser) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Site"));
  ui.Wait(1);
  EXPECT_TRUE(fs::exists(Data("Site(1).pdf")));
  Press("Overlay/ConfirmPopup/Card/CancelButton");
  Press(std::string(kBrowser) + "/Header/ArchiveButton");
  ui.Wait(0.5);
  const std::string rows = std::string(kArchive) + "/Reports/Content/";
  EXPECT_EQ(TextAt(rows + "File1/Check"), "Site(1).pdf");
  EXPECT_EQ(TextAt(rows + "File2/Check"), "Site.pdf");
  EXPECT_FALSE(ui.Press(std::string(kArchive) + "/Footer/DeleteButton"));  // nothing ticked
  Press(rows + "File2/Check");
  Press(std::string(kArchive) + "/Footer/ShareButton");
  EXPECT_EQ(sharer.viewed.back(), report);
  Press(rows + "File2/Check");
  Press(std::string(kArchive) + "/Footer/DeleteButton");
  ui.Wait(0.1);
  EXPECT_FALSE(fs::exists(report));
  EXPECT_TRUE(fs::exists(Data("Site(1).pdf")));
  EXPECT_EQ(TextAt(rows + "File1/Check"), "Site(1).pdf");
  EXPECT_FALSE(Visible(rows + "File2"));
  EXPECT_TRUE(fs::exists(Data("Pump-list.txt")));
  EXPECT_TRUE(fs::exists(Data("Coupling.png")));
}

TEST_F(DocumentationTest, CancellingThePhotoOrItsNameOrTheReportNameLeavesTheFolderAsItWas) {
  SaveAList("Pump");
  OpenBrowser();
  const std::vector<std::string> before = FilesIn(root / "data");
  camera.QueuePhoto("");
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.2);
  EXPECT_FALSE(ui.Type("never asked"));
  camera.QueuePhoto(CameraFile("shot.png"));
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.2);
  ASSERT_TRUE(ui.Cancel());
  Press(std::string(kBrowser) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Cancel());
  ui.Wait(1);
  EXPECT_EQ(FilesIn(root / "data"), before);
  EXPECT_TRUE(pdf.calls.empty());
}

TEST_F(DocumentationTest, PhotosTakeTheTimeAsTheirNameAndNumbersWhenItIsTaken) {
  SaveAList("Pump");
  OpenBrowser();
  const std::string file = CameraFile("shot.jpeg");
  for (int i = 0; i < 2; ++i) {
    camera.QueuePhoto(file);
    Press(std::string(kBrowser) + "/Footer/PhotoButton");
    ui.Wait(0.1);
    const auto* keyboard =
        engine.Find(std::string(kBrowser) + "/PhotoKeyboard")->GetComponent<NativeKeyboardController>();
    ASSERT_TRUE(ui.Type(keyboard->DefaultText));
  }
  // A typed ending stands for the name alone, numbered past the list "Pump" saved before.
  for (const char* typed : {"Pump.jpg", "Pump.txt"}) {
    camera.QueuePhoto(file);
    Press(std::string(kBrowser) + "/Footer/PhotoButton");
    ui.Wait(0.1);
    ASSERT_TRUE(ui.Type(typed));
  }
  // A name that would leave the folder is refused, and the keyboard asks again.
  camera.QueuePhoto(file);
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.1);
  ASSERT_TRUE(ui.Type("../outside"));
  ui.Wait(0.1);
  EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), "A name cannot contain / or \\.");
  ASSERT_TRUE(ui.Type("Shaft 2"));
  const std::vector<std::string> files = FilesIn(root / "data");
  std::vector<std::string> photos;
  for (const std::string& name : files)
    if (name.ends_with(".jpg")) photos.push_back(name);
  ASSERT_EQ(photos.size(), 5u);
  // Both defaults in the same second: the second one numbered.
  const std::string stamp = photos[1].substr(0, 19);
  EXPECT_TRUE(stamp.starts_with("IMG_20240305_0900")) << stamp;
  EXPECT_EQ(photos, (std::vector<std::string>{stamp + "(1).jpg", stamp + ".jpg", "Pump(1).jpg", "Pump(2).jpg",
                                              "Shaft 2.jpg"}));
  EXPECT_FALSE(fs::exists(root / "outside.jpg"));
}

// Without a camera or a chooser of the desktop, Photo opens the app's own picture browser:
// the places first, the folders, then the pictures with thumbnails; a damaged picture says
// so, a sound one becomes the photo, the folder is remembered, and Cancel leaves all as it was.
TEST_F(DocumentationTest, ThePictureBrowserFindsAPhotoInAFolderAndSaysWhenAPictureIsDamaged) {
  const fs::path pictures = root / "Pictures";
  fs::create_directories(pictures / "Site visit");
  fs::create_directories(pictures / ".cache");
  info.picturesPath = pictures.string();
  SaveAList("Pump");
  fs::rename(CameraFile("coupling.png"), pictures / "Site visit" / "coupling.png");
  std::ofstream(pictures / "Site visit" / "broken.jpg", std::ios::binary) << "\xff\xd8 not a picture";
  std::ofstream(pictures / "Site visit" / "notes.txt") << "not listed";
  OpenBrowser();
  const std::string picker = "Canvas/PictureBrowser";
  const std::string rows = picker + "/List/Content/";
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.2);
  ASSERT_TRUE(Visible(picker));
  EXPECT_EQ(TextAt(picker + "/Footer/Folder"), pictures.string());
  EXPECT_EQ(TextAt(rows + "Pictures/Name"), "Pictures");
  EXPECT_EQ(TextAt(rows + "Data folder/Name"), "Data folder");
  EXPECT_EQ(TextAt(rows + "Folder1/Name"), "Site visit");
  EXPECT_FALSE(Visible(rows + "Folder2"));  // hidden folders are left out
  EXPECT_EQ(TextAt(picker + "/Footer/Message"), "No pictures in this folder");

  Press(rows + "Folder1");
  ui.Wait(0.1);
  EXPECT_EQ(TextAt(rows + "Picture1/Name"), "broken.jpg");
  EXPECT_EQ(TextAt(rows + "Picture2/Name"), "coupling.png");
  EXPECT_FALSE(Visible(rows + "Picture3"));
  const auto* thumb = engine.Find(rows + "Picture2/Icon")->GetComponent<Image>();
  EXPECT_EQ(thumb->sprite(), kThumbnailSpritePrefix + (pictures / "Site visit" / "coupling.png").string());

  Press(rows + "Picture1");
  ui.Wait(0.1);
  EXPECT_TRUE(Visible(picker));
  EXPECT_EQ(TextAt(picker + "/Footer/Message"), "This picture cannot be read: broken.jpg");
  EXPECT_FALSE(ui.Type("never asked"));

  Press(rows + "Picture2");
  ui.Wait(0.1);
  EXPECT_FALSE(Visible(picker));
  ASSERT_TRUE(ui.Type("Coupling"));
  ui.Wait(0.2);
  EXPECT_TRUE(fs::exists(Data("Coupling.png")));
  EXPECT_EQ(TextAt(std::string(kRows) + "File1/Check"), "Coupling");

  // The next pick starts in the folder of the last; going up and cancelling changes nothing.
  const std::vector<std::string> before = FilesIn(root / "data");
  Press(std::string(kBrowser) + "/Footer/PhotoButton");
  ui.Wait(0.2);
  EXPECT_EQ(TextAt(picker + "/Footer/Folder"), (pictures / "Site visit").string());
  EXPECT_EQ(TextAt(rows + "Up/Name"), "Up to Pictures");
  Press(rows + "Up");
  ui.Wait(0.1);
  EXPECT_EQ(TextAt(picker + "/Footer/Folder"), pictures.string());
  Press(picker + "/Header/BackButton");
  ui.Wait(0.2);
  EXPECT_FALSE(Visible(picker));
  EXPECT_FALSE(ui.Type("never asked"));
  EXPECT_EQ(FilesIn(root / "data"), before);
  EXPECT_EQ(store.GetString(PictureBrowser::kLastFolderKey), pictures.string());

  // The report's logo is picked in the same browser.
  Press(std::string(kRows) + "Head/LogoButton");
  ui.Wait(0.2);
  ASSERT_TRUE(Visible(picker));
  Press(rows + "Folder1");
  Press(rows + "Picture2");
  ui.Wait(0.1);
  EXPECT_FALSE(Visible(picker));
  const auto* logo = engine.Find(std::string(kRows) + "Head/LogoButton/Logo")->GetComponent<Image>();
  EXPECT_EQ(logo->sprite(), kFileSpritePrefix + (pictures / "Site visit" / "coupling.png").string());
}

// The head the technician filled in stays: through a visit of the menu and a fresh start
// of the app on the same stored settings. The first row keeps the time of each visit
// until the user types over it.
TEST_F(DocumentationTest, TheReportHeadIsKeptBetweenVisitsAndRuns) {
  Start();
  ChooseUnit(true);
  ui.Wait(1);
  const std::pair<std::string, std::string> typed[] = {
      {"Head/Title", "Pump station 4"}, {"Info2/Input", "Plant 3"}, {"Info3/Input", "Pump 4"},
      {"Info4/Input", "A. Fitter"},     {"Info5/Input", "soft foot at FM2B"},
  };
  OpenBrowser();
  for (const auto& [path, text] : typed) {
    Press(std::string(kRows) + path);
    ASSERT_TRUE(ui.Type(text));
  }
  const auto expectKept = [&](const char* when) {
    SCOPED_TRACE(when);
    for (const auto& [path, text] : typed) EXPECT_EQ(TextAt(std::string(kRows) + path), text) << path;
  };
  Press(std::string(kBrowser) + "/Header/BackButton");
  ui.Wait(1);
  OpenBrowser();
  expectKept("after the menu");
  EXPECT_TRUE(TextAt(std::string(kRows) + "Info1/Input").starts_with("2024-03-05 09:"));

  Press(std::string(kRows) + "Info1/Input");
  ASSERT_TRUE(ui.Type("at the customer's"));
  Press(std::string(kBrowser) + "/Header/BackButton");
  engine.LoadSceneNow("Main");
  ui.Wait(1);
  OpenBrowser();
  expectKept("after a restart");
  EXPECT_EQ(TextAt(std::string(kRows) + "Info1/Input"), "at the customer's");
}

// A report that cannot be stored says why on screen and leaves no PDF; a report the
// desktop cannot open says so too.
TEST_F(DocumentationTest, AReportThatCannotBeStoredOrOpenedSaysSoOnScreen) {
  SaveAList("Pump");
  OpenBrowser();
  const struct {
    int errorNumber;
    const char* shown;
  } cases[] = {
      {ENOSPC, "\u201CFull.pdf\u201D not saved: the disk is full."},
      {EROFS, "\u201CFull.pdf\u201D not saved: the folder cannot be written."},
  };
  for (const auto& c : cases) {
    SetWriteFault([&c](WriteStep step, const std::string& path) {
      return step == WriteStep::Write && path.ends_with(".pdf") ? c.errorNumber : 0;
    });
    Press(std::string(kBrowser) + "/Footer/SaveButton");
    ASSERT_TRUE(ui.Type("Full"));
    ui.Wait(1);
    SetWriteFault(nullptr);
    EXPECT_EQ(TextAt(std::string(kBrowser) + "/Footer/Message"), c.shown);
    EXPECT_FALSE(Visible("Overlay/ConfirmPopup/Card"));
    EXPECT_FALSE(fs::exists(Data("Full.pdf")));
    EXPECT_FALSE(Visible(std::string(kBrowser) + "/Spinner"));
  }
  // A refused name asks again before anything is drawn.
  Press(std::string(kBrowser) + "/Footer/SaveButton");
  ASSERT_TRUE(ui.Type("Shaft/2"));
  ui.Wait(0.1);
  EXPECT_EQ(OnScreenKeyboard::Of(engine).prompt(), "A name cannot contain / or \\.");
  ASSERT_TRUE(ui.Type("Opens"));
  ui.Wait(1);
  ASSERT_TRUE(fs::exists(Data("Opens.pdf")));
  sharer.failViewing = true;
  Press("Overlay/ConfirmPopup/Card/ConfirmButton");
  EXPECT_EQ(TextAt(std::string(kBrowser) + "/Footer/Message").rfind("\u201COpens.pdf\u201D cannot be opened: ", 0), 0u)
      << TextAt(std::string(kBrowser) + "/Footer/Message");
}

}  // namespace
}  // namespace tx::testing
