// The menu picture, the title logo and the window icon.

#include <gtest/gtest.h>

#include <cmath>

#include "assets/art.h"
#include "shell/window.h"
#include "tests/assets/asset_files.h"

namespace {

using asset_tests::Describe;
using asset_tests::IsArtYellow;
using platform::Image;
using platform::Pixel;

// One word's place in the menu picture. Both rows belong to the band, so {"Start", 8, 49} is 42
// rows tall.
struct Band {
  const char* word;
  int top, bottom;
};
// Here every pixel that is not background counts as art. The logo test can't use this helper,
// because its shadow would be measured along with the yellow.
double LitContrast(const Image& picture) {
  return asset_tests::LightFromUpperLeft(
      picture.Width(), picture.Height(),
      [&](int x, int y) { return picture.At(x, y) != shell::kBackground; },
      [&](int x, int y) { return platform::RedOf(picture.At(x, y)); });
}

// The searches below rely on the bands lying more than 20 rows apart: rows 50 to 75 and 121 to 151
// are free.
constexpr Band kMenuBands[] = {{"Start", 8, 49}, {"Trial", 76, 120}, {"End", 152, 193}};

TEST(MenuPicture, WordsFillExactlyTheirBandsFromTheLeftOffset) {
  const Image menu = asset_tests::LoadPicture(shell::kMenuFile);
  ASSERT_EQ(menu.Width(), 125);
  ASSERT_EQ(menu.Height(), 201);
  for (const Band& b : kMenuBands) {
    SCOPED_TRACE(b.word);
    // A top of -1 means that no ink has been found yet, and left starts at the width so that the
    // first ink pixel lowers it. A blank band keeps both values and fails the checks.
    int top = -1, bottom = -1, left = menu.Width();
    // Looking ten rows past each side notices ink that spills out of the band without reaching the
    // next word: "Start" is searched to row 59 and "Trial" from row 66. The clamps matter for
    // "Start", where 8 - 10 is negative, and for "End", where 193 + 10 passes row 200.
    for (int y = std::max(0, b.top - 10); y <= std::min(menu.Height() - 1, b.bottom + 10); ++y) {
      for (int x = 0; x < menu.Width(); ++x) {
        if (menu.At(x, y) == shell::kBackground) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x);
      }
    }
    EXPECT_EQ(top, b.top);
    EXPECT_EQ(bottom, b.bottom);
    EXPECT_GE(left, 13);
    EXPECT_LE(left, 17);
  }
}

TEST(MenuPicture, IsBackgroundOutsideTheBandsAndYellowInside) {
  const Image menu = asset_tests::LoadPicture(shell::kMenuFile);
  int yellow = 0;
  for (int y = 0; y < menu.Height(); ++y) {
    bool in_band = false;
    for (const Band& b : kMenuBands) in_band = in_band || (y >= b.top && y <= b.bottom);
    for (int x = 0; x < menu.Width(); ++x) {
      const Pixel p = menu.At(x, y);
      if (!in_band || x < 13 || x == menu.Width() - 1) {
        ASSERT_EQ(p, shell::kBackground) << "outside the words at " << x << "," << y;
      } else if (p != shell::kBackground) {
        ASSERT_TRUE(IsArtYellow(p)) << Describe(p) << " at " << x << "," << y;
        ++yellow;
      }
    }
  }
  EXPECT_GT(yellow, 1000);
  EXPECT_GT(LitContrast(menu), 30);
}

TEST(TitleLogo, IsYellowArtWithItsShadowOnTheBackgroundWithAPlainBorder) {
  const Image logo = asset_tests::LoadPicture(shell::kTitleFile);
  ASSERT_EQ(logo.Width(), 688);
  ASSERT_EQ(logo.Height(), 168);
  int art = 0, shadow = 0, left = logo.Width(), right = -1;
  for (int y = 0; y < logo.Height(); ++y) {
    for (int x = 0; x < logo.Width(); ++x) {
      const Pixel p = logo.At(x, y);
      // The border is tested before the colours, so shadow pixels in the outer four rows or
      // columns fail too.
      const bool border = x < 4 || y < 4 || x >= logo.Width() - 4 || y >= logo.Height() - 4;
      if (border) {
        ASSERT_EQ(p, shell::kBackground) << "border at " << x << "," << y;
      } else if (p == assets::kTitleShadow) {
        ++shadow;
      } else if (p != shell::kBackground) {
        ASSERT_TRUE(IsArtYellow(p)) << Describe(p) << " at " << x << "," << y;
        // Only yellow pixels widen the extent. The centring check below adds the shadow's offset
        // to the right edge before halving.
        ++art, left = std::min(left, x), right = std::max(right, x);
      }
    }
  }
  EXPECT_GT(art, 10000);
  EXPECT_GT(shadow, 500);
  // The name and its shadow stand in the middle.
  EXPECT_NEAR((left + right + assets::kTitleShadowOffset) / 2.0, logo.Width() / 2.0, 4.0);
  const double contrast = asset_tests::LightFromUpperLeft(
      logo.Width(), logo.Height(), [&](int x, int y) { return IsArtYellow(logo.At(x, y)); },
      [&](int x, int y) { return platform::RedOf(logo.At(x, y)); });
  EXPECT_GT(contrast, 30);
}

TEST(WindowIcon, IsAYellowDiscTransparentOutside) {
  const assets::DecodedBmp icon = asset_tests::LoadFile(shell::kIconFile);
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  ASSERT_EQ(icon.bits, 32);
  // Pixels lie row by row with alpha in the top byte. The fixed 32 in the index depends on the
  // width asserted above.
  auto pixel = [&](int x, int y) { return icon.pixels[static_cast<std::size_t>(y * 32 + x)]; };
  EXPECT_GT(asset_tests::LightFromUpperLeft(
                32, 32, [&](int x, int y) { return (pixel(x, y) >> 24) > 0; },
                [&](int x, int y) { return platform::RedOf(pixel(x, y)); }),
            30);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t p = pixel(x, y);
      const std::uint32_t alpha = p >> 24;
      // The nearest and farthest points of the pixel's square from the disc's centre.
      const double nx = std::max({16.0 - (x + 1), 0.0, x - 16.0});
      const double ny = std::max({16.0 - (y + 1), 0.0, y - 16.0});
      const double fx = std::max(std::abs(x - 16.0), std::abs(x + 1 - 16.0));
      const double fy = std::max(std::abs(y - 16.0), std::abs(y + 1 - 16.0));
      // If even the nearest point is 16 or more from the centre, the disc doesn't touch the pixel.
      // For pixel (0, 0) both distances are 15, giving about 21.2, so it must be transparent.
      if (std::hypot(nx, ny) >= 16.0) {
        EXPECT_EQ(alpha, 0u) << "outside at " << x << "," << y;
      }
      // If the farthest corner is within 16, the disc covers the whole pixel. Rim pixels meet
      // neither condition and may have any alpha: (0, 15) has a nearest distance of 15 and a
      // farthest of about 16.03.
      if (std::hypot(fx, fy) <= 16.0) {
        EXPECT_EQ(alpha, 255u) << "inside at " << x << "," << y;
      }
      if (alpha == 0) continue;
      EXPECT_TRUE(IsArtYellow(p & 0xFFFFFF)) << Describe(p & 0xFFFFFF) << " at " << x << "," << y;
    }
  }
}

}  // namespace
