#include "qt/QtPdfGenerator.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <random>

#include "pdf_qt_fixture.h"
#include "platform/Log.h"

namespace tx::testing {
namespace {

constexpr int kAccent = 0xE65741;

// A screenshot-like picture: two flat halves and, in the lower half, noise that any lossy
// compression would change.
QImage Screenshot() {
  QImage image(1280, 720, QImage::Format_RGB32);
  image.fill(QColor(0x20, 0x60, 0xC0));
  std::mt19937 random(7);
  for (int y = 360; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) image.setPixel(x, y, qRgb(40 + random() % 8, 200 + random() % 8, 60));
  return image;
}

bool Near(QRgb pixel, int rgb, int tolerance = 12) {
  return std::abs(qRed(pixel) - ((rgb >> 16) & 0xFF)) <= tolerance &&
         std::abs(qGreen(pixel) - ((rgb >> 8) & 0xFF)) <= tolerance && std::abs(qBlue(pixel) - (rgb & 0xFF)) <= tolerance;
}
bool White(QRgb pixel) { return Near(pixel, 0xFFFFFF, 8); }
// The box around every pixel with ink in a region rendered at ten pixels per point, in points.
QRectF InkBounds(const QImage& region) {
  int left = region.width(), top = region.height(), right = -1, bottom = -1;
  for (int y = 0; y < region.height(); ++y)
    for (int x = 0; x < region.width(); ++x)
      if (qGray(region.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return QRectF(left / 10.0, top / 10.0, (right + 1 - left) / 10.0, (bottom + 1 - top) / 10.0);
}

// One line of `pdfimages -list` for each embedded picture.
struct Embedded {
  int page, width, height;
  QString encoding, object;
};

std::vector<Embedded> ListImages(const QString& pdf) {
  std::vector<Embedded> images;
  const QStringList lines = RunTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
  for (int i = 2; i < lines.size(); ++i) {  // two header lines
    const QStringList f = lines[i].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    if (f.size() < 12 || f[2] != "image") continue;
    images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[8], f[10] + " " + f[11]});
  }
  return images;
}

class QtPdfGeneratorTest : public TempFolderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Screenshot().save(PathOf("Pump.png")));
    QImage logo(100, 100, QImage::Format_ARGB32);
    logo.fill(QColor(0, 0, 255));
    ASSERT_TRUE(logo.save(PathOf("Logo.png")));
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(250, 160, 20));
    ASSERT_TRUE(photo.save(PathOf("Photo.jpg"), "JPEG", 90));
  }

  // Two pages: a head with title, logo and rule and a screenshot; a photo and a footer text.
  // Stores the bytes a generator made, as the save path would.
  static bool Store(const std::optional<std::string>& file, const QString& path) {
    QFile out(path);
    return file && out.open(QIODevice::WriteOnly) && out.write(file->data(), static_cast<qint64>(file->size())) ==
                                                          static_cast<qint64>(file->size());
  }

  bool WriteReport(const QString& pdf) {
    QtPdfGenerator generator;
    generator.StartNewDocument(pdf.toStdString(), 595, 842);
    generator.StartNewPage(1);
    generator.AddText("Alignment report", 50, 112, 24, 0);
    generator.AddPictureBottomRight(StdPathOf("Logo.png"), 542, 112, 145, 50);
    generator.DrawLine(50, 120, 545, 120, 3, kAccent);
    generator.AddPicture(StdPathOf("Pump.png"), 50, 385, 495, 290);
    generator.FinishCurrentPage();
    generator.StartNewPage(2);
    generator.AddPicture(StdPathOf("Photo.jpg"), 50, 85, 495, 290);
    generator.AddText("Offset of Füße\t1.234\nmm", 50, 795, 12, 0);  // a tab and a line break become blanks
    generator.AddPictureBottomRight(StdPathOf("Logo.png"), 542, 112, 145, 50);
    generator.FinishCurrentPage();
    return Store(generator.SaveDocument(), pdf);
  }
};

