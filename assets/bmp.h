#pragma once
// Windows bitmap files: uncompressed 24-bit pictures and 32-bit pictures with an alpha
// channel, both bottom-up with rows padded to four bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/image.h"

namespace assets {

using Bytes = std::vector<std::uint8_t>;

Bytes EncodeBmp(const platform::Image& image);
// 0xAARRGGBB pixels, written with a version-4 header whose bit fields name the alpha channel.
Bytes EncodeAlphaBmp(const std::vector<std::uint32_t>& argb, int width, int height);

struct DecodedBmp {
  int width = 0, height = 0;
  int bits = 0;                       // 24 or 32
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first; alpha 0xFF for 24 bits
  platform::Image ToImage() const;    // drops the alpha
};
// Reads what the encoders write; nothing for anything else.
std::optional<DecodedBmp> DecodeBmp(std::span<const std::uint8_t> bytes);

// Whole-file reading and writing; false or nothing on failure.
bool WriteBytes(const std::string& path, const Bytes& bytes);
std::optional<Bytes> ReadBytes(const std::string& path);

}  // namespace assets
