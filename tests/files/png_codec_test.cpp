/*
 * Tests the PNG encoder and decoder separately and against each other. The encoder's output is
 * checked byte by byte where the format fixes it and by size where compression decides; the
 * decoder is fed hex dumps from other encoders, whose expected pixels are spelled out. Failure
 * shows as an empty string from EncodePng and an empty result from DecodePng. The damage test
 * alters one known file, mending chunk checksums where needed so that the decoder gets past them
 * to the check that is meant.
 */
#include "platform/PngCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>  // crc32, to mend the checksum of a chunk changed on purpose

#include <array>
#include <functional>

namespace tx::testing {
namespace {

// Turns each pair of digits into one byte, so 89504e gives the three bytes 0x89, 0x50 and 0x4e.
// The bound i + 1 < size drops an unpaired last digit and copes with an empty string.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

using Rgba = std::array<int, 4>;

// Widens the samples to int so that they compare with plain literals and a failed test prints
// numbers instead of characters.
Rgba At(const Picture& p, int x, int y) {
  const auto* px = p.Pixel(x, y);
  return {px[0], px[1], px[2], px[3]};
}

TEST(PngCodec, WritesAnRgbaHeaderAndCompressesThePixels) {
  Picture red(1, 1);
  red.rgba = {255, 0, 0, 255};
  // Signature; IHDR: 1 x 1, 8 bits, RGBA, deflate, standard filters, no interlace; its CRC.
  const std::string header = FromHex(
      "89504e470d0a1a0a"
      "0000000d" "49484452" "00000001" "00000001" "0806000000" "1f15c489");
  const std::string png = EncodePng(red);
  // The fixed start is 33 bytes long: 8 of signature, then the IHDR chunk with 4 of length, 4 of
  // type, 13 of data and 4 of CRC.
  EXPECT_EQ(png.substr(0, header.size()), header);
  EXPECT_EQ(png.substr(png.size() - 12), FromHex("00000000" "49454e44" "ae426082"));  // IEND
  // A picture without pixels has no valid PNG form, as width and height must be at least 1, so the
  // result is empty.
  EXPECT_EQ(EncodePng(Picture()), "");

  Picture flat(300, 250);
  for (std::size_t i = 0; i < flat.rgba.size(); i += 4) flat.rgba[i] = flat.rgba[i + 3] = 200;
  // The picture has 300 * 250 * 4 = 300000 bytes, so the file must stay below 6000. Uniform pixels
  // make that easy for deflate and impossible for data that is merely stored.
  EXPECT_LT(EncodePng(flat).size(), flat.rgba.size() / 50);

  Picture inconsistent(2, 2);
  // A 2 x 2 picture needs 16 bytes and now has 3. The encoder has to compare the buffer with the
  // dimensions before it reads rows from it.
  inconsistent.rgba.resize(3);
  EXPECT_EQ(EncodePng(inconsistent), "");
}

TEST(PngCodec, WritingThenReadingGivesThePictureBack) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {300, 250}}) {
    Picture p(w, h);
    // The cast keeps the low 8 bits, so values run through the whole range: i = 40 gives 280 + 8 =
    // 288, stored as 32. The i / 5 term keeps neighbouring rows and channels from following one
    // simple step.
    for (std::size_t i = 0; i < p.rgba.size(); ++i) p.rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    auto back = DecodePng(EncodePng(p));
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(back) << w << "x" << h;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->rgba, p.rgba);
  }
}

// Pixels are given as the decoder must return them, whatever the file's own format: always four
// 8-bit channels, with grey repeated in red, green and blue and alpha 255 where the file has no
// transparency. The pixel that matches the colour key is expected as four zeros, not as its colour
// with alpha 0.
struct DecodeCase {
  const char* what;
  std::string_view hex;
  int width, height;
  std::vector<Rgba> pixels;  // row by row
};

