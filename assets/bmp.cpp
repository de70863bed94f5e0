/*
 * Turns pictures in memory into Windows bitmap bytes and back, and moves whole byte buffers to and
 * from disk. Both encoders begin with Headers and then append the pixel rows from the bottom up;
 * DecodeBmp reads the same fields back at fixed offsets and puts the rows in top-first order.
 * RowBytes serves both directions, giving the encoders their image size and the decoder its
 * stride, so a change to the padding rule must suit both.
 */
#include "assets/bmp.h"

#include <fstream>
#include <iterator>

namespace assets {
namespace {

// The version-4 size includes the 40-byte part, so only 68 more bytes follow what Headers writes.
constexpr std::size_t kFileHeader = 14, kInfoHeader = 40, kV4Header = 108;
constexpr std::uint32_t kRgb = 0, kBitFields = 3;
constexpr std::uint32_t kSrgb = 0x73524742;  // 'sRGB'

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Little-endian, with no bounds check: at + 3 must lie inside b. Each byte is widened before the
// shift, because a plain byte promotes to int, where a shift by 24 could reach the sign bit.
std::uint32_t Get32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint32_t Get16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

// Rounds a row up to a multiple of four bytes: 265 pixels at 24 bits take 795 bytes, stored as
// 796.
std::size_t RowBytes(int width, int bits) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits / 8) + 3) / 4 * 4;
}

// The two headers up to the end of the 40-byte part; a version-4 header goes on from there.
Bytes Headers(int width, int height, int bits, std::size_t info_size, std::uint32_t compression) {
  const std::size_t image_size = RowBytes(width, bits) * static_cast<std::size_t>(height);
  // The pixels follow the headers directly, at byte 54 for the 24-bit form and byte 122 for the
  // alpha form.
  const std::size_t offset = kFileHeader + info_size;
  Bytes b;
  b.push_back('B'), b.push_back('M');
  Put32(b, static_cast<std::uint32_t>(offset + image_size));
  Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(offset));
  Put32(b, static_cast<std::uint32_t>(info_size));
  Put32(b, static_cast<std::uint32_t>(width));
  Put32(b, static_cast<std::uint32_t>(height));  // positive: bottom row first
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(bits));
  Put32(b, compression);
  Put32(b, static_cast<std::uint32_t>(image_size));
  Put32(b, 2835), Put32(b, 2835);  // 72 dots an inch
  Put32(b, 0), Put32(b, 0);
  return b;
}

}  // namespace

Bytes EncodeBmp(const platform::Image& image) {
  Bytes b = Headers(image.Width(), image.Height(), 24, kInfoHeader, kRgb);
  // Between 0 and 3 filler bytes end each row; a width of 265 needs one.
  const std::size_t padding =
      RowBytes(image.Width(), 24) - 3 * static_cast<std::size_t>(image.Width());
  for (int y = image.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.Width(); ++x) {
      const platform::Pixel p = image.At(x, y);
      b.push_back(static_cast<std::uint8_t>(platform::BlueOf(p)));
      b.push_back(static_cast<std::uint8_t>(platform::GreenOf(p)));
      b.push_back(static_cast<std::uint8_t>(platform::RedOf(p)));
    }
    b.insert(b.end(), padding, 0);
  }
  return b;
}

Bytes EncodeAlphaBmp(const std::vector<std::uint32_t>& argb, int width, int height) {
  Bytes b = Headers(width, height, 32, kV4Header, kBitFields);
  // Red, green, blue and alpha masks, in that order, at bytes 54 to 69. They match what Put32
  // makes of a 0xAARRGGBB value, and DecodeBmp accepts no other masks.
  Put32(b, 0x00FF0000), Put32(b, 0x0000FF00), Put32(b, 0x000000FF), Put32(b, 0xFF000000);
  Put32(b, kSrgb);
  // The 20 bytes are the four masks and the colour space just written, which leaves 48 to reach
  // the full 108.
  b.insert(b.end(), kV4Header - kInfoHeader - 20, 0);  // end points and gamma, unused for sRGB
  // Rows need no padding here, since four-byte pixels end on a four-byte boundary at any width.
  // The caller must supply at least width * height pixels.
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) Put32(b, argb[static_cast<std::size_t>(y * width + x)]);
  return b;
}

platform::Image DecodedBmp::ToImage() const {
  platform::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(x, y, pixels[static_cast<std::size_t>(y * width + x)]);
  return image;
}

std::optional<DecodedBmp> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeader + kInfoHeader || bytes[0] != 'B' || bytes[1] != 'M')
    return std::nullopt;
  const std::uint32_t offset = Get32(bytes, 10), info_size = Get32(bytes, 14);
  const auto width = static_cast<std::int32_t>(Get32(bytes, 18));
  const auto height = static_cast<std::int32_t>(Get32(bytes, 22));
  const std::uint32_t bits = Get16(bytes, 28), compression = Get32(bytes, 30);
  // Read as signed, so a bitmap stored top-down, which has a negative height, is turned away. The
  // limit of 32768 a side also keeps y * width + x below 2^30, within int.
  if (width <= 0 || height <= 0 || width > 1 << 15 || height > 1 << 15) return std::nullopt;
  if (!(bits == 24 && compression == kRgb) && !(bits == 32 && compression == kBitFields))
    return std::nullopt;
  if (bits == 32 &&
      (info_size < kV4Header || Get32(bytes, 54) != 0x00FF0000 || Get32(bytes, 58) != 0x0000FF00 ||
       Get32(bytes, 62) != 0x000000FF || Get32(bytes, 66) != 0xFF000000))
    return std::nullopt;
  const std::size_t row = RowBytes(width, static_cast<int>(bits));
  // The offset is compared first so that the subtraction cannot wrap around; adding the sizes up
  // in 32 bits could.
  if (offset > bytes.size() || bytes.size() - offset < row * static_cast<std::size_t>(height))
    return std::nullopt;
  DecodedBmp out{width, height, static_cast<int>(bits), {}};
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // The file's first row is the bottom one, so picture row 0 is read from stored row height - 1.
    const std::size_t start = offset + row * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t p;
      if (bits == 32) {
        p = Get32(bytes, start + 4 * static_cast<std::size_t>(x));
      } else {
        const std::size_t at = start + 3 * static_cast<std::size_t>(x);
        // The file holds blue, green, red; the missing alpha is filled in as opaque.
        p = 0xFF000000u | static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
            static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at];
      }
      out.pixels[static_cast<std::size_t>(y * width + x)] = p;
    }
  }
  return out;
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors still held back by the buffer. A failed open also
  // ends here as false, because the stream is already in a failed state.
  return static_cast<bool>(out.flush());
}

std::optional<Bytes> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, whereas one that cannot be opened gives nothing.
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace assets
