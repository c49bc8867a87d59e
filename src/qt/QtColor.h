#pragma once
// Engine colours as Qt colours.
#include <QColor>
#include <algorithm>

#include "platform/Math.h"

namespace tx {

// The colour times a tint, alpha limited to 0..1.
inline QColor ToQColor(Color c, Color tint = Color::White()) {
  return QColor::fromRgbF(c.r * tint.r, c.g * tint.g, c.b * tint.b, std::clamp(c.a * tint.a, 0.0f, 1.0f));
}

}  // namespace tx
