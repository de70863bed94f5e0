// The tile sheet: the ball and its mask, then one cell for each kind of tile.

#include <algorithm>
#include <array>

#include "assets/art.h"
#include "assets/ink.h"
#include "assets/tile_cells.h"
#include "shell/window.h"

namespace assets {
namespace {

using platform::Image;
using platform::Pixel;
using platform::Rgb;

// Paints a one-row image of 16-pixel cells in memory. TileSheet fills the whole row with the
// window background, then passes the image to the Draw helpers, which turn a cell number into an x
// offset through Left. Within a cell later drawing covers earlier, so fills and bevels must come
// before the frame or glyph that sits on them. Different cells share no pixels, so their order is
// free.
constexpr int kCell = course::kTile;

// White pixels in each row of the ball's mask, centred in the cell.
constexpr std::array<int, kCell> kBallRows = {6,  8,  12, 12, 14, 16, 16, 16,
                                              16, 16, 16, 14, 12, 12, 8,  6};

// Callers fill these six by position and all have one type, so two swapped colours still compile.
struct Bevel {
  Pixel lightest, lighter, face, darker, darkest_bottom, darkest_right;
};

// Figures and letters on the blocks, 6×8, drawn at (5, 4) of their cell.
using Glyph8 = std::array<const char*, 8>;
constexpr Glyph8 kLetterB = {"#####.", "##..##", "##..##", "#####.",
                             "##..##", "##..##", "##..##", "#####."};
constexpr Glyph8 kLetterS = {".####.", "##..##", "##....", ".####.",
                             "....##", "....##", "##..##", ".####."};
constexpr Glyph8 kFigure1 = {"..##..", ".###..", "####..", "..##..",
                             "..##..", "..##..", "..##..", "######"};
constexpr Glyph8 kFigure2 = {".####.", "##..##", "....##", "...##.",
                             "..##..", ".##...", "##....", "######"};

int Left(int cell) { return cell * kCell; }

// Only '#' pixels are set, so the face or background shows through the dots. Each string needs at
// least 6 characters, as x runs to 5 unchecked. The glyph covers x 5 to 10 and y 4 to 11 of its
// cell.
void DrawGlyph(Image& sheet, int cell, const Glyph8& glyph, Pixel colour) {
  for (std::size_t y = 0; y < glyph.size(); ++y)
    for (std::size_t x = 0; x < 6; ++x)
      if (glyph[y][x] == '#')
        sheet.Set(Left(cell) + 5 + static_cast<int>(x), 4 + static_cast<int>(y), colour);
}

void DrawBevelled(Image& sheet, int cell, const Bevel& b) {
  const int x0 = Left(cell);
  sheet.FillRect(x0, 0, kCell, kCell, b.face);
  // Light edges first, then the dark ones take the two corners they share with them.
  sheet.FillRect(x0, 0, kCell - 1, 1, b.lightest);
  sheet.FillRect(x0, 0, 1, kCell - 1, b.lightest);
  sheet.FillRect(x0 + 1, 1, kCell - 3, 1, b.lighter);
  sheet.FillRect(x0 + 1, 1, 1, kCell - 3, b.lighter);
  sheet.FillRect(x0 + 1, kCell - 2, kCell - 2, 1, b.darker);
  sheet.FillRect(x0 + kCell - 2, 1, 1, kCell - 2, b.darker);
  // Covers rows 0 to 14, the top right corner included. The full-width bottom row drawn next takes
  // both bottom corners, so (15, 15) gets darkest_bottom.
  sheet.FillRect(x0 + kCell - 1, 0, 1, kCell - 1, b.darkest_right);
  sheet.FillRect(x0, kCell - 1, kCell, 1, b.darkest_bottom);
}

bool OnRing(int x, int y) { return x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1; }

// The frame of a switch block: solid, or every other pixel of it for the open kind.
void DrawFrame(Image& sheet, int cell, Pixel colour, bool dotted) {
  // The dotted kind keeps pixels with an even coordinate sum: (0, 0) and (15, 15) are set, (15, 0)
  // and (0, 15) are not. Pixels inside the ring stay as they were.
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      if (OnRing(x, y) && (!dotted || (x + y) % 2 == 0)) sheet.Set(Left(cell) + x, y, colour);
}

void DrawBall(Image& sheet) {
  for (int y = 0; y < kCell; ++y) {
    const int width = kBallRows[static_cast<std::size_t>(y)];
    const int first = (kCell - width) / 2;
    for (int x = 0; x < kCell; ++x) {
      const bool inside = x >= first && x < first + width;
      sheet.Set(Left(kBallMaskCell) + x, y, inside ? platform::kWhite : platform::kBlack);
      sheet.Set(Left(kBallImageCell) + x, y, platform::kWhite);
      if (!inside) continue;
      // Adding 0.5 samples pixel centres, so columns 0 to 15 map to -0.9375 to 0.9375 around the
      // cell's middle.
      sheet.Set(Left(kBallImageCell) + x, y,
                Yellow(DiscShade((x + 0.5 - 8) / 8, (y + 0.5 - 8) / 8)));
    }
  }
}

void DrawSinking(Image& sheet) {
  constexpr Pixel kDarkRed = Rgb(128, 0, 0), kRed = Rgb(255, 0, 0);
  // The arrow: a shaft, then a head narrowing to two pixels at the tip.
  auto in_arrow = [](int x, int y) {
    if (y >= 3 && y <= 7) return x >= 6 && x <= 9;
    // Row 8 spans x 3 to 12 and row 12 only 7 to 8, one pixel less per side each row.
    if (y >= 8 && y <= 12) return x >= y - 5 && x <= 20 - y;
    return false;
  };
  DrawFrame(sheet, kSinkingCell, kDarkRed, false);
  for (int y = 1; y < kCell - 1; ++y) {
    for (int x = 1; x < kCell - 1; ++x) {
      // Becomes true when any of the 3×3 pixels around this one is in the arrow, which gives a
      // one-pixel red outline, diagonals included. Arrow pixels satisfy it too, so in_arrow has to
      // be tested first.
      bool edge = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) edge = edge || in_arrow(x + dx, y + dy);
      if (in_arrow(x, y))
        sheet.Set(Left(kSinkingCell) + x, y, kDarkRed);
      else if (edge)
        sheet.Set(Left(kSinkingCell) + x, y, kRed);
    }
  }
}

void DrawGoal(Image& sheet) {
  for (int ring = 0; ring < 8; ++ring) {
    // The integer division is exact, 18 per ring: 68, 86 and so on to 194 at ring 7, a 2×2 square.
    // Each ring is a filled square, so they must run from the outside in.
    const int level = 68 + ring * (194 - 68) / 7;
    sheet.FillRect(Left(kGoalCell) + ring, ring, kCell - 2 * ring, kCell - 2 * ring,
                   Rgb(level, level, level));
  }
}

}  // namespace

