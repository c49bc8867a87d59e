#include "qt/SpriteLibrary.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace tx {
namespace {

constexpr std::size_t kMaxRendered = 512;

// Multiplies every pixel (premultiplied) by the tint.
void Tint(QImage& image, const QColor& tint) {
  // White at full opacity would change nothing, so the pass over the pixels is skipped.
  if (tint == QColor(Qt::white)) return;
  const float r = static_cast<float>(tint.redF()), g = static_cast<float>(tint.greenF());
  const float b = static_cast<float>(tint.blueF()), a = static_cast<float>(tint.alphaF());
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      // Colours are stored multiplied by alpha, so the tint's alpha must scale them too. With r 1
      // and a 0.5, a pixel of red 200 and alpha 200 becomes 100 and 100. Adding 0.5 rounds to the
      // nearest value.
      line[x] = qRgba(static_cast<int>(qRed(p) * r * a + 0.5f), static_cast<int>(qGreen(p) * g * a + 0.5f),
                      static_cast<int>(qBlue(p) * b * a + 0.5f), static_cast<int>(qAlpha(p) * a + 0.5f));
    }
  }
}

// A picture file read at thumbnail size (decoded reduced where the format allows), turned
// upright as it was taken; null when it cannot be read.
QImage ReadThumbnail(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (stored.isValid() && std::max(stored.width(), stored.height()) > kThumbnailPixels)
    reader.setScaledSize(stored.scaled(kThumbnailPixels, kThumbnailPixels, Qt::KeepAspectRatio).expandedTo({1, 1}));
  return reader.read();
}

}  // namespace

SpriteLibrary::SpriteLibrary(QString assetsDir) : assetsDir_(std::move(assetsDir)) {}
SpriteLibrary::~SpriteLibrary() = default;

// Both caches are keyed by name without the folder, so after a change they would return pictures
// from the old one.
void SpriteLibrary::SetAssetsDir(const QString& dir) {
  if (dir == assetsDir_) return;
  assetsDir_ = dir;
  sources_.clear();
  rendered_.clear();
}

bool SpriteLibrary::IsValidName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  // Checks the name part by part: "icons/ok" passes, while "a//b" has an empty part and "../x"
  // steps out of the assets folder. At the last part, end is the name's length, so the next start
  // lies beyond it and ends the loop.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
    start = end + 1;
  }
  return true;
}

const SpriteLibrary::Source* SpriteLibrary::Load(const std::string& name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second.get();
  std::unique_ptr<Source> source;
  if (name.starts_with(kFileSpritePrefix)) {
    // A picture file the user stored or picked, by its full path.
    if (QImage bitmap(QString::fromStdString(name.substr(std::strlen(kFileSpritePrefix)))); !bitmap.isNull()) {
      source = std::make_unique<Source>();
      source->natural = bitmap.size();
      source->bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
  } else if (name.starts_with(kThumbnailSpritePrefix)) {
    if (const QImage bitmap = ReadThumbnail(QString::fromStdString(name.substr(std::strlen(kThumbnailSpritePrefix))));
        !bitmap.isNull()) {
      source = std::make_unique<Source>();
      source->natural = bitmap.size();
      source->bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
  } else if (IsValidName(name)) {
    const QString base = QDir(assetsDir_).filePath(QString::fromStdString(name));
    if (QFile::exists(base + ".svg")) {
      auto svg = std::make_unique<QSvgRenderer>(base + ".svg");
      if (svg->isValid()) {
        source = std::make_unique<Source>();
        source->natural = svg->defaultSize();
        source->svg = std::move(svg);
      }
    } else if (QImage bitmap(base + ".png"); !bitmap.isNull()) {
      source = std::make_unique<Source>();
      source->natural = bitmap.size();
      source->bitmap = bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
  }
  if (!source && (name.starts_with(kFileSpritePrefix) || name.starts_with(kThumbnailSpritePrefix)))
    Log::Warning("Picture not readable: " + name.substr(name.find(':') + 1));
  else if (!source)
    Log::Warning("Sprite '" + name + "' not found in the assets folder");
  return sources_.emplace(name, std::move(source)).first->second.get();
}

qreal SpriteLibrary::AspectRatio(const std::string& name) {
  const Source* s = Load(name);
  // A missing sprite or one without height counts as square, which also avoids a division by zero.
  if (!s || s->natural.height() <= 0) return 1;
  return s->natural.width() / s->natural.height();
}

QImage SpriteLibrary::Get(const std::string& name, QSize pixels, const QColor& tint) {
  if (pixels.width() < 1 || pixels.height() < 1) return {};
  // For example, "ok" at 32 by 32 in opaque white becomes "ok@32x32#4294967295".
  const std::string key = name + '@' + std::to_string(pixels.width()) + 'x' + std::to_string(pixels.height()) +
                          '#' + std::to_string(tint.rgba());
  if (auto it = rendered_.find(key); it != rendered_.end()) return it->second;
  const Source* s = Load(name);
  if (!s) return {};
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and a sprite need not cover them all.
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (s->svg) s->svg->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    else p.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), s->bitmap);
  }
  Tint(image, tint);
  // The whole cache is emptied at the limit, with no order of use kept. Images already handed out
  // stay valid, because QImage shares its data by reference count.
  if (rendered_.size() >= kMaxRendered) rendered_.clear();
  rendered_.emplace(key, image);
  return image;
}

}  // namespace tx
