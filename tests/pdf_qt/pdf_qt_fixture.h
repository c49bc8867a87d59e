#pragma once
// Runs the Qt tests of the PDF generator and the image package: a QGuiApplication for the
// whole program, a temporary folder, pictures made for the tests, and the poppler tools
// that turn a PDF back into pages, text and embedded images.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include "support/run_tool.h"

namespace tx::testing {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_pdf_qt";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }

 private:
  QGuiApplication* app_ = nullptr;  // lives until the program ends
};

inline const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class TempFolderTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir.filePath(name); }
  std::string StdPathOf(const QString& name) const { return PathOf(name).toStdString(); }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

  // The pages of a PDF rendered at one pixel per point.
  std::vector<QImage> RenderPages(const QString& pdf) const {
    RunTool("pdftoppm", {"-r", "72", "-png", pdf, PathOf("page")});
    std::vector<QImage> pages;
    for (const QString& file : QDir(dir.path()).entryList({"page-*.png"}, QDir::Files, QDir::Name))
      pages.emplace_back(QImage(PathOf(file)).convertToFormat(QImage::Format_RGB32));
    return pages;
  }

  // Part of a page, in points, rendered at ten pixels per point.
  QImage RenderRegion(const QString& pdf, int page, QRectF points) const {
    const QString n = QString::number(page);
    const auto px = [](double v) { return QString::number(static_cast<int>(v * 10)); };
    RunTool("pdftoppm", {"-r", "720", "-f", n, "-l", n, "-x", px(points.x()), "-y", px(points.y()), "-W",
                         px(points.width()), "-H", px(points.height()), "-png", "-singlefile", pdf, PathOf("region")});
    return QImage(PathOf("region.png")).convertToFormat(QImage::Format_RGB32);
  }

  QTemporaryDir dir;
};

}  // namespace tx::testing
