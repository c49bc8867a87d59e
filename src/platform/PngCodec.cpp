#include "platform/PngCodec.h"

#include <array>
#include <cstring>

namespace tx {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto kCrcTable = MakeCrcTable();

void PutU32(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

std::uint32_t GetU32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  PutU32(out, Crc32(std::string_view(out).substr(start)));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(~n & 0xFF));
    out.push_back(static_cast<char>((~n >> 8) & 0xFF));
    out.append(raw.substr(at, n));
    at += n;
  } while (at < raw.size());
  PutU32(out, Adler32(raw));
  return out;
}

// ---- inflate (RFC 1951)

class BitReader {
 public:
  explicit BitReader(std::string_view data) : data_(data) {}
  // The next n bits, least significant first; -1 past the end.
  int Bits(int n) {
    while (count_ < n) {
      if (pos_ >= data_.size()) return -1;
      buffer_ |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[pos_++])) << count_;
      count_ += 8;
    }
    const int v = static_cast<int>(buffer_ & ((1u << n) - 1));
    buffer_ >>= n;
    count_ -= n;
    return v;
  }
  void AlignToByte() {
    buffer_ = 0;
    count_ = 0;
  }
  std::size_t position() const { return pos_; }
  std::string_view Take(std::size_t n) {
    if (data_.size() - pos_ < n) return {};
    auto s = data_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
};

struct Huffman {
  std::array<std::uint16_t, 16> count{};
  std::array<std::uint16_t, 288> symbol{};

  // False for an over-subscribed set of lengths; incomplete codes are accepted.
  bool Build(const std::uint8_t* lengths, int n) {
    count.fill(0);
    for (int s = 0; s < n; ++s) ++count[lengths[s]];
    int left = 1;
    for (int len = 1; len < 16; ++len) {
      left = (left << 1) - count[len];
      if (left < 0) return false;
    }
    std::array<std::uint16_t, 16> offset{};
    for (int len = 1; len < 15; ++len) offset[len + 1] = offset[len] + count[len];
    for (int s = 0; s < n; ++s)
      if (lengths[s]) symbol[offset[lengths[s]]++] = static_cast<std::uint16_t>(s);
    return true;
  }

  int Decode(BitReader& in) const {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
      const int bit = in.Bits(1);
      if (bit < 0) return -1;
      code |= bit;
      const int n = count[len];
      if (code - n < first) return symbol[index + (code - first)];
      index += n;
      first = (first + n) << 1;
      code <<= 1;
    }
    return -1;
  }
};

constexpr std::uint16_t kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::uint8_t kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistBase[] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                       33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                       1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::uint8_t kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

class Inflater {
 public:
  Inflater(std::string_view data, std::size_t limit) : in_(data), limit_(limit) {}

  bool Run() {
    int last = 0;
    do {
      last = in_.Bits(1);
      const int type = in_.Bits(2);
      bool ok = false;
      if (type == 0) ok = Stored();
      else if (type == 1) ok = Fixed();
      else if (type == 2) ok = Dynamic();
      if (!ok || last < 0) return false;
    } while (!last);
    return true;
  }
  std::string& output() { return out_; }
  std::size_t consumed() const { return in_.position(); }

