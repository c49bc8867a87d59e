/*
 * Generates the pixels of a capture and passes encoding and decoding on to the PNG codec
 * functions.
 */
#include "platform/StdScreenshotService.h"

#include <algorithm>

#include "platform/PngCodec.h"

namespace tx {

Picture StdScreenshotService::CaptureScreen() {
  ++captures_;
  Picture shot(width_, height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      std::uint8_t* p = shot.Pixel(x, y);
      // Dividing by the width minus one lets the last column reach 255; the max avoids a division
      // by zero at width 1.
      p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width_ - 1));
      p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height_ - 1));
      // Wraps to 0 at the 256th capture.
      p[2] = static_cast<std::uint8_t>(captures_);
      p[3] = 255;
    }
  return shot;
}

std::string StdScreenshotService::EncodePng(const Picture& picture) const { return tx::EncodePng(picture); }

std::optional<Picture> StdScreenshotService::DecodePicture(std::string_view fileContent) const {
  return DecodePng(fileContent);
}

}  // namespace tx
