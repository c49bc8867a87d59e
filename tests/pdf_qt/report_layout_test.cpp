// The report as a PDF read back with poppler: where its texts stand, how many pages it has,
// and that damaged, missing or odd input still gives a whole report with a note where a
// picture could not be read.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <filesystem>
#include <fstream>

#include "pdf_qt_fixture.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "qt/QtPdfGenerator.h"
#include "qt/QtScreenshotService.h"
#include "reports/PdfReport.h"

namespace tx::testing {
namespace {

struct Word {
  int page;
  QString text;
  double xMin, yMin, xMax, yMax;
};

class ReportLayoutTest : public TempFolderTest {
 protected:
  ReportLayoutTest() {
    info.persistentDataPath = dir.path().toStdString();
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<ApplicationInfo>(&info);
    engine.services().Set<ScreenshotService>(&pictures);
    engine.services().Set<PdfGeneratorFactory>(&pdf);
    engine.services().Set<SettingsStore>(&store);
  }
  void Screenshot(const QString& name, QColor color) const {
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(PathOf(name)));
  }
  void Write(const QString& name, const std::string& content) const {
    std::ofstream(StdPathOf(name), std::ios::binary) << content;
  }
  std::vector<Word> Words(const QString& file) const {
    const QString xml = RunTool("pdftotext", {"-bbox", file, "-"});
    std::vector<Word> words;
    int page = 0;
    static const QRegularExpression item(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = item.globalMatch(xml); it.hasNext();) {
      const auto m = it.next();
      if (m.captured(0).startsWith("<page")) ++page;
      else words.push_back({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                            m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
  }
  static int Pages(const std::vector<Word>& words) { return words.empty() ? 0 : words.back().page; }
  // The word on the page whose box starts at x and holds the baseline y (a text's box
  // reaches from its ascent above the baseline to its descent below it).
  static const Word* At(const std::vector<Word>& words, int page, const QString& text, double x, double y) {
    for (const Word& w : words)
      if (w.page == page && w.text == text && std::abs(w.xMin - x) < 0.6 && w.yMin < y && y < w.yMax &&
          w.yMax - y < (w.yMax - w.yMin) * 0.35)
        return &w;
    return nullptr;
  }

  ApplicationInfo info;
  MemorySettingsStore store;
  Engine engine;
  QtScreenshotService pictures{engine, false};
  QtPdfGeneratorFactory pdf;
};

TEST_F(ReportLayoutTest, AHeadThreePicturesAndALongListStandWhereTheLayoutPutsThem) {
  Screenshot("one.png", Qt::red);
  Screenshot("two.png", Qt::green);
  Screenshot("three.png", Qt::blue);
  std::string list = "Point#\tTime\tValue\n";
  for (int i = 1; i <= 29; ++i) list += std::to_string(i) + "\t09:0" + std::to_string(i % 10) + "\t+0.25\n";
  Write("Pump-list.txt", list);

  PdfReport report(engine, StdPathOf("Report.pdf"));
  report.HeaderText = "Alignment report";
  report.HeaderLogoPath = StdPathOf("one.png");
  for (int i = 0; i < 5; ++i) report.AddInfoText(i, "row" + std::to_string(i));
  for (const char* name : {"one.png", "two.png", "three.png"}) report.AddMeasurement(StdPathOf(name));
  report.AddTable(StdPathOf("Pump-list.txt"));
  ASSERT_TRUE(report.Save().ok());

  const std::vector<Word> words = Words(PathOf("Report.pdf"));
  EXPECT_EQ(Pages(words), 4);
  struct Expected {
    int page;
    const char* text;
    double x, y;
  };
  const Expected cases[] = {
      {1, "Alignment", 50, 112},  {1, "row0", 110, 180},   {1, "row4", 110, 300},  {1, "one.png", 50, 370},
      {2, "two.png", 50, 70},     {2, "three.png", 50, 440}, {3, "Pump-list.txt", 50, 70},
      {3, "Point#", 50, 126},     {3, "Time", 215, 126},   {3, "Value", 380, 126}, {3, "1", 50, 154},
      {3, "22", 50, 742},         {4, "Point#", 50, 70},   {4, "23", 50, 98},      {4, "29", 50, 266},
  };
  for (const Expected& c : cases)
    EXPECT_TRUE(At(words, c.page, c.text, c.x, c.y)) << c.page << " " << c.text << " at " << c.x << ", " << c.y;
  for (int page = 1; page <= 4; ++page) {
    EXPECT_TRUE(At(words, page, "www.zelmo.se", 50, 795)) << page;
    EXPECT_TRUE(At(words, page, QString::number(page), 291, 795)) << page;
  }

  // The pictures fill their boxes' width where the layout puts them: a red page 1 below its
  // caption, green and blue on page 2, and the accent rules of head and footer.
  const std::vector<QImage> pages = RenderPages(PathOf("Report.pdf"));
  ASSERT_EQ(pages.size(), 4u);
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
  };
  EXPECT_TRUE(near(pages[0].pixelColor(297, 385 + 100), Qt::red));
  EXPECT_TRUE(near(pages[0].pixelColor(297, 385 - 4), Qt::white));
  EXPECT_TRUE(near(pages[1].pixelColor(297, 85 + 100), Qt::green));
  EXPECT_TRUE(near(pages[1].pixelColor(297, 455 + 100), Qt::blue));
  EXPECT_TRUE(near(pages[0].pixelColor(297, 120), QColor(0xE6, 0x57, 0x41)));
  EXPECT_TRUE(near(pages[3].pixelColor(297, 775), QColor(0xE6, 0x57, 0x41)));
}

TEST_F(ReportLayoutTest, BrokenInputStillGivesTheWholeReportWithNotes) {
  Write("damaged.png", "\x89PNG\r\n\x1a\n not really");
  Write("odd-list.txt", std::string("\xff\xfe\x00odd\tbytes\n", 13) + std::string(5000, 'w') + "\n\n\t\t\t\n");
  PdfReport report(engine, StdPathOf("Broken.pdf"));
  report.HeaderText = "Broken";
  report.HeaderLogoPath = StdPathOf("no-logo.png");
  report.AddInfoText(0, "today");
  report.AddMeasurement(StdPathOf("damaged.png"));
  report.AddMeasurement(StdPathOf("gone.jpg"));
  report.AddTable(StdPathOf("odd-list.txt"));
  report.AddTable(StdPathOf("gone-list.txt"));
  ASSERT_TRUE(report.Save().ok());
  const std::vector<Word> words = Words(PathOf("Broken.pdf"));
  EXPECT_EQ(Pages(words), 4);
  const auto noteFor = [&](int page, const QString& name) {
    for (const Word& w : words)
      if (w.page == page && w.text.endsWith(name)) return true;
    return false;
  };
  EXPECT_TRUE(noteFor(1, "logo.png"));  // the note may break the name at its hyphen
  EXPECT_TRUE(noteFor(1, "damaged.png"));
  EXPECT_TRUE(noteFor(2, "gone.jpg"));
  EXPECT_TRUE(At(words, 3, "bytes", 297, 126));
  EXPECT_TRUE(At(words, 4, "gone-list.txt", 50, 70));
  EXPECT_EQ(Files().filter(".pdf"), QStringList{"Broken.pdf"});
}

}  // namespace
}  // namespace tx::testing