 private:
  bool Stored() {
    in_.AlignToByte();
    const std::string_view header = in_.Take(4);
    if (header.size() != 4) return false;
    const auto u = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(header[i])); };
    const unsigned len = u(0) | u(1) << 8;
    if ((~(u(2) | u(3) << 8) & 0xFFFF) != len) return false;
    const std::string_view block = in_.Take(len);
    if (block.size() != len || out_.size() + len > limit_) return false;
    out_.append(block);
    return true;
  }

  bool Fixed() {
    std::array<std::uint8_t, 288> lengths{};
    for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    std::array<std::uint8_t, 30> dist;
    dist.fill(5);
    Huffman lit, dst;
    lit.Build(lengths.data(), 288);
    dst.Build(dist.data(), 30);
    return Codes(lit, dst);
  }

  bool Dynamic() {
    const int hlit = in_.Bits(5), hdist = in_.Bits(5), hclen = in_.Bits(4);
    if (hlit < 0 || hdist < 0 || hclen < 0) return false;
    const int nlen = hlit + 257, ndist = hdist + 1, ncode = hclen + 4;
    if (nlen > 286 || ndist > 30) return false;
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint8_t, 320> lengths{};
    for (int i = 0; i < ncode; ++i) {
      const int v = in_.Bits(3);
      if (v < 0) return false;
      lengths[kOrder[i]] = static_cast<std::uint8_t>(v);
    }
    Huffman lencode;
    if (!lencode.Build(lengths.data(), 19)) return false;
    lengths.fill(0);
    for (int i = 0; i < nlen + ndist;) {
      const int sym = lencode.Decode(in_);
      if (sym < 0) return false;
      if (sym < 16) {
        lengths[i++] = static_cast<std::uint8_t>(sym);
        continue;
      }
      if (sym == 16 && i == 0) return false;
      const std::uint8_t value = sym == 16 ? lengths[i - 1] : 0;
      const int extra = in_.Bits(sym == 16 ? 2 : sym == 17 ? 3 : 7);
      int repeat = extra + (sym == 18 ? 11 : 3);
      if (extra < 0 || i + repeat > nlen + ndist) return false;
      while (repeat--) lengths[i++] = value;
    }
    if (lengths[256] == 0) return false;
    Huffman lit, dst;
    if (!lit.Build(lengths.data(), nlen) || !dst.Build(lengths.data() + nlen, ndist)) return false;
    return Codes(lit, dst);
  }

  bool Codes(const Huffman& lit, const Huffman& dst) {
    for (;;) {
      const int sym = lit.Decode(in_);
      if (sym < 0) return false;
      if (sym == 256) return true;
      if (sym < 256) {
        if (out_.size() >= limit_) return false;
        out_.push_back(static_cast<char>(sym));
        continue;
      }
      const int li = sym - 257;
      if (li >= 29) return false;
      const int lextra = in_.Bits(kLengthExtra[li]);
      const int dsym = dst.Decode(in_);
      if (lextra < 0 || dsym < 0 || dsym >= 30) return false;
      const int dextra = in_.Bits(kDistExtra[dsym]);
      if (dextra < 0) return false;
      const std::size_t len = kLengthBase[li] + lextra;
      const std::size_t distance = kDistBase[dsym] + dextra;
      if (distance > out_.size() || out_.size() + len > limit_) return false;
      const std::size_t from = out_.size() - distance;
      for (std::size_t k = 0; k < len; ++k) out_.push_back(out_[from + k]);
    }
  }

  BitReader in_;
  std::size_t limit_;
  std::string out_;
};

// The inflated content of a zlib stream of exactly the expected size, or nothing.
std::optional<std::string> Unzlib(std::string_view z, std::size_t expected) {
  if (z.size() < 6) return std::nullopt;
  const unsigned cmf = static_cast<unsigned char>(z[0]), flg = static_cast<unsigned char>(z[1]);
  if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20)) return std::nullopt;
  Inflater inflater(z.substr(2), expected);
  if (!inflater.Run() || inflater.output().size() != expected) return std::nullopt;
  const std::size_t end = 2 + inflater.consumed();
  if (z.size() < end + 4 || GetU32(z, end) != Adler32(inflater.output())) return std::nullopt;
  return std::move(inflater.output());
}

// ---- PNG structure

struct Header {
  std::uint32_t width = 0, height = 0;
  int depth = 0, colorType = 0;
  int channels() const { return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1; }
  int bitsPerPixel() const { return channels() * depth; }
  std::size_t stride() const { return (static_cast<std::size_t>(width) * bitsPerPixel() + 7) / 8; }
};

