// Every masked sprite: its image and mask agree pixel for pixel, and the art is in the yellows.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "shell/window.h"
#include "tests/assets/asset_files.h"

namespace {

using asset_tests::Describe;
using asset_tests::IsArtYellow;
using platform::Image;
using platform::Pixel;

// Image and mask are two areas of the same sheet with separate corners but one shared size.
struct Sprite {
  std::string name;
  const char* file;
  int image_x, image_y, mask_x, mask_y, width, height;
};

// The order matters: the digit test drops the first three entries to be left with the digits.
// Digit 3 has its image at (120, 0) and its mask 50 rows lower, at (120, 50).
std::vector<Sprite> AllSprites() {
  std::vector<Sprite> sprites = {
      {"ball", shell::kTileSheetFile, 0, 0, 16, 0, 16, 16},
      {"goal banner", shell::kGoalSheetFile, 0, 0, 0, 102, 268, 102},
      {"miss banner", shell::kMissSheetFile, 0, 0, 0, 99, 265, 99},
  };
  for (int d = 0; d <= 9; ++d)
    sprites.push_back(
        {"digit " + std::to_string(d), shell::kDigitSheetFile, 40 * d, 0, 40 * d, 50, 40, 50});
  return sprites;
}

// The starting values lie beyond any sprite, so the first pixel replaces all of them. With no
// pixels found, count stays 0 and right stays -1.
struct Extent {
  int count = 0, left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// Where the mask is white, in the sprite's own coordinates.
Extent MaskExtent(const Image& sheet, const Sprite& s) {
  Extent e;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (sheet.At(s.mask_x + x, s.mask_y + y) != platform::kWhite) continue;
      ++e.count;
      e.left = std::min(e.left, x), e.right = std::max(e.right, x);
      e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
    }
  }
  return e;
}

TEST(SpriteSheets, HaveTheirSizes) {
  struct Row {
    const char* file;
    int width, height;
  };
  for (const Row& r : {Row{shell::kDigitSheetFile, 440, 100}, Row{shell::kGoalSheetFile, 268, 204},
                       Row{shell::kMissSheetFile, 265, 198}}) {
    SCOPED_TRACE(r.file);
    const Image sheet = asset_tests::LoadPicture(r.file);
    EXPECT_EQ(sheet.Width(), r.width);
    EXPECT_EQ(sheet.Height(), r.height);
  }
}

TEST(SpriteSheets, ImageIsWhiteExactlyWhereTheMaskIsBlackAndYellowElsewhere) {
  for (const Sprite& s : AllSprites()) {
    SCOPED_TRACE(s.name);
    const Image sheet = asset_tests::LoadPicture(s.file);
    ASSERT_GE(sheet.Width(), s.image_x + s.width);
    // Both loops stop at five faults, so a sheet that is wrong everywhere gives a short report for
    // each sprite.
    int faults = 0;
    for (int y = 0; y < s.height && faults < 5; ++y) {
      for (int x = 0; x < s.width && faults < 5; ++x) {
        const Pixel mask = sheet.At(s.mask_x + x, s.mask_y + y);
        const Pixel image = sheet.At(s.image_x + x, s.image_y + y);
        // A mask pixel that is neither pure black nor pure white is a fault whatever the image
        // holds, so masks can't have softened edges.
        const bool ok = mask == platform::kBlack   ? image == platform::kWhite
                        : mask == platform::kWhite ? IsArtYellow(image)
                                                   : false;
        if (!ok) {
          ++faults;
          ADD_FAILURE() << "at " << x << "," << y << ": mask " << Describe(mask) << ", image "
                        << Describe(image);
        }
      }
    }
    // An all-black mask over an all-white image passes the loop above without a fault; only this
    // count catches it.
    EXPECT_GT(MaskExtent(sheet, s).count, 0) << "the sprite is empty";
  }
}

TEST(SpriteSheets, ArtIsLitFromTheUpperLeft) {
  for (const Sprite& s : AllSprites()) {
    SCOPED_TRACE(s.name);
    const Image sheet = asset_tests::LoadPicture(s.file);
    // The mask decides which pixels belong to the art, and the image supplies their brightness.
    const double contrast = asset_tests::LightFromUpperLeft(
        s.width, s.height,
        [&](int x, int y) { return sheet.At(s.mask_x + x, s.mask_y + y) == platform::kWhite; },
        [&](int x, int y) { return platform::RedOf(sheet.At(s.image_x + x, s.image_y + y)); });
    EXPECT_GT(contrast, 30);
  }
}

TEST(SpriteSheets, DigitsStayInsideTheirCellsAndDiffer) {
  const Image sheet = asset_tests::LoadPicture(shell::kDigitSheetFile);
  std::vector<Sprite> digits = AllSprites();
  // Removes the ball and the two banners, which AllSprites puts first.
  digits.erase(digits.begin(), digits.begin() + 3);
  for (const Sprite& s : digits) {
    SCOPED_TRACE(s.name);
    const Extent e = MaskExtent(sheet, s);
    // Drawn into adjoining places, a digit touching its cell's edge would look cut off.
    EXPECT_GE(e.left, 2);
    // Together with the left limit this keeps two columns free on each side: in a cell 40 wide,
    // ink may use columns 2 to 37.
    EXPECT_LE(e.right, s.width - 3);
    EXPECT_GE(e.top, 2);
    EXPECT_LE(e.bottom, s.height - 3);
    // Legible at the size of the title menu's places.
    EXPECT_GE(e.bottom - e.top + 1, 36);
  }
  // Starting b after a compares each of the 45 pairs once. More than 60 of a cell's 2000 mask
  // pixels must differ.
  for (std::size_t a = 0; a < digits.size(); ++a) {
    for (std::size_t b = a + 1; b < digits.size(); ++b) {
      int differing = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x)
          differing +=
              sheet.At(digits[a].mask_x + x, 50 + y) != sheet.At(digits[b].mask_x + x, 50 + y);
      EXPECT_GT(differing, 60) << digits[a].name << " looks like " << digits[b].name;
    }
  }
}

TEST(SpriteSheets, BlankDigitCellIsBackgroundOverBlack) {
  // The eleventh cell, columns 400 to 439, departs from the rule for sprites: under its black mask
  // the image is the background colour, not white. AllSprites stops at digit 9 and doesn't hold
  // it.
  const Image sheet = asset_tests::LoadPicture(shell::kDigitSheetFile);
  for (int y = 0; y < 50; ++y) {
    for (int x = 400; x < 440; ++x) {
      ASSERT_EQ(sheet.At(x, y), shell::kBackground) << "image " << x << "," << y;
      ASSERT_EQ(sheet.At(x, y + 50), platform::kBlack) << "mask " << x << "," << y;
    }
  }
}

TEST(SpriteSheets, BannerWordsSpanTheFullWidth) {
  for (const Sprite& s : AllSprites()) {
    // As a string_view the name is compared by its text; comparing plain character pointers would
    // compare addresses.
    const std::string_view file = s.file;
    if (file != shell::kGoalSheetFile && file != shell::kMissSheetFile) continue;
    SCOPED_TRACE(s.name);
    const Extent e = MaskExtent(asset_tests::LoadPicture(s.file), s);
    EXPECT_LE(e.left, 5);
    EXPECT_GE(e.right, s.width - 6);
    // Integer division rounds the limit down: 102 rows require 81, and 99 rows require 79.
    EXPECT_GE(e.bottom - e.top + 1, s.height * 4 / 5);
  }
}

}  // namespace
