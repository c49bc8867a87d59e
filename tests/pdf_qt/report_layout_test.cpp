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
#include "platform/WallClock.h"
#include "qt/QtPdfGenerator.h"
#include "qt/QtScreenshotService.h"
#include "reports/PdfReport.h"

namespace tx::testing {
namespace {

// A word's box in points, with y growing downwards from the top of the page; pages count from 1.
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
    engine.services().Set<WallClock>(&clock);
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
  OffsetWallClock clock{DateTime{2024, 3, 5, 14, 7, 12}, [this] { return engine.time().unscaledTime(); }};
  QtScreenshotService pictures{engine, false};
  QtPdfGeneratorFactory pdf;
};

// A report as a customer reads it: the cover with the rows filled in and the summary of
// every result with its verdict, the photo under its caption, a result page drawn from its
// file (its screenshot, with the app's buttons, is not in the PDF), a 300-row sensor log
// whose headings and units stand on every page, the sign-off page, "Page n of N" and the
// report's own title and date in the document's information.
TEST_F(ReportLayoutTest, TheCustomersReportReadsBackPageByPage) {
  Screenshot("Coupling.png", Qt::red);
  Screenshot("Pump 4 feet.png", Qt::green);  // the soft-foot program's screenshot
  Write("Pump 4 feet.txt",
        "Filename:\tPump 4 feet\t\nDate:\t2024-03-05 09:01\t\nMeasurement type:\tFootprobe KVT\t\n\nUnit:\tmm\t\n\n"
        "Result:\t\nSoft foot FM1A\t0.08\t\nSoft foot FM1B\t0.01\t\nSoft foot FM2A\t0.01\t\nSoft foot FM2B\t0.02\t\n");
  std::string log = "Filename:\tCoupling log\t\nDate:\t2024-03-05 09:01\t\nApplication:\tTrammelux\t\nVersion:\t0.1.0\t\n"
                    "Measurement type\tSensor Log\t\nSensor 1, sn:\t30001\t\n\nTime\tSY\tSX\tSR\tMY\tMX\tMR\t\n";
  for (int i = 0; i < 300; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%02d:%02d:%02d\t+0.1%02d\t-0.161\t+%d.0\t-0.202\t+0.097\t+%d.5\n", i / 3600,
                  i / 60 % 60, i % 60, i % 100, i % 180, i % 180);
    log += line;
  }
  Write("Coupling log-list.txt", log);

  PdfReport report(engine, StdPathOf("Report.pdf"));
  report.HeaderText = "Pump 4 service";
  report.HeaderLogoPath = StdPathOf("Coupling.png");
  const std::pair<int, const char*> rows[] = {{0, "2024-03-05 09:30"}, {1, ""},      {2, "Pump 4"},
                                              {3, "Ann Tech"},         {4, "Bolts renewed"},
                                              {5, "Mill AB"},          {6, "WO-1234"}};
  for (const auto& [field, text] : rows) report.AddInfoText(field, text);
  report.AddMeasurement(StdPathOf("Coupling.png"));
  report.AddMeasurement(StdPathOf("Pump 4 feet.png"));
  report.AddTable(StdPathOf("Coupling log-list.txt"));
  ASSERT_TRUE(report.Save().ok());