bool ValidHeader(const Header& h) {
  const int d = h.depth;
  switch (h.colorType) {
    case 0: return d == 1 || d == 2 || d == 4 || d == 8 || d == 16;
    case 3: return d == 1 || d == 2 || d == 4 || d == 8;
    case 2: case 4: case 6: return d == 8 || d == 16;
    default: return false;
  }
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes the per-row filters in place; rows are stride bytes after a filter byte.
bool Unfilter(std::string& data, const Header& h) {
  const std::size_t stride = h.stride();
  const std::size_t bpp = std::max(1, h.bitsPerPixel() / 8);
  auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
  const std::uint8_t* previous = nullptr;
  for (std::uint32_t y = 0; y < h.height; ++y) {
    const int filter = bytes[y * (stride + 1)];
    std::uint8_t* row = bytes + y * (stride + 1) + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= bpp ? row[i - bpp] : 0;
      const int b = previous ? previous[i] : 0;
      const int c = previous && i >= bpp ? previous[i - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0: break;
        case 1: add = a; break;
        case 2: add = b; break;
        case 3: add = (a + b) / 2; break;
        case 4: add = Paeth(a, b, c); break;
        default: return false;
      }
      row[i] = static_cast<std::uint8_t>(row[i] + add);
    }
    previous = row;
  }
  return true;
}

// Sample k of a row as an integer of the image's bit depth.
unsigned Sample(const std::uint8_t* row, std::size_t k, int depth) {
  if (depth == 8) return row[k];
  if (depth == 16) return static_cast<unsigned>(row[2 * k]) << 8 | row[2 * k + 1];
  const std::size_t bit = k * depth;
  const int shift = 8 - depth - static_cast<int>(bit % 8);
  return (row[bit / 8] >> shift) & ((1u << depth) - 1);
}

struct Extras {
  std::string palette;     // PLTE: RGB triples
  std::string paletteAlpha;  // tRNS for colour type 3
  std::optional<std::array<unsigned, 3>> colorKey;  // tRNS for colour types 0 and 2
};

std::uint8_t To8(unsigned v, int depth) {
  if (depth == 16) return static_cast<std::uint8_t>(v >> 8);
  if (depth == 8) return static_cast<std::uint8_t>(v);
  return static_cast<std::uint8_t>(v * 255 / ((1u << depth) - 1));
}

std::optional<Picture> ToPicture(const std::string& data, const Header& h, const Extras& x) {
  Picture picture(static_cast<int>(h.width), static_cast<int>(h.height));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  const std::size_t stride = h.stride();
  const int ch = h.channels();
  for (std::uint32_t y = 0; y < h.height; ++y) {
    const std::uint8_t* row = bytes + y * (stride + 1) + 1;
    for (std::uint32_t px = 0; px < h.width; ++px) {
      std::uint8_t* out = picture.Pixel(static_cast<int>(px), static_cast<int>(y));
      unsigned s[4] = {};
      for (int c = 0; c < ch; ++c) s[c] = Sample(row, static_cast<std::size_t>(px) * ch + c, h.depth);
      if (h.colorType == 3) {
        if (s[0] * 3 + 2 >= x.palette.size()) return std::nullopt;
        for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(x.palette[s[0] * 3 + c]);
        out[3] = s[0] < x.paletteAlpha.size() ? static_cast<std::uint8_t>(x.paletteAlpha[s[0]]) : 255;
        continue;
      }
      const bool grey = h.colorType == 0 || h.colorType == 4;
      for (int c = 0; c < 3; ++c) out[c] = To8(grey ? s[0] : s[c], h.depth);
      const bool hasAlpha = h.colorType == 4 || h.colorType == 6;
      out[3] = hasAlpha ? To8(s[ch - 1], h.depth) : 255;
      if (x.colorKey) {
        const auto& k = *x.colorKey;
        if (grey ? s[0] == k[0] : (s[0] == k[0] && s[1] == k[1] && s[2] == k[2])) out[3] = 0;
      }
    }
  }
  return picture;
}

