// The sprite sheets, the menu picture, the title logo and the window icon.

#include "assets/art.h"
#include "assets/lettering.h"
#include "shell/window.h"

namespace assets {
namespace {

using platform::Image;

constexpr int kDigitWidth = 40, kDigitHeight = 50;

// Centred in a w×h box whose top-left corner is at (x, y).
int CentredX(const Ink& ink, int x, int w) { return x + (w - ink.Width()) / 2; }
// The division drops a half, so an odd leftover pixel goes below the ink when it fits the box.
int CentredY(const Ink& ink, int y, int h) { return y + (h - ink.Height()) / 2; }

// Stacks two halves of equal size, the image on white above and its mask on black below. The
// mask's box starts image_height lower and is centred the same way, so both copies line up
// exactly.
Image Banner(std::string_view word, int width, int image_height) {
  Image sheet(width, 2 * image_height, platform::kWhite);
  sheet.FillRect(0, image_height, width, image_height, platform::kBlack);
  const Pen pen{7.0, 5.8, 2.4};
  // Taking 6 off leaves three pixels above and below, as Lettering returns ink of exactly the
  // height asked: 96 rows in a 102-row half start at row 3.
  const Ink ink = Lettering(word, image_height - 6, width - 6, pen, Fit::kFullWidth);
  PutSprite(sheet, ink, CentredX(ink, 0, width), CentredY(ink, 0, image_height),
            CentredY(ink, image_height, image_height));
  return sheet;
}

}  // namespace

Image DigitSheet() {
  Image sheet(11 * kDigitWidth, 2 * kDigitHeight, platform::kWhite);
  sheet.FillRect(0, kDigitHeight, sheet.Width(), kDigitHeight, platform::kBlack);
  const Pen pen{4.4, 3.6, 0};
  for (int d = 0; d <= 9; ++d) {
    // Ink 40 tall and at most 30 wide leaves at least five pixels free on every side of the 40×50
    // cell.
    const Ink ink =
        Lettering(std::string(1, static_cast<char>('0' + d)), 40, 30, pen, Fit::kNatural);
    const int x = CentredX(ink, d * kDigitWidth, kDigitWidth);
    PutSprite(sheet, ink, x, CentredY(ink, 0, kDigitHeight),
              CentredY(ink, kDigitHeight, kDigitHeight));
  }
  // The blank cell erases a digit place when copied opaque.
  sheet.FillRect(10 * kDigitWidth, 0, kDigitWidth, kDigitHeight, shell::kBackground);
  return sheet;
}

Image GoalSheet() { return Banner("Goal!", 268, 102); }
Image MissSheet() { return Banner("Miss!", 265, 99); }

Image MenuPicture() {
  struct Entry {
    const char* word;
    int top, bottom;
  };
  constexpr Entry kEntries[] = {{"Start", 8, 49}, {"Trial", 76, 120}, {"End", 152, 193}};
  constexpr int kLeft = 15;
  Image picture(125, 201, shell::kBackground);
  const Pen pen{4.0, 3.3, 1.8};
  for (const Entry& e : kEntries) {
    // Top and bottom are both inclusive, hence the + 1: "Start" from 8 to 49 is 42 rows. The ink
    // comes back cropped, so its first row lands exactly on e.top, and the width leaves at least
    // three pixels free at the right edge.
    const Ink ink =
        Lettering(e.word, e.bottom - e.top + 1, picture.Width() - kLeft - 3, pen, Fit::kNatural);
    PutOpaque(picture, ink, kLeft, e.top);
  }
  return picture;
}

Image TitleLogo() {
  Image picture(688, 168, shell::kBackground);
  const Pen pen{11.0, 9.0, 3.2};
  const Ink ink = Lettering("Rondelix", 140, 640, pen, Fit::kNatural);
  // Moving back by half the shadow offset centres the letters and shadow as one shape. Vertically,
  // (168 - 140) / 2 - 3 = 11, so the letters fill rows 11 to 150 and the shadow ends at 156, with
  // 11 rows free at both top and bottom.
  const int x = CentredX(ink, 0, picture.Width()) - kTitleShadowOffset / 2;
  const int y = CentredY(ink, 0, picture.Height()) - kTitleShadowOffset / 2;
  // The shadow goes first, since the letters are drawn opaque and must cover it.
  PutOpaque(picture, ink, x + kTitleShadowOffset, y + kTitleShadowOffset, kTitleShadow);
  PutOpaque(picture, ink, x, y);
  return picture;
}

std::vector<std::uint32_t> WindowIcon() {
  constexpr int kSize = 32, kSamples = 4;
  constexpr double kRadius = kSize / 2.0;
  std::vector<std::uint32_t> icon(kSize * kSize, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The edge is smoothed by how much of the pixel the disc covers.
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middles of a 4×4 grid inside the pixel, measured from the disc's
          // centre: the first one of column 0 is at 0.125 - 16 = -15.875.
          const double px = x + (sx + 0.5) / kSamples - kRadius;
          const double py = y + (sy + 0.5) / kSamples - kRadius;
          inside += px * px + py * py <= kRadius * kRadius;
        }
      }
      if (inside == 0) continue;
      // The shade is taken once, at the pixel's centre. On the edge that centre may lie outside
      // the disc, where DiscShade gives the rim's shade.
      const int level = DiscShade((x + 0.5 - kRadius) / kRadius, (y + 0.5 - kRadius) / kRadius);
      // With 8 of 16 samples inside, the alpha is 8 * 255 / 16 = 127; all 16 give 255. The colour
      // itself is not scaled by it.
      const auto alpha = static_cast<std::uint32_t>(inside * 255 / (kSamples * kSamples));
      icon[static_cast<std::size_t>(y * kSize + x)] = (alpha << 24) | Yellow(level);
    }
  }
  return icon;
}

std::vector<Picture> AllPictures() {
  return {{shell::kTileSheetFile, TileSheet()}, {shell::kDigitSheetFile, DigitSheet()},
          {shell::kMissSheetFile, MissSheet()}, {shell::kGoalSheetFile, GoalSheet()},
          {shell::kMenuFile, MenuPicture()},    {shell::kTitleFile, TitleLogo()}};
}

// The sizes are written out again here to avoid drawing anything, so a change to a picture's size
// or to the list in AllPictures must be repeated in this table.
std::vector<Picture> StandIns() {
  struct Size {
    const char* file;
    int width, height;
  };
  constexpr Size kSizes[] = {{shell::kTileSheetFile, 224, 16},  {shell::kDigitSheetFile, 440, 100},
                             {shell::kMissSheetFile, 265, 198}, {shell::kGoalSheetFile, 268, 204},
                             {shell::kMenuFile, 125, 201},      {shell::kTitleFile, 688, 168}};
  std::vector<Picture> pictures;
  for (const Size& s : kSizes) pictures.push_back({s.file, Image(s.width, s.height)});
  return pictures;
}

}  // namespace assets