// Files written by an independent encoder: filters Sub, Paeth, Average and Up, fixed
// Huffman codes, 16-bit samples, a 2-bit palette with transparency, a 1-bit colour key.
const DecodeCase kDecodeCases[] = {
    {"RGB 8-bit, filters Sub/Paeth/Average",
     "89504e470d0a1a0a0000000d4948445200000003000000030802000000d94a22e8000000224944415478da63e412918300165656d6"
     "0546df2ce7ad64fef1255fedda3a730b4b00612508fd610ea8ac0000000049454e44ae426082",
     3, 3,
     {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255},
      {15, 25, 35, 255}, {200, 100, 50, 255}, {1, 2, 3, 255},
      {255, 0, 128, 255}, {9, 8, 7, 255}, {60, 61, 62, 255}}},
    {"grey and alpha 16-bit, filter Up",
     "89504e470d0a1a0a0000000d4948445200000002000000021004000000882f19ec0000001a4944415478da631232f9ff7f35430303"
     "d3bb334c4cc10c0dff01403107041e1d06750000000049454e44ae426082",
     2, 2,
     {{0x12, 0x12, 0x12, 0xff}, {0xab, 0xab, 0xab, 0x80}, {0, 0, 0, 0x01}, {0xfe, 0xfe, 0xfe, 0x00}}},
    {"palette 2-bit with transparency",
     "89504e470d0a1a0a0000000d49484452000000050000000102030000006b908c600000000c504c5445ff000000ff000000ff090909"
     "5c717e860000000274524e53ff80080fb36a0000000b4944415478da63907600000079005c9cd030f50000000049454e44ae426082",
     5, 1,
     {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 255}, {9, 9, 9, 255}, {0, 255, 0, 128}}},
    {"RGB 8-bit, Adam7 interlaced (written by libpng)",
     "89504e470d0a1a0a0000000d4948445200000003000000030802000001ae4d127e00000029494441540899636010d160a8e859c010"
     "905271e2ce07069b8014a6808000460d9b001b1b1b1b1b1b00a63709a03fa24e510000000049454e44ae426082",
     3, 3,
     {{0, 20, 40, 255}, {60, 80, 100, 255}, {120, 140, 160, 255},
      {40, 60, 80, 255}, {100, 120, 140, 255}, {160, 180, 200, 255},
      {80, 100, 120, 255}, {140, 160, 180, 255}, {200, 220, 240, 255}}},
    {"grey 1-bit with a colour key",
     "89504e470d0a1a0a0000000d4948445200000003000000010100000000339b29190000000274524e5300007693cd380000000a4944"
     "415478da6358000000a200a17105cb410000000049454e44ae426082",
     3, 1,
     {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}}},
};

TEST(PngCodec, ReadsFilesOfOtherEncoders) {
  for (const auto& c : kDecodeCases) {
    auto p = DecodePng(FromHex(c.hex));
    ASSERT_TRUE(p) << c.what;
    ASSERT_EQ(p->width, c.width) << c.what;
    ASSERT_EQ(p->height, c.height) << c.what;
    // Turns the running index into column and row: with width 3, pixel 4 is column 1 of row 1.
    for (int i = 0; i < c.width * c.height; ++i)
      EXPECT_EQ(At(*p, i % c.width, i / c.width), c.pixels[i]) << c.what << " pixel " << i;
  }
}

TEST(PngCodec, ReadsDynamicHuffmanBlocks) {
  // 24 × 12 RGBA, pixel (x, y) = (11x, 21y, 7xy, alpha 128 where x + y is a multiple of 5).
  const std::string png = FromHex(
      "89504e470d0a1a0a0000000d49484452000000180000000c080600000078307d750000038b4944415478da0d9141685c451cc69752"
      "512c960ace126c14d6629071c154435f2087c1770845fa30e2800b422959c44c9147e821ba01877ff1093d04df612efa2852312be3"
      "415d0f55c376a487f0040fa53bf4e0e1410b1e066b91b2b4904396cf39fcf8e0bbfcf8f85aad568b8eb55a68473a916e24895d1a33"
      "8bf422fd481ebb41cc225246aac83076a398e3481d99449ad88598d3c82cd26ab1168eb127d166c7d1610c5d364f093b85947164ec"
      "347a6c197d262867ab18b00c059328d9fba8d83a0d99c2886d62cc3e46cd3426ec736ad80e023398b20a33f64d14f028e0c7d1e6f3"
      "e8704e5dbe8c84af22e512195f478f6f529f6be47c07035ea1e01625ff852abe8f21f718f17b18f3ff50f3439af0a7d1f03904be80"
      "295fc28ca7d46a8928100c6dc1a92304ba4222110aa9d0c884a19eb0e80b875c780c4440210ea914cfa2120b188a158cc41ac6e203"
      "aac53626a244237611c41ea6e216cdc4df71818c02394f6db98c8e94e8ca4d247207a9b494c97df4e43df4e521723987815ca242ae"
      "a1941fa192573094bb18c99b34960d6a7980897c0e8d5c4490e7682a3730934514a878b23a85b65a45472974d50e12f513a5ca2353"
      "8fd15373e8ab15e4ea3c0dd465146a17a5fa0395ba8fa17a86466a1163f52e6ab58589fa0a8dba4141ddc5541dc14cbd1c053a2ed0"
      "1c6d2dd1d11a5d6d29d11ea93e44a617d0d36be8eb6dcaf52e06fa160a7d8052bf844a9fa3a1dec2485fc358ff895a3fc244bf488d"
      "3e8ba02f61aaaf62a6eb283051604ea36dd6d13186ba661f89798cd42c2033efa167ae50dfec2137f731302751987328cda754991f"
      "31347731322730366fa236976862be4563ee20982730356730331fc6936d14d865b4ed2675ac45d7de4362e790da3564f60af5ec4d"
      "f4ed0172bb8881dd4061af5169ff42654f6068cf62640963fb1bd5f62126f61534f60282fd12537b9b66f6a9b8c0458113d4761a1d"
      "e7d0758748dc0a52b74d99db43cf1da0ef12e46e0b03779d0af708a57b0395bb84a1fb1923f790c6ee35d42ec7c4fd80c63d4070af"
      "d2d45dc4cc7d1f053e9eec57d1f63be8788fae9f43e2cf53ea7791f9fbe8f945f4fd16727f8306fe080a7f16a5ff0295bf83a17f9e"
      "46fe02c6fe3bd4fe0126fe7534fe130afe774cfd51ccfc5b5110e28290a11d2a744240372c51122e230db7908593e8850df4c375ca"
      "c3110cc2db28c25594e11f54e10c0dc3671885db18871750878b98845fa9094711c23b9886af310bffe27f01228b10924aa8800000"
      "000049454e44ae426082");
  auto p = DecodePng(png);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->width, 24);
  ASSERT_EQ(p->height, 12);
  // Only blue exceeds a byte and wraps. At (23, 11) red is 253, green 231, blue 23 * 11 * 7 =
  // 1771, which leaves 235, and alpha 255, since 34 is not a multiple of 5. ASSERT ends the test
  // at the first wrong pixel, as one decoding error usually spoils all that follow.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x)
      ASSERT_EQ(At(*p, x, y), (Rgba{x * 11 % 256, y * 21 % 256, x * y * 7 % 256, (x + y) % 5 ? 255 : 128}))
          << x << "," << y;
}