bool ReadTransparency(std::string_view data, const Header& h, Extras& x) {
  if (h.colorType == 3) {
    x.paletteAlpha.assign(data);
    return true;
  }
  const auto u16 = [&](std::size_t i) {
    return static_cast<unsigned>(static_cast<unsigned char>(data[i])) << 8 | static_cast<unsigned char>(data[i + 1]);
  };
  if (h.colorType == 0 && data.size() == 2) x.colorKey = std::array<unsigned, 3>{u16(0), 0, 0};
  else if (h.colorType == 2 && data.size() == 6) x.colorKey = std::array<unsigned, 3>{u16(0), u16(2), u16(4)};
  else return false;
  return true;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
  crc = ~crc;
  for (unsigned char b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(std::string_view bytes, std::uint32_t adler) {
  std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
    const std::size_t end = std::min(bytes.size(), i + 5552);
    for (; i < end; ++i) {
      a += static_cast<unsigned char>(bytes[i]);
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return b << 16 | a;
}

std::string EncodePng(const Picture& picture) {
  if (picture.empty() || picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4)
    return {};
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
  std::string raw;
  raw.reserve((rowBytes + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // filter: none
    raw.append(reinterpret_cast<const char*>(picture.Pixel(0, y)), rowBytes);
  }
  std::string header;
  PutU32(header, static_cast<std::uint32_t>(picture.width));
  PutU32(header, static_cast<std::uint32_t>(picture.height));
  header.append("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, standard filters, no interlace

  std::string out(kSignature);
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", {});
  return out;
}

std::optional<Picture> DecodePng(std::string_view bytes) {
  if (bytes.substr(0, kSignature.size()) != kSignature) return std::nullopt;
  Header h;
  Extras extras;
  std::string idat;
  bool haveHeader = false;
  for (std::size_t at = kSignature.size();;) {
    if (bytes.size() - at < 12) return std::nullopt;
    const std::uint32_t length = GetU32(bytes, at);
    if (length > bytes.size() - at - 12) return std::nullopt;
    const std::string_view type = bytes.substr(at + 4, 4);
    const std::string_view data = bytes.substr(at + 8, length);
    if (Crc32(bytes.substr(at + 4, length + 4)) != GetU32(bytes, at + 8 + length)) return std::nullopt;
    at += 12 + length;
    if (!haveHeader && type != "IHDR") return std::nullopt;
    if (type == "IHDR") {
      if (haveHeader || length != 13) return std::nullopt;
      h.width = GetU32(data, 0);
      h.height = GetU32(data, 4);
      h.depth = static_cast<unsigned char>(data[8]);
      h.colorType = static_cast<unsigned char>(data[9]);
      if (data[10] != 0 || data[11] != 0 || data[12] != 0 || !ValidHeader(h)) return std::nullopt;
      if (h.width == 0 || h.height == 0 || static_cast<std::int64_t>(h.width) * h.height > kMaxPngPixels)
        return std::nullopt;
      haveHeader = true;
    } else if (type == "PLTE") {
      if (length % 3 != 0) return std::nullopt;
      extras.palette.assign(data);
    } else if (type == "tRNS") {
      if (!ReadTransparency(data, h, extras)) return std::nullopt;
    } else if (type == "IDAT") {
      idat.append(data);
    } else if (type == "IEND") {
      break;
    } else if (!(type[0] & 0x20)) {
      return std::nullopt;  // an unknown critical chunk
    }
  }
  if (h.colorType == 3 && extras.palette.empty()) return std::nullopt;
  auto data = Unzlib(idat, (h.stride() + 1) * h.height);
  if (!data || !Unfilter(*data, h)) return std::nullopt;
  return ToPicture(*data, h, extras);
}

}  // namespace tx