Image TileSheet() {
  Image sheet(kTileCells * kCell, kCell, shell::kBackground);
  DrawBall(sheet);
  DrawBevelled(sheet, kBlockCell,
               {Rgb(206, 0, 0), Rgb(162, 0, 0), Rgb(128, 0, 0), Rgb(100, 0, 0), Rgb(40, 0, 0),
                Rgb(40, 0, 0)});
  DrawBevelled(sheet, kSpringCell,
               {Rgb(83, 83, 255), Rgb(21, 21, 255), Rgb(0, 0, 255), Rgb(0, 0, 219), Rgb(0, 0, 128),
                Rgb(0, 0, 128)});
  DrawBevelled(sheet, kSoftCell,
               {Rgb(0, 210, 0), Rgb(0, 170, 0), Rgb(0, 128, 0), Rgb(0, 100, 0), Rgb(0, 72, 0),
                Rgb(0, 72, 0)});
  DrawBevelled(sheet, kBreakableCell,
               {Rgb(255, 179, 179), Rgb(255, 119, 119), Rgb(255, 60, 60), Rgb(206, 0, 0),
                Rgb(162, 0, 0), Rgb(162, 0, 0)});
  DrawGlyph(sheet, kBreakableCell, kLetterB, Rgb(128, 0, 0));
  DrawGoal(sheet);
  DrawSinking(sheet);
  sheet.FillRect(Left(kSwitch1SolidCell), 0, kCell, kCell, Rgb(176, 176, 255));
  DrawFrame(sheet, kSwitch1SolidCell, Rgb(0, 0, 128), false);
  DrawGlyph(sheet, kSwitch1SolidCell, kFigure1, Rgb(15, 15, 255));
  // The open cell gets no fill first, so the sheet's background shows between the dots and around
  // the figure.
  DrawFrame(sheet, kSwitch1OpenCell, Rgb(0, 0, 128), true);
  DrawGlyph(sheet, kSwitch1OpenCell, kFigure1, Rgb(15, 15, 255));
  sheet.FillRect(Left(kSwitch2SolidCell), 0, kCell, kCell, Rgb(164, 255, 164));
  DrawFrame(sheet, kSwitch2SolidCell, Rgb(0, 64, 0), false);
  DrawGlyph(sheet, kSwitch2SolidCell, kFigure2, Rgb(0, 128, 0));
  DrawFrame(sheet, kSwitch2OpenCell, Rgb(0, 64, 0), true);
  DrawGlyph(sheet, kSwitch2OpenCell, kFigure2, Rgb(0, 128, 0));
  // The grey switch has only one darkest shade, on its bottom row.
  DrawBevelled(sheet, kSwitchCell,
               {Rgb(234, 234, 234), Rgb(212, 212, 212), Rgb(192, 192, 192), Rgb(154, 154, 154),
                Rgb(128, 128, 128), Rgb(154, 154, 154)});
  DrawGlyph(sheet, kSwitchCell, kLetterS, platform::kBlack);
  return sheet;
}

}  // namespace assets
