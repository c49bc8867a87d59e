#pragma once
// Loads sprites by name from the assets folder (<assets>/<name>.svg, else .png) the first
// time they are drawn, and keeps them rendered at the sizes and tints in use, so that a
// frame does not render an SVG twice. A name must stay inside the assets folder; a
// sprite that is missing is reported once and drawn as nothing.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

class QSvgRenderer;

namespace tx {

class SpriteLibrary {
 public:
  explicit SpriteLibrary(QString assetsDir = {});
  ~SpriteLibrary();

  void SetAssetsDir(const QString& dir);
  // The sprite rendered at that pixel size and multiplied by the tint; null when missing.
  QImage Get(const std::string& name, QSize pixels, const QColor& tint);
  // The sprite's own width to height ratio; 1 when unknown.
  qreal AspectRatio(const std::string& name);
  // Whether a name is acceptable: letters, digits, "-", "_", "." and "/" between parts,
  // no empty, "." or ".." part.
  static bool IsValidName(const std::string& name);

 private:
  struct Source {
    std::unique_ptr<QSvgRenderer> svg;
    QImage bitmap;
    QSizeF natural;
  };
  const Source* Load(const std::string& name);

  QString assetsDir_;
  std::map<std::string, std::unique_ptr<Source>> sources_;  // null: missing
  std::unordered_map<std::string, QImage> rendered_;
};

}  // namespace tx
