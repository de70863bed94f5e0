#pragma once
// PNG files of 8-bit RGBA pictures, for the desktop's icon (the window itself reads bitmaps).

#include <cstdint>
#include <vector>

#include "assets/bmp.h"

namespace assets {

// 0xAARRGGBB pixels, top row first. The image data is stored uncompressed (deflate's stored
// blocks): an icon is small, and this keeps the encoder a page long.
Bytes EncodePng(const std::vector<std::uint32_t>& argb, int width, int height);

}  // namespace assets
