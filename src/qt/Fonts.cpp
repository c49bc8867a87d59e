/*
 * Registers the DejaVu Sans files that exist on the system and makes fonts of that family with one
 * fixed choice of hinting and smoothing.
 */
#include "qt/Fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace tx {

void LoadAppFonts() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                         "DejaVuSans-BoldOblique.ttf"};
  for (const char* file : files) {
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + file;
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
}

QString AppFontFamily() { return QStringLiteral("DejaVu Sans"); }

QFont AppFont(int pixelSize, bool bold, bool italic) {
  QFont font(AppFontFamily());
  // Qt does not accept a pixel size of 0 or less, so such sizes become 1.
  font.setPixelSize(pixelSize < 1 ? 1 : pixelSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace tx
