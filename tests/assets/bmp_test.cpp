// The bitmap files: the layout SDL and other readers expect, and reading back what was written.

#include "assets/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using assets::Bytes;

// Assembles the value byte by byte, lowest first, so the result does not depend on the byte order
// of the machine running the test.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint32_t U16(const Bytes& b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8;
}

// Red follows x, green follows y and blue their product, so swapped channels or reversed rows show
// up in the comparison.
platform::Image Pattern(int w, int h) {
  platform::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Set(x, y, platform::Rgb(x * 40 + 1, y * 70 + 2, x * y + 3));
  return image;
}

TEST(Bmp, TwentyFourBitFilesAreBottomUpWithRowsPaddedToFourBytes) {
  struct Row {
    int width, height, row_bytes;
  };
  // row_bytes is 3 × width rounded up to a multiple of 4: width 5 needs 15 bytes and takes 16. The
  // widths cover every padding length from 0 to 3.
  for (const Row& r : {Row{1, 1, 4}, Row{2, 3, 8}, Row{3, 2, 12}, Row{4, 1, 12}, Row{5, 2, 16},
                       Row{265, 2, 796}}) {
    SCOPED_TRACE(std::to_string(r.width) + "x" + std::to_string(r.height));
    const platform::Image image = Pattern(r.width, r.height);
    const Bytes b = assets::EncodeBmp(image);
    // 54 is the 14-byte file header plus the 40-byte info header. The size is asserted because the
    // checks below index straight into the bytes.
    ASSERT_EQ(b.size(), 54u + static_cast<std::size_t>(r.row_bytes * r.height));
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), static_cast<std::uint32_t>(r.width));
    // In a bitmap header a positive height means the rows are stored bottom-up, which the pixel
    // checks below confirm.
    EXPECT_EQ(U32(b, 22), static_cast<std::uint32_t>(r.height));
    EXPECT_EQ(U16(b, 26), 1u);
    EXPECT_EQ(U16(b, 28), 24u);
    EXPECT_EQ(U32(b, 30), 0u);  // uncompressed
    // The first stored row is the picture's bottom row, blue first.
    const platform::Pixel bottom_left = image.At(0, r.height - 1);
    EXPECT_EQ(b[54], platform::BlueOf(bottom_left));
    EXPECT_EQ(b[55], platform::GreenOf(bottom_left));
    EXPECT_EQ(b[56], platform::RedOf(bottom_left));
    for (int y = 0; y < r.height; ++y)
      for (int i = 3 * r.width; i < r.row_bytes; ++i)
        EXPECT_EQ(b[54 + static_cast<std::size_t>(y * r.row_bytes + i)], 0) << "padding";
    const auto back = assets::DecodeBmp(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bits, 24);
    EXPECT_EQ(back->ToImage(), image);
  }
}

TEST(Bmp, AlphaFilesCarryAVersionFourHeaderWithTheAlphaMask) {
  // Alpha ranges from clear through partial to opaque, so getting the same values back shows that
  // colours are neither multiplied by alpha nor dropped at low alpha.
  std::vector<std::uint32_t> argb = {0x00000000, 0xFF8A8A00, 0x80FFFF00,
                                     0xFF123456, 0x01020304, 0xFEFFFF00};
  const Bytes b = assets::EncodeAlphaBmp(argb, 3, 2);
  // File header, version 4 header, then 3 × 2 pixels of 4 bytes; rows of whole 4-byte pixels need
  // no padding.
  ASSERT_EQ(b.size(), 14u + 108u + 24u);
  EXPECT_EQ(U32(b, 10), 122u);
  EXPECT_EQ(U32(b, 14), 108u);
  EXPECT_EQ(U16(b, 28), 32u);
  EXPECT_EQ(U32(b, 30), 3u);  // bit fields
  // The four masks follow in the order red, green, blue, alpha.
  EXPECT_EQ(U32(b, 54), 0x00FF0000u);
  EXPECT_EQ(U32(b, 58), 0x0000FF00u);
  EXPECT_EQ(U32(b, 62), 0x000000FFu);
  EXPECT_EQ(U32(b, 66), 0xFF000000u);
  // Bottom row first.
  EXPECT_EQ(U32(b, 122), argb[3]);
  const auto back = assets::DecodeBmp(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->bits, 32);
  // The decoder gives the rows top first again, matching the order in which they were passed in.
  EXPECT_EQ(back->pixels, argb);
}

// Each damaged copy differs from a file that decodes in one respect, so a refusal can be put down
// to that one change.
TEST(Bmp, RejectsWhatItDoesNotWrite) {
  const Bytes good = assets::EncodeBmp(Pattern(3, 3));
  struct Row {
    const char* name;
    Bytes bytes;
  };
  Bytes wrong_magic = good, truncated = good, compressed = good, sixteen_bits = good, empty;
  wrong_magic[0] = 'X';
  // The size field in the header still gives the full length, one byte more than is there.
  truncated.resize(good.size() - 1);
  // Offset 30 is the low byte of the compression field, 0 in the good file.
  compressed[30] = 1;
  // Offset 28 is the low byte of the bits per pixel, 24 in the good file.
  sixteen_bits[28] = 16;
  for (const Row& r :
       {Row{"wrong magic", wrong_magic}, Row{"truncated", truncated}, Row{"compressed", compressed},
        Row{"16 bits", sixteen_bits}, Row{"empty", empty}}) {
    EXPECT_FALSE(assets::DecodeBmp(r.bytes)) << r.name;
  }
}

}  // namespace
