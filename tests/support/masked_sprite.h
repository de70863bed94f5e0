#pragma once
// What a masked sprite drawn over plain background must look like, worked out pixel by pixel
// from its sheet: the image where the mask is white, the background everywhere else.

#include "platform/image.h"

namespace testing_support {

inline platform::Image SpriteOnBackground(const platform::Image& sheet, int image_x, int image_y,
                                          int mask_x, int mask_y, int w, int h,
                                          platform::Pixel background) {
  platform::Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      out.Set(x, y,
              sheet.At(mask_x + x, mask_y + y) == platform::kWhite
                  ? sheet.At(image_x + x, image_y + y)
                  : background);
  return out;
}

}  // namespace testing_support
