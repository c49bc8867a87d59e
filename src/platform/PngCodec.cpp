#include "platform/PngCodec.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace tx {
namespace {

// Libpng reports errors by a long jump back to the setjmp of the function that called it;
// the functions below that set one keep no objects with destructors of their own, and the
// callbacks none at all, so the jump skips no destructor.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->position) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

void AppendToString(png_structp png, png_bytep data, png_size_t count) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

void FlushNothing(png_structp) {}

// Reads the whole file into picture; false when libpng refuses it or it is too large.
bool ReadPng(png_structp png, png_infop info, MemoryReader* reader, Picture* picture, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, reader, ReadFromMemory);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);  // a bad checksum anywhere refuses the file
  png_set_benign_errors(png, 0);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (static_cast<std::int64_t>(width) * height > kMaxPngPixels) return false;

  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, colour keys to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) return false;

  *picture = Picture(static_cast<int>(width), static_cast<int>(height));
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = picture->Pixel(0, static_cast<int>(y));
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);  // the rest of the data and its checksum, up to IEND
  return true;
}

bool WritePng(png_structp png, png_infop info, const Picture* picture, std::string* out, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToString, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture->width), static_cast<png_uint_32>(picture->height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  if (picture.empty() || picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
    return {};
  std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) rows[y] = const_cast<png_bytep>(picture.Pixel(0, y));
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (!png) return {};
  png_infop info = png_create_info_struct(png);
  const bool written = info && WritePng(png, info, &picture, &out, &rows);
  png_destroy_write_struct(&png, &info);
  return written ? out : std::string();
}

std::optional<Picture> DecodePng(std::string_view bytes) {
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) return std::nullopt;
  MemoryReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0};
  Picture picture;
  std::vector<png_bytep> rows;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  const bool read = info && ReadPng(png, info, &reader, &picture, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return std::nullopt;
  return picture;
}

}  // namespace tx