// Rewrites the CRC of the chunk that starts at the offset, after a deliberate change.
void FixCrc(std::string& png, std::size_t chunkStart) {
  // The chunk length is stored with its highest byte first. Without the casts to unsigned char, a
  // byte of 0x80 or more could be sign-extended and overwrite the higher bits.
  const std::uint32_t length = static_cast<unsigned char>(png[chunkStart]) << 24 |
                               static_cast<unsigned char>(png[chunkStart + 1]) << 16 |
                               static_cast<unsigned char>(png[chunkStart + 2]) << 8 |
                               static_cast<unsigned char>(png[chunkStart + 3]);
  // The CRC covers the chunk's type and data but not its length field, hence the start 4 bytes in
  // and the 4 extra bytes.
  const std::uint32_t crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(png.data() + chunkStart + 4), length + 4));
  // The CRC follows length, type and data, so it sits at 8 + length, and the shifts 24, 16, 8 and
  // 0 write its highest byte first.
  for (int i = 0; i < 4; ++i) png[chunkStart + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
}

TEST(PngCodec, RefusesDamagedAndOversizedFiles) {
  const std::string good = FromHex(kDecodeCases[0].hex);
  // Offsets of the chunks' length fields: IHDR follows the 8-byte signature and takes 25 bytes, so
  // IDAT starts at 33. A chunk's data begins 8 bytes after its offset.
  constexpr std::size_t kIhdr = 8, kIdat = 8 + 25;
  struct Damage {
    const char* what;
    std::function<void(std::string&)> apply;
  };
  // Changes without FixCrc must fail on structure or checksum; those with it must fail further in.
  // 0x22 is the length of the IDAT data, whose last byte belongs to the Adler checksum. In IHDR,
  // bytes 0 to 7 are width and height, 8 the bit depth and 12 the interlace flag. The huge size
  // would need 40 billion bytes as RGBA. Marked as interlaced, the 3 x 3 RGB picture needs 27
  // bytes plus 6 filter bytes, but the data holds only 27 + 3.
  const Damage damages[] = {
      {"empty", [](std::string& s) { s.clear(); }},
      {"not a PNG", [](std::string& s) { s[1] = 'Q'; }},
      {"truncated", [](std::string& s) { s.resize(s.size() - 20); }},
      {"IDAT byte changed", [](std::string& s) { s[kIdat + 12] ^= 0x40; }},
      {"deflate data changed, CRC fixed", [](std::string& s) { s[kIdat + 14] ^= 0x40; FixCrc(s, kIdat); }},
      {"Adler checksum changed, CRC fixed", [](std::string& s) { s[kIdat + 8 + 0x22 - 1] ^= 1; FixCrc(s, kIdat); }},
      {"100000 × 100000 pixels", [](std::string& s) { s.replace(kIhdr + 8, 8, FromHex("000186a0000186a0")); FixCrc(s, kIhdr); }},
      {"marked interlaced, data not", [](std::string& s) { s[kIhdr + 8 + 12] = 1; FixCrc(s, kIhdr); }},
      {"bit depth 3", [](std::string& s) { s[kIhdr + 8 + 8] = 3; FixCrc(s, kIhdr); }},
      {"no IEND", [](std::string& s) { s.resize(s.size() - 12); }},
  };
  // Shows that the undamaged file decodes, so each refusal below is due to the damage.
  ASSERT_TRUE(DecodePng(good));
  for (const auto& d : damages) {
    // Every round starts from a new copy, so damages do not add up.
    std::string bad = good;
    d.apply(bad);
    EXPECT_FALSE(DecodePng(bad)) << d.what;
  }
}

}  // namespace
}  // namespace tx::testing
