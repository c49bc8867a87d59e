/*
 * Tests the screenshot service on its own: capturing the simulated 64 x 36 screen, saving and
 * loading pictures, and answering picture picks from a queue. SavePicture works at once, whereas
 * SaveScreenshot and PickPicture only take a request that the next engine tick carries out. Names
 * are relative to the data folder, and any that lead out of it are refused before a request is
 * made.
 */
#include "platform/StdScreenshotService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/Log.h"
#include "platform/PngCodec.h"

namespace tx::testing {
namespace {

using ::testing::ElementsAre;

class ScreenshotServiceTest : public DataFolderTest {
 protected:
  // Black and white follow the parity of the index, and as the width of 4 is even, each row starts
  // with black. Alpha is 200 rather than 255, so a lost alpha channel would show in a comparison.
  Picture Checkers() const {
    Picture p(4, 3);
    for (int i = 0; i < 12; ++i) {
      auto* px = p.Pixel(i % 4, i / 4);
      px[0] = px[1] = px[2] = (i % 2) ? 255 : 0;
      px[3] = 200;
    }
    return p;
  }
  StdScreenshotService service{engine};
};

TEST_F(ScreenshotServiceTest, AScreenshotIsNamedAfterTheNameAndTheTimeOfTheCapture) {
  std::vector<std::string> saved;
  service.OnScreenshotSaved.Add([&](const std::string& path) { saved.push_back(path); });
  engine.Advance(3.0);  // 14:07:15
  ASSERT_TRUE(service.SaveScreenshot("Pump"));
  EXPECT_EQ(service.captures(), 0);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(service.captures(), 1);
  ASSERT_THAT(saved, ElementsAre(PathOf("Pump_2024-03-05_140715.png")));
  // Single digits are padded with zeros, so every stamp has the same length and can be cut off a
  // name by counting.
  EXPECT_EQ(ScreenshotTimeStamp(DateTime{2024, 3, 5, 9, 5, 2}).size(), ScreenshotService::kTimeStampLength);
  EXPECT_EQ(ScreenshotTimeStamp(DateTime{2024, 12, 31, 23, 59, 59}), "_2024-12-31_235959");
}

TEST_F(ScreenshotServiceTest, APartOfTheScreenIsCutOutAndClippedToIt) {
  Picture taken;
  service.OnScreenshotTaken.Add([&](const Picture& p) { taken = p; });
  // Starting at (60, 30), only 64 - 60 = 4 columns and 36 - 30 = 6 rows lie on the screen, so the
  // picture shrinks and is not padded to 10 x 10.
  ASSERT_TRUE(service.SaveScreenshot("Part", PixelRect{60, 30, 10, 10}));
  engine.Tick(1.0 / 60);
  EXPECT_EQ(taken.width, 4);
  EXPECT_EQ(taken.height, 6);
  EXPECT_EQ(taken.Pixel(3, 0)[0], 255);  // the right edge of the 64 × 36 screen
}

TEST_F(ScreenshotServiceTest, SavedPicturesLandInTheDataFolderOrItsSubfolders) {
  std::vector<std::string> saved;
  service.OnPictureSaved.Add([&](const std::string& path) { saved.push_back(path); });
  EXPECT_EQ(service.SavePicture(Checkers(), "ZELMOSymbol"), PathOf("ZELMOSymbol.png"));
  // Nothing creates PdfReportSymbols beforehand, so the service has to make the subfolder itself.
  EXPECT_EQ(service.SavePicture(Checkers(), "PdfReportSymbols/DateTimeSymbol"),
            PathOf("PdfReportSymbols/DateTimeSymbol.png"));
  EXPECT_THAT(saved, ElementsAre(PathOf("ZELMOSymbol.png"), PathOf("PdfReportSymbols/DateTimeSymbol.png")));
  auto back = service.LoadPicture(PathOf("PdfReportSymbols/DateTimeSymbol.png"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba, Checkers().rgba);
}

TEST_F(ScreenshotServiceTest, NamesLeadingOutOfTheDataFolderAreRefused) {
  LogCapture log;
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), folder + "/link");
  for (const char* name : {"../Escaped", "sub/../../Escaped", "/tmp/Escaped", "link/Escaped"}) {
    EXPECT_EQ(service.SavePicture(Checkers(), name), "") << name;
    EXPECT_FALSE(service.SaveScreenshot(name)) << name;
  }
  // Gives a wrongly accepted request the chance to run, so the zero captures below mean that none
  // was queued.
  engine.Tick(1.0 / 60);
  EXPECT_EQ(service.captures(), 0);
  // The folder's parent is the temp directory, where the names with parent steps and the one
  // through the link would have landed.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder).parent_path() / "Escaped.png"));
  EXPECT_TRUE(log.Contains("leads outside the data folder"));
}

TEST_F(ScreenshotServiceTest, APickIsAnsweredOnTheNextFrameFromTheScript) {
  const std::string logo = service.SavePicture(Checkers(), "Logo");
  Touch("NotAPicture.png", "text");
  service.QueuePickedPath(logo);
  service.QueuePickedPath(PathOf("NotAPicture.png"));
  std::vector<std::string> answers;
  auto record = [&](const std::optional<Picture>& p, const std::string& path) {
    answers.push_back((p ? std::to_string(p->width) + "x" + std::to_string(p->height) : "none") + " " + path);
  };
  // Three picks meet two queued paths: the first gives the 4 x 3 picture, the second a file that
  // does not decode, and the third finds the queue empty. The last two give the same answer, no
  // picture and an empty path.
  for (int i = 0; i < 3; ++i) service.PickPicture(record);
  EXPECT_TRUE(answers.empty());
  engine.Tick(1.0 / 60);
  EXPECT_THAT(answers, ElementsAre("4x3 " + logo, "none ", "none "));
}

TEST_F(ScreenshotServiceTest, LoadingRefusesMissingAndDamagedFiles) {
  // Of the 40 bytes kept, 33 are the signature and the IHDR chunk, so the file starts correctly
  // and breaks off 7 bytes into the next chunk.
  Touch("Broken.png", EncodePng(Checkers()).substr(0, 40));
  EXPECT_FALSE(service.LoadPicture(PathOf("Missing.png")));
  EXPECT_FALSE(service.LoadPicture(PathOf("Broken.png")));
  EXPECT_FALSE(service.LoadPicture(folder));
}

}  // namespace
}  // namespace tx::testing
