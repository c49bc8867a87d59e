#pragma once
// A report drawn into a recording PDF generator over a data folder with the packaged
// assets: the calls it received, and the footer every page ends with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../files/files_fixture.h"
#include "platform/SettingsStore.h"
#include "platform/StdScreenshotService.h"
#include "platform/plugin/RecordingPdfGeneratorPlugin.h"
#include "reports/PdfReport.h"

namespace tx::testing {

class PdfReportTest : public DataFolderTest {
 protected:
  PdfReportTest() {
    info.assetsPath = TRAMMELUX_SOURCE_DIR "/assets";
    engine.services().Set<PdfGeneratorFactory>(&pdf);
    engine.services().Set<ScreenshotService>(&pictures);
    engine.services().Set<SettingsStore>(&store);
  }
  std::string Footer(int page, int pages) const {
    return "DrawLine(50, 775, 545, 775, 3, 15095617)\n"
           "AddText(\"www.zelmo.se\", 50, 795, 12, 0)\n"
           "AddPicture(\"" + PathOf("ZELMOLogo.png") + "\", 486, 782, 180, 21)\n"
           "AddText(\"Page " + std::to_string(page) + " of " + std::to_string(pages) + "\", 291, 795, 12, 0)\n"
           "FinishCurrentPage()\n";
  }
  // The calls between StartNewPage(page) and the end of that page's footer.
  std::string PageCalls(int page) const {
    const std::string calls = Calls();
    const std::string start = "StartNewPage(" + std::to_string(page) + ")\n";
    const auto from = calls.find(start);
    if (from == std::string::npos) return {};
    const auto end = calls.find("FinishCurrentPage()\n", from);
    return calls.substr(from + start.size(), end == std::string::npos ? std::string::npos : end - from - start.size());
  }
  // The texts of a page, one a line.
  std::vector<std::string> Texts(int page) const {
    std::vector<std::string> texts;
    const std::string calls = PageCalls(page);
    for (std::size_t at = calls.find("AddText(\""); at != std::string::npos; at = calls.find("AddText(\"", at + 1)) {
      const auto end = calls.find('\n', at);
      texts.push_back(calls.substr(at, end - at));
    }
    return texts;
  }
  std::string Calls(std::size_t from = 0) const {
    std::string text;
    for (std::size_t i = from; i < pdf.calls.size(); ++i) text += pdf.calls[i] + "\n";
    return text;
  }
  std::string Symbol(const char* name) const { return PathOf(std::string("PdfReportSymbols/") + name); }

  RecordingPdfGeneratorFactory pdf;
  StdScreenshotService pictures{engine};
  MemorySettingsStore store;
};

}  // namespace tx::testing
