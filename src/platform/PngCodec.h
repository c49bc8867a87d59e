#pragma once
// Reads and writes PNG files with the standard library alone, for the image package of
// tests and the simulator. Writing stores the pixels uncompressed (stored deflate blocks):
// the files are valid and lossless, only larger than a compressing writer's.
//
// Reading accepts every non-interlaced PNG of bit depth 1 to 16 in any colour type, with
// palette transparency and colour keys, and refuses damaged or oversized files (bad CRC or
// Adler checksum, truncated data, more than kMaxPngPixels pixels) by returning no picture.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace tx {

inline constexpr std::int64_t kMaxPngPixels = 64LL * 1024 * 1024;

// The bytes of a PNG file holding the picture; empty when the picture is empty.
[[nodiscard]] std::string EncodePng(const Picture& picture);
[[nodiscard]] std::optional<Picture> DecodePng(std::string_view bytes);

// The checksums PNG and zlib use, exposed for tests of files built by hand.
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
[[nodiscard]] std::uint32_t Adler32(std::string_view bytes, std::uint32_t adler = 1);

}  // namespace tx
