/*
 * Reads the built pictures back for the asset tests and compares or measures them. LoadPicture
 * goes through LoadFile, which records a test failure and returns an empty result without ending
 * the test, so its callers run on. SameImage reports the first differing pixel in row order, with
 * both colours worded by Describe.
 */
#include "tests/assets/asset_files.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace asset_tests {

assets::DecodedBmp LoadFile(const std::string& name) {
  const std::string path = std::string(RONDELIX_ASSET_DIR) + "/" + name;
  const auto bytes = assets::ReadBytes(path);
  if (!bytes) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  auto decoded = assets::DecodeBmp(*bytes);
  if (!decoded) {
    ADD_FAILURE() << path << " is not a bitmap the game writes";
    return {};
  }
  return *decoded;
}

platform::Image LoadPicture(const std::string& name) { return LoadFile(name).ToImage(); }

// RGB(138, 138, 0) passes, RGB(137, 137, 0) does not.
bool IsArtYellow(platform::Pixel p) {
  const int r = platform::RedOf(p);
  return r == platform::GreenOf(p) && platform::BlueOf(p) == 0 && r >= 138 && r <= 255;
}

std::string Describe(platform::Pixel p) {
  char text[32];
  std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", platform::RedOf(p), platform::GreenOf(p),
                platform::BlueOf(p));
  return text;
}

::testing::AssertionResult SameImage(const platform::Image& a, const platform::Image& b) {
  // Sizes come first, so that the loops below stay inside both pictures.
  if (a.Width() != b.Width() || a.Height() != b.Height())
    return ::testing::AssertionFailure()
           << a.Width() << "x" << a.Height() << " against " << b.Width() << "x" << b.Height();
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y))
        return ::testing::AssertionFailure()
               << "first differs at " << x << "," << y << ": " << Describe(a.At(x, y))
               << " against " << Describe(b.At(x, y));
  return ::testing::AssertionSuccess();
}

double LightFromUpperLeft(int w, int h, const std::function<bool(int, int)>& covered,
                          const std::function<int(int, int)>& level) {
  // Outside the area counts as uncovered, so art touching the border has edges there.
  auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && covered(x, y); };
  double lit = 0, shaded = 0;
  int lit_count = 0, shaded_count = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!on(x, y)) continue;
      // In a covered 2×2 square, (0,0) is lit and (1,1) shaded; the other two are open both ways
      // and count for neither.
      const bool open_above = !on(x - 1, y - 1), open_below = !on(x + 1, y + 1);
      if (open_above && !open_below) lit += level(x, y), ++lit_count;
      if (open_below && !open_above) shaded += level(x, y), ++shaded_count;
    }
  }
  // Without both kinds of edge there is no contrast to measure, and a mean would divide by zero.
  if (lit_count == 0 || shaded_count == 0) return 0;
  return lit / lit_count - shaded / shaded_count;
}

}  // namespace asset_tests
