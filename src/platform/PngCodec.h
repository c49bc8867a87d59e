#pragma once
// Reads and writes PNG files through libpng, for the image package of tests and the
// simulator. Writing is lossless 8-bit RGBA, compressed.
//
// Reading accepts every PNG libpng reads (any bit depth and colour type, palette
// transparency and colour keys, interlaced) as 8-bit RGBA, 16-bit samples cut to their high
// byte, and refuses damaged or oversized files (a bad checksum, truncated data,
// more than kMaxPngPixels pixels) by returning no picture. Libpng's messages are not
// logged: the caller says what could not be read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace tx {

inline constexpr std::int64_t kMaxPngPixels = 64LL * 1024 * 1024;

// The bytes of a PNG file holding the picture; empty when the picture is empty.
[[nodiscard]] std::string EncodePng(const Picture& picture);
[[nodiscard]] std::optional<Picture> DecodePng(std::string_view bytes);

}  // namespace tx