TEST_F(QtPdfGeneratorTest, PagesAreInPointsWithTextLinesAndPicturesWhereTheyWereAsked) {
  const QString pdf = PathOf("Report.pdf");
  ASSERT_TRUE(WriteReport(pdf));
  const QString info = RunTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts"))) << info.toStdString();

  const auto pages = RenderPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  const QImage& page = pages[0];

  // The rule: 3 points of the accent colour around y = 120, from x = 50 to 545.
  for (int x : {51, 300, 544}) {
    EXPECT_TRUE(Near(page.pixel(x, 119), kAccent)) << x;
    EXPECT_TRUE(Near(page.pixel(x, 120), kAccent)) << x;
    EXPECT_TRUE(White(page.pixel(x, 116))) << x;
    EXPECT_TRUE(White(page.pixel(x, 123))) << x;
  }
  EXPECT_TRUE(White(page.pixel(47, 120)));
  EXPECT_TRUE(White(page.pixel(548, 120)));

  // The title: its "A" starts at x = 50 and stands on the baseline y = 112; at 24 points its
  // capitals are 17.5 points high (DejaVu Sans: 0.729 em).
  const QRectF letterA(45, 85, 16, 35);
  const QRectF ink = InkBounds(RenderRegion(pdf, 1, letterA)).translated(letterA.topLeft());
  EXPECT_NEAR(ink.bottom(), 112, 0.2);
  EXPECT_NEAR(ink.top(), 112 - 17.5, 0.3);
  EXPECT_NEAR(ink.left(), 50, 0.5);

  // The logo: 100 × 100 scaled into 145 × 50, its bottom right corner at (542, 112).
  EXPECT_TRUE(Near(page.pixel(494, 64), 0x0000FF));
  EXPECT_TRUE(Near(page.pixel(540, 110), 0x0000FF));
  EXPECT_TRUE(White(page.pixel(489, 87)));
  EXPECT_TRUE(White(page.pixel(517, 59)));

  // The screenshot: 1280 × 720 scaled into 495 × 290 is 495 × 278.4 at (50, 385).
  EXPECT_TRUE(Near(page.pixel(52, 387), 0x2060C0));
  EXPECT_TRUE(Near(page.pixel(543, 660), 0x2CCB3C, 10));
  EXPECT_TRUE(White(page.pixel(300, 382)));
  EXPECT_TRUE(White(page.pixel(300, 666)));
  EXPECT_TRUE(White(page.pixel(548, 500)));

  // Page 2: the photo, 4:3 in a 495 × 290 box, is 386.7 × 290 at (50, 85).
  EXPECT_TRUE(Near(pages[1].pixel(52, 87), 0xFAA014, 16));
  EXPECT_TRUE(Near(pages[1].pixel(434, 373), 0xFAA014, 16));
  EXPECT_TRUE(White(pages[1].pixel(440, 200)));

  const QString text = RunTool("pdftotext", {pdf, "-"});
  EXPECT_TRUE(text.contains("Alignment report"));
  // Letters come back as typed: no "ff" ligature in place of its two letters.
  EXPECT_TRUE(text.contains(QString::fromUtf8("Offset of Füße 1.234 mm"))) << text.toStdString();
}

TEST_F(QtPdfGeneratorTest, ScreenshotsStayLosslessPhotosStayJpegAndALogoIsStoredOnce) {
  const QString pdf = PathOf("Report.pdf");
  ASSERT_TRUE(WriteReport(pdf));
  const auto images = ListImages(pdf);
  ASSERT_EQ(images.size(), 4u);
  const Embedded& logo1 = images[0];
  const Embedded& shot = images[1];
  const Embedded& photo = images[2];
  const Embedded& logo2 = images[3];
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  EXPECT_NE(shot.encoding, "jpeg");
  EXPECT_EQ(photo.encoding, "jpeg");
  EXPECT_LE(photo.width, 1612);  // 386.7 points at 300 dpi; the file holds 4000
  EXPECT_GE(photo.width, 1500);
  EXPECT_EQ(logo1.page, 1);
  EXPECT_EQ(logo2.page, 2);
  EXPECT_EQ(logo1.object, logo2.object);

  RunTool("pdfimages", {"-png", "-f", "1", "-l", "1", pdf, PathOf("embedded")});
  const QImage extracted = QImage(PathOf("embedded-001.png")).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(extracted.size(), QSize(1280, 720));
  EXPECT_TRUE(extracted == Screenshot());
}

TEST_F(QtPdfGeneratorTest, TheFileAppearsCompleteWhenSavedAndNeverInPart) {
  const QString pdf = PathOf("Report.pdf");
  {
    QtPdfGenerator abandoned;
    abandoned.StartNewDocument(pdf.toStdString(), 595, 842);
    abandoned.StartNewPage(1);
    abandoned.AddPicture(StdPathOf("Pump.png"), 50, 385, 495, 290);
    abandoned.FinishCurrentPage();
    EXPECT_FALSE(QFile::exists(pdf));
  }
  EXPECT_EQ(Files(), QStringList({"Logo.png", "Photo.jpg", "Pump.png"}));

  QtPdfGenerator generator;
  generator.StartNewDocument(pdf.toStdString(), 595, 842);
  generator.AddText("before any page", 50, 50, 12, 0);  // ignored
  ASSERT_TRUE(Store(generator.SaveDocument(), pdf));
  EXPECT_EQ(Files(), QStringList({"Logo.png", "Photo.jpg", "Pump.png", "Report.pdf"}));
  EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
  EXPECT_FALSE(RunTool("pdftotext", {pdf, "-"}).contains("before"));
  EXPECT_FALSE(generator.SaveDocument());  // nothing open any more
}

// The generator makes the file's bytes and writes nothing itself: the save path stores them.
TEST_F(QtPdfGeneratorTest, AMissingPictureIsLoggedAndTheDocumentIsMadeWithoutWritingAFile) {
  LogCapture log;
  QtPdfGenerator generator;
  generator.StartNewDocument(StdPathOf("missing/Report.pdf"), 595, 842);
  generator.StartNewPage(1);
  generator.AddPicture(StdPathOf("Nothing.png"), 50, 50, 100, 100);
  const std::optional<std::string> file = generator.SaveDocument();
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->starts_with("%PDF-"));
  EXPECT_TRUE(log.Contains("PDF picture not readable"));
  EXPECT_FALSE(QDir(PathOf("missing")).exists());
  EXPECT_EQ(Files(), QStringList({"Logo.png", "Photo.jpg", "Pump.png"}));
}

}  // namespace
}  // namespace tx::testing
