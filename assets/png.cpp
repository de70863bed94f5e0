/*
 * Builds a PNG in memory from 0xAARRGGBB pixels: the signature, then the header, data and end
 * chunks in the order the format requires. The rows are gathered into one raw buffer, which Zlib
 * wraps and Chunk then frames. Two checksums apply at different levels: Adler-32 covers the raw
 * rows inside the zlib stream, CRC-32 each finished chunk.
 */
#include "assets/png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assets {

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  // Built once, on the first call; each entry is the effect of one byte value after eight bit
  // steps, so the loop below needs one lookup a byte.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    // Reducing at every step keeps both sums under 65521, so b fits the upper 16 bits of the
    // result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutBig32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& png, std::string_view type, const Bytes& data) {
  PutBig32(png, static_cast<std::uint32_t>(data.size()));
  // Marks the chunk's type, because the CRC covers type and data but not the length before them.
  const std::size_t start = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each).
Bytes Zlib(const Bytes& raw) {
  Bytes z{0x78, 0x01};
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets the final block a stream must have. A
  // 32×32 icon makes 32 * (1 + 128) = 4128 bytes, which fit in one block.
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(n);
    // A stored block carries its length twice, the second time with the bits inverted, both low
    // byte first.
    const auto nlen = static_cast<std::uint16_t>(~len);
    z.insert(z.end(), {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                       static_cast<std::uint8_t>(nlen), static_cast<std::uint8_t>(nlen >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  PutBig32(z, Adler32(raw));
  return z;
}

}  // namespace

Bytes EncodePng(const std::vector<std::uint32_t>& argb, int width, int height) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlace
  Chunk(png, "IHDR", header);
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y * width + x)];
      // PNG wants red, green, blue, alpha, so the alpha moves from the top byte to the end.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  Chunk(png, "IDAT", Zlib(raw));
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace assets
