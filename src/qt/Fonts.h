#pragma once
// The application's fonts: DejaVu Sans (regular, bold, italic), registered with Qt from
// the system's font files so that offscreen runs draw the same letters as the window.
#include <QFont>
#include <QString>

namespace tx {

// Registers the font files once; later calls do nothing. Needs a QGuiApplication.
void LoadAppFonts();
QString AppFontFamily();
// The font for a text of that many pixels.
QFont AppFont(int pixelSize, bool bold, bool italic);

}  // namespace tx
