#include "reports/PdfGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "files_fixture.h"
#include "platform/Log.h"
#include "platform/plugin/RecordingPdfGeneratorPlugin.h"

namespace tx::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PdfGeneratorTest : public DataFolderTest {
 protected:
  PdfGeneratorTest() { engine.services().Set<PdfGeneratorFactory>(&factory); }
  RecordingPdfGeneratorFactory factory;
};

TEST_F(PdfGeneratorTest, EachOperationMakesOneCallWithItsArgumentsInOrder) {
  PdfGenerator pdf(engine);
  const std::string path = PathOf("Report.pdf");
  pdf.StartNewDocument(path, 595, 842);
  pdf.StartNewPage(1);
  pdf.AddPicture("/a/Pump.png", 50, 385, 495, 290, false);
  pdf.AddPicture("/a/Logo.png", 542, 112, 145, 50, true);
  pdf.AddText("Alignment \"report\"", 50, 112, 24, 0);
  pdf.DrawLine(50, 120, 545.5f, 120, 3, 15095617);
  pdf.FinishCurrentPage();
  EXPECT_TRUE(pdf.SaveDocument().ok());
  EXPECT_EQ(factory.created, 1);
  EXPECT_THAT(factory.calls, ElementsAre("StartNewDocument(\"" + path + "\", 595, 842)",
                                         "StartNewPage(1)",
                                         "AddPicture(\"/a/Pump.png\", 50, 385, 495, 290)",
                                         "AddPictureBottomRight(\"/a/Logo.png\", 542, 112, 145, 50)",
                                         "AddText(\"Alignment \\\"report\\\"\", 50, 112, 24, 0)",
                                         "DrawLine(50, 120, 545.5, 120, 3, 15095617)",
                                         "FinishCurrentPage()",
                                         "SaveDocument()"));
  EXPECT_EQ(Read(path).substr(0, 16), "StartNewDocument");
}

TEST_F(PdfGeneratorTest, ADocumentOutsideTheDataFolderIsRefusedWithEverythingDrawnOnIt) {
  std::filesystem::create_directories(folder + "/sub");
  std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), folder + "/link");
  const std::string outside[] = {
      folder + "/../Report.pdf",
      folder + "/sub/../../Report.pdf",
      "/tmp/Report.pdf",
      folder + "/link/Report.pdf",
      folder,
      "",
  };
  for (const auto& path : outside) {
    LogCapture log;
    factory.calls.clear();
    PdfGenerator pdf(engine);
    pdf.StartNewDocument(path, 595, 842);
    pdf.StartNewPage(1);
    pdf.AddText("x", 1, 2, 3, 4);
    pdf.FinishCurrentPage();
    EXPECT_FALSE(pdf.SaveDocument().ok()) << path;
    EXPECT_THAT(factory.calls, IsEmpty()) << path;
    EXPECT_TRUE(log.Contains("Report refused")) << path;
  }
  PdfGenerator pdf(engine);
  pdf.StartNewDocument(folder + "/sub/../Report.pdf", 595, 842);
  EXPECT_TRUE(pdf.SaveDocument().ok());
  EXPECT_TRUE(Exists("Report.pdf"));
}

TEST_F(DataFolderTest, WithoutAPdfGeneratorNothingIsWritten) {
  LogCapture log;
  PdfGenerator pdf(engine);
  pdf.StartNewDocument(PathOf("Report.pdf"), 595, 842);
  EXPECT_FALSE(pdf.SaveDocument().ok());
  EXPECT_TRUE(log.Contains("No PDF generator"));
  EXPECT_FALSE(Exists("Report.pdf"));
}

}  // namespace
}  // namespace tx::testing
