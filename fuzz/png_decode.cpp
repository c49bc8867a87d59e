// Decodes a file of any content as PNG, as the image package does with picture files the
// user picks. What decodes must have a consistent size and survive a write and a re-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/PngCodec.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto picture = tx::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!picture) return 0;
  Check(picture->width > 0 && picture->height > 0);
  Check(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4);
  const auto again = tx::DecodePng(tx::EncodePng(*picture));
  Check(again && again->width == picture->width && again->height == picture->height && again->rgba == picture->rgba);
  return 0;
}