  const QString pdfPath = PathOf("Report.pdf");
  const std::vector<Word> words = Words(pdfPath);
  const int pages = Pages(words);
  ASSERT_GE(pages, 6);
  const auto line = [&](int page, double y) {
    QString text;
    for (const Word& w : words)
      if (w.page == page && w.yMin < y && y < w.yMax) text += (text.isEmpty() ? "" : " ") + w.text;
    return text;
  };
  const auto pageWith = [&](const QString& first) {
    for (const Word& w : words)
      if (w.text == first && w.xMin < 51 && w.yMin < 70 && 70 < w.yMax) return w.page;
    return 0;
  };
  // The cover: customer, order, machine, technician and date (the empty site left out), the
  // summary; the photo with its caption on page 2, the soft foot on page 3.
  const struct {
    int page;
    double y;
    const char* text;
  } lines[] = {
      {1, 112, "Pump 4 service"},
      {1, 180, "Mill AB"},
      {1, 210, "WO-1234"},
      {1, 240, "Pump 4"},
      {1, 270, "Ann Tech"},
      {1, 300, "2024-03-05 09:30"},
      {1, 330, "Summary"},
      {1, 360, "Soft foot \u2014 Pump 4 feet 0.08 mm at FM1A 0.06 mm over the limit"},
      {1, 375, "Sensor log \u2014 Coupling log, 2 units 300 points \u2014 not graded"},
      {2, 70, "Coupling"},
      {3, 70, "Soft foot \u2014 Pump 4 feet"},
      {3, 148, "FM1A 0.08 0.06 over the limit"},
  };
  for (const auto& l : lines) EXPECT_EQ(line(l.page, l.y), QString(l.text)) << l.page << " at " << l.y;
  // The log: titled, both units named, the headings with units on every page of its table.
  const int logPage = pageWith("Sensor");
  ASSERT_GT(logPage, 3);
  EXPECT_EQ(line(logPage, 70), "Sensor log \u2014 Coupling log, 2 units");
  int tablePages = 0;
  for (int page = logPage; page < pages; ++page) {
    bool headings = false, units = false;
    for (const Word& w : words)
      if (w.page == page && w.text == "MR") headings = true;
    for (const Word& w : words)
      if (w.page == page && w.text == "[\u00b0]") units = true;
    EXPECT_TRUE(headings && units) << "page " << page;
    tablePages += headings;
  }
  EXPECT_GE(tablePages, 6);
  bool unitsNamed = false;
  for (const Word& w : words) unitsNamed = unitsNamed || (w.page == logPage && w.text == "Units:");
  EXPECT_TRUE(unitsNamed);
  EXPECT_TRUE(line(logPage, 115).contains("S = sensor 1 (30001), M = sensor 2")) << line(logPage, 115).toStdString();
  // The sign-off last; every footer counts the pages.
  EXPECT_EQ(line(pages, 70), "Sign-off");
  EXPECT_EQ(line(pages, 115), "Bolts renewed");
  EXPECT_EQ(line(pages, 190), "Technician Customer");
  EXPECT_EQ(line(pages, 205), "Name Ann Tech Name");
  EXPECT_EQ(line(pages, 280), "Signature Signature");
  for (int page = 1; page <= pages; ++page)
    EXPECT_EQ(line(page, 795), QString("www.zelmo.se Page %1 of %2").arg(page).arg(pages)) << page;

  // The green screenshot is not in the report; the red photo is, where its page puts it.
  const std::vector<QImage> rendered = RenderPages(pdfPath);
  ASSERT_EQ(static_cast<int>(rendered.size()), pages);
  const auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
  };
  EXPECT_TRUE(near(rendered[1].pixelColor(297, 85 + 100), Qt::red));
  for (const QImage& page : rendered)
    for (int y = 0; y < page.height(); y += 7)
      for (int x = 0; x < page.width(); x += 7) ASSERT_FALSE(near(page.pixelColor(x, y), Qt::green)) << x << ", " << y;
  EXPECT_TRUE(near(rendered[0].pixelColor(297, 120), QColor(0xE6, 0x57, 0x41)));

  const QString info = RunTool("pdfinfo", {pdfPath});
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Pump 4 service\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+Trammelux \\S+\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("CreationDate:\\s+Tue Mar  5 14:07:12 2024"))) << info.toStdString();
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
  EXPECT_TRUE(noteFor(2, "damaged.png"));
  EXPECT_TRUE(noteFor(2, "gone.jpg"));
  EXPECT_TRUE(At(words, 3, "bytes", 297, 98));
  EXPECT_TRUE(noteFor(3, "gone-list"));  // a list that is gone is its title alone
  EXPECT_EQ(Files().filter(".pdf"), QStringList{"Broken.pdf"});
}

}  // namespace
}  // namespace tx::testing
