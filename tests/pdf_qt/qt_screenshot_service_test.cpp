#include "qt/QtScreenshotService.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <random>
#include <sstream>

#include "lists/SaveHandler.h"
#include "pdf_qt_fixture.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/PngCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDriver.h"
#include "qt/HeadlessScript.h"
#include "qt/SceneRenderer.h"
#include "scene/Scenes.h"

namespace tx::testing {
namespace {

QImage ToImage(const Picture& p) {
  // A QImage built on foreign bytes only points at them, so the copy is what lets the result
  // outlive p. The stride of four bytes per pixel means rows without padding.
  return QImage(p.rgba.data(), p.width, p.height, p.width * 4, QImage::Format_RGBA8888).copy();
}

// The share of pixels in which two pictures of the same size differ.
double Differing(const QImage& a, const QImage& b) {
  // RGB32 has no alpha, so only colour counts. The loops run over the size of a, which b must
  // share.
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) differing += x.pixel(i, j) != y.pixel(i, j);
  return static_cast<double>(differing) / (static_cast<double>(x.width()) * x.height());
}

class QtScreenshotTest : public TempFolderTest {
 protected:
  QtScreenshotTest() {
    info.persistentDataPath = dir.path().toStdString();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<ApplicationInfo>(&info);
    engine.services().Set<Screen>(&screen);
    engine.services().Set<ScreenshotService>(&screenshots);
    RegisterScenes(engine);
    engine.LoadSceneNow("Demo");
  }

  // The engine keeps pointers to these members, so info and screen stand before it and are
  // destroyed after it. The screenshot service takes the engine by reference and therefore comes
  // last.
  ApplicationInfo info;
  Screen screen;
  Engine engine;
  QtScreenshotService screenshots{engine, false};
};

// A user presses a button that saves a screenshot under a typed name, twice, in a headless
// run; each picture shows the screen of its moment and lands under the cleaned, numbered name.
TEST_F(QtScreenshotTest, ScreenshotsOfAHeadlessRunShowTheSceneUnderTheirNames) {
  std::vector<std::string> saved;
  std::vector<QImage> taken;
  auto* button = engine.FindIncludingInactive("Canvas/Controls/CountButton")->GetComponent<Button>();
  ASSERT_TRUE(button);
  button->onClick.Add([&] {
    SaveHandler::SaveWithScreenshot(engine, "Fan 7.png", nullptr, [&](const SaveResult& r) {
      if (r.ok()) saved.push_back(r.paths.back());
    });
  });
  std::ostringstream out, err;
  const std::string reference = StdPathOf("reference/after-second.png");
  const int result = PlayScript(engine,
                                "press Canvas/Controls/TurnToggle\n"  // the box stands still
                                "press Canvas/Controls/CountButton\n"
                                "wait 0.5\n"
                                "press Canvas/Controls/CountButton\n"
                                "wait 0.5\n"
                                "screenshot " + reference + "\n",
                                "screenshots", QSize(1280, 720), out, err);
  ASSERT_EQ(result, 0) << err.str();

  ASSERT_EQ(saved, (std::vector<std::string>{StdPathOf("Fan 7.png"), StdPathOf("Fan 7(1).png")}));
  EXPECT_EQ(Files(), QStringList({"Fan 7(1).png", "Fan 7.png"}));
  for (int i = 0; i < 2; ++i) {
    QFile file(QString::fromStdString(saved[i]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    EXPECT_EQ(png[25], 2) << "screenshots are stored as RGB without alpha";
    const auto decoded = DecodePng(std::string_view(png.constData(), png.size()));
    ASSERT_TRUE(decoded);
    taken.push_back(ToImage(*decoded).convertToFormat(QImage::Format_RGB32));
  }
  ASSERT_EQ(taken.size(), 2u);
  // The second picture is the screen as the user saw it then; the first one differs from it
  // where the press counter changed.
  const QImage shown(QString::fromStdString(reference));
  EXPECT_EQ(Differing(taken[1], shown), 0.0);
  EXPECT_GT(Differing(taken[0], taken[1]), 0.0);
}

TEST_F(QtScreenshotTest, PicturesArePickedFromTheScriptOrCancelledInAHeadlessRun) {
  QImage photo(640, 480, QImage::Format_RGB32);
  photo.fill(QColor(10, 200, 30));
  ASSERT_TRUE(photo.save(PathOf("Photo.jpg"), "JPEG"));
  // One path is queued for two requests, so the first takes it and the second finds nothing and is
  // answered without a picture.
  screenshots.QueuePickedPath(StdPathOf("Photo.jpg"));
  std::vector<std::string> answers;
  const auto record = [&](const std::optional<Picture>& p, const std::string& path) {
    answers.push_back(p ? std::to_string(p->width) + "x" + std::to_string(p->height) + " " + path : "cancelled");
  };
  screenshots.PickPicture(record);
  screenshots.PickPicture(record);
  engine.Tick(1.0 / 60);
  EXPECT_EQ(answers, (std::vector<std::string>{"640x480 " + StdPathOf("Photo.jpg"), "cancelled"}));
}

TEST_F(QtScreenshotTest, SavedPicturesKeepTheirTransparency) {
  Picture logo(3, 1);
  // Three RGBA pixels: opaque red, half transparent green, fully transparent blue. Their alphas
  // lie at bytes 3, 7 and 11.
  logo.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
  // The name brings a folder that does not exist yet and no extension; saving has to create the
  // one and add the other.
  const std::string path = screenshots.SavePicture(logo, "PdfReportSymbols/NotesSymbol");
  ASSERT_EQ(path, StdPathOf("PdfReportSymbols/NotesSymbol.png"));
  const auto back = screenshots.LoadPicture(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rgba[7], 128);
  EXPECT_EQ(back->rgba[11], 0);
  EXPECT_EQ(back->rgba[0], 255);
}

// The plain PNG reader against what libpng writes: compressed data, every filter, palettes.
TEST(PlainPngReader, ReadsWhatQtWrites) {
  std::mt19937 random(3);
  QImage noise(97, 61, QImage::Format_ARGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x)
      noise.setPixel(x, y, qRgba(random() % 256, (x * 3) % 256, (y * 5) % 256, x % 7 == 0 ? random() % 256 : 255));
  QImage gradient(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < gradient.height(); ++y)
    for (int x = 0; x < gradient.width(); ++x) gradient.setPixel(x, y, qRgb(x % 256, y, (x + y) % 256));
  // The formats lead to different PNG layouts. RGBA64 is stored with 16 bits per channel, which
  // the reader must narrow to 8, and Mono with one bit per pixel, so a row of 300 pixels takes 38
  // bytes with the last one half used.
  const QImage cases[] = {
      noise,
      gradient,
      gradient.convertToFormat(QImage::Format_Grayscale8),
      gradient.convertToFormat(QImage::Format_Indexed8),
      noise.convertToFormat(QImage::Format_RGBA64),
      gradient.convertToFormat(QImage::Format_Mono),
  };
  for (const QImage& image : cases) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const auto decoded = DecodePng(std::string_view(png.constData(), png.size()));
    ASSERT_TRUE(decoded) << image.format();
    EXPECT_EQ(ToImage(*decoded), image.convertToFormat(QImage::Format_RGBA8888)) << image.format();
  }
}

}  // namespace
}  // namespace tx::testing
