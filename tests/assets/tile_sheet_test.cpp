// The tile sheet as the game loads it: every cell's colours, bevels, frames and marks.

#include <gtest/gtest.h>

#include <map>

#include "shell/window.h"
#include "tests/assets/asset_files.h"

namespace {

using asset_tests::Describe;
using platform::Image;
using platform::Pixel;
using platform::Rgb;

constexpr Pixel kBackground = shell::kBackground;

// Loads the sheet once for the whole suite and shares it through a static member. The tests only
// read it, so their order doesn't matter.
class TileSheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = asset_tests::LoadPicture(shell::kTileSheetFile); }
  // Turns a position inside a cell into one on the sheet: cell 7, x 3 is sheet column 115. An x
  // outside 0 to 15 would land in a neighbouring cell.
  static Pixel At(int cell, int x, int y) { return sheet_.At(16 * cell + x, y); }
  static Image sheet_;
};
// The static member needs this definition outside the class. It holds a default image until
// SetUpTestSuite fills it.
Image TileSheetTest::sheet_;

TEST_F(TileSheetTest, IsFourteenCellsInARow) {
  EXPECT_EQ(sheet_.Width(), 224);
  EXPECT_EQ(sheet_.Height(), 16);
}

TEST_F(TileSheetTest, BallMaskRowsAreCentredRunsOfTheGivenLengths) {
  constexpr int kRows[16] = {6, 8, 12, 12, 14, 16, 16, 16, 16, 16, 16, 14, 12, 12, 8, 6};
  for (int y = 0; y < 16; ++y) {
    SCOPED_TRACE("mask row " + std::to_string(y));
    // All the lengths are even, so each run centres exactly: row 0 has 6 white pixels, starting at
    // (16 - 6) / 2 = 5 and ending at column 10.
    const int first = (16 - kRows[y]) / 2;
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= first && x < first + kRows[y];
      EXPECT_EQ(At(1, x, y), inside ? platform::kWhite : platform::kBlack) << "x " << x;
    }
  }
}

TEST_F(TileSheetTest, BallImageIsWhiteExactlyWhereItsMaskIsBlack) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Pixel image = At(0, x, y);
      if (At(1, x, y) == platform::kBlack)
        EXPECT_EQ(image, platform::kWhite) << x << "," << y;
      else
        EXPECT_TRUE(asset_tests::IsArtYellow(image)) << x << "," << y << " " << Describe(image);
    }
  }
}

TEST_F(TileSheetTest, BallIsLitFromTheUpperLeft) {
  // The strict comparison keeps the first of equally bright pixels. A ball of one flat colour
  // would therefore report column 5 of row 0 and pass both position checks; the comparison of the
  // rim with the upper left is what rejects it.
  int brightest = 0, bx = 0, by = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (At(1, x, y) == platform::kWhite && platform::RedOf(At(0, x, y)) > brightest)
        brightest = platform::RedOf(At(0, x, y)), bx = x, by = y;
  EXPECT_LT(bx, 8);
  EXPECT_LT(by, 8);
  // The lower-right rim is in shadow.
  EXPECT_LT(platform::RedOf(At(0, 12, 12)), platform::RedOf(At(0, 4, 4)));
}

TEST_F(TileSheetTest, EmptyCellIsPlainBackground) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(At(3, x, y), kBackground) << x << "," << y;
}

// Colours of the two bevel rings and the face. The outer ring has separate bottom and right
// colours because the switch uses 128 grey below and 154 grey on the right.
struct BevelRow {
  const char* name;
  int cell;
  Pixel lightest, lighter, face, darker, darkest_bottom, darkest_right;
  Pixel mark;  // the letter on the face; the face colour when there is none
};

// Only the breakable block and the switch have a mark that differs from the face, so only these
// two carry a letter.
const BevelRow kBevels[] = {
    {"plain block", 2, Rgb(206, 0, 0), Rgb(162, 0, 0), Rgb(128, 0, 0), Rgb(100, 0, 0),
     Rgb(40, 0, 0), Rgb(40, 0, 0), Rgb(128, 0, 0)},
    {"springy block", 4, Rgb(83, 83, 255), Rgb(21, 21, 255), Rgb(0, 0, 255), Rgb(0, 0, 219),
     Rgb(0, 0, 128), Rgb(0, 0, 128), Rgb(0, 0, 255)},
    {"soft block", 5, Rgb(0, 210, 0), Rgb(0, 170, 0), Rgb(0, 128, 0), Rgb(0, 100, 0), Rgb(0, 72, 0),
     Rgb(0, 72, 0), Rgb(0, 128, 0)},
    {"breakable block", 6, Rgb(255, 179, 179), Rgb(255, 119, 119), Rgb(255, 60, 60), Rgb(206, 0, 0),
     Rgb(162, 0, 0), Rgb(162, 0, 0), Rgb(128, 0, 0)},
    {"switch", 13, Rgb(234, 234, 234), Rgb(212, 212, 212), Rgb(192, 192, 192), Rgb(154, 154, 154),
     Rgb(128, 128, 128), Rgb(154, 154, 154), Rgb(0, 0, 0)},
};

// Where a cell's pixels of one colour lie.
struct Spread {
  // The starting values lie outside the cell, so the first Add replaces them. An empty Spread
  // still has the midpoint (16 - 1) / 2 = 7.5, which looks perfectly centred, so count has to be
  // checked as well.
  int count = 0, left = 16, top = 16, right = -1, bottom = -1;
  void Add(int x, int y) {
    ++count;
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

TEST_F(TileSheetTest, BevelledBlocksHaveTheirShadesInOrder) {
  for (const BevelRow& b : kBevels) {
    SCOPED_TRACE(b.name);
    // Stopping at 14 settles the corners: (15, 0) belongs to the right column, while (0, 15) and
    // (15, 15) belong to the bottom row, which is checked over all 16 pixels.
    for (int i = 0; i < 15; ++i) {
      EXPECT_EQ(At(b.cell, i, 0), b.lightest) << "outer top row x " << i;
      EXPECT_EQ(At(b.cell, 0, i), b.lightest) << "outer left column y " << i;
      EXPECT_EQ(At(b.cell, 15, i), b.darkest_right) << "outer right column y " << i;
    }
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(At(b.cell, i, 15), b.darkest_bottom) << "outer bottom row x " << i;
    // The light sides of the inner ring stop at 13, leaving corners (14, 1) and (1, 14) to the
    // darker sides checked next.
    for (int i = 1; i < 14; ++i) {
      EXPECT_EQ(At(b.cell, i, 1), b.lighter) << "inner top row x " << i;
      EXPECT_EQ(At(b.cell, 1, i), b.lighter) << "inner left column y " << i;
    }
    for (int i = 1; i < 15; ++i) {
      EXPECT_EQ(At(b.cell, i, 14), b.darker) << "inner bottom row x " << i;
      EXPECT_EQ(At(b.cell, 14, i), b.darker) << "inner right column y " << i;
    }
  }
}

TEST_F(TileSheetTest, BevelledFacesHoldOnlyTheFaceAndACentredLetter) {
  for (const BevelRow& b : kBevels) {
    SCOPED_TRACE(b.name);
    Spread face, mark;
    // Rows and columns 2 to 13 are what the two bevel rings leave. The face colour is tested
    // first, so a block without a letter counts all its pixels as face.
    for (int y = 2; y < 14; ++y) {
      for (int x = 2; x < 14; ++x) {
        const Pixel p = At(b.cell, x, y);
        if (p == b.face)
          face.Add(x, y);
        else if (p == b.mark)
          mark.Add(x, y);
        else
          ADD_FAILURE() << "stray " << Describe(p) << " at " << x << "," << y;
      }
    }
    EXPECT_GT(face.count, mark.count);
    if (b.mark == b.face) continue;
    // Without this count an absent letter would pass the centring checks, since an empty Spread
    // has its midpoint at 7.5.
    EXPECT_GE(mark.count, 16) << "the letter is missing";
    EXPECT_NEAR((mark.left + mark.right) / 2.0, 7.5, 1.0);
    EXPECT_NEAR((mark.top + mark.bottom) / 2.0, 7.5, 1.0);
  }
}

TEST_F(TileSheetTest, GoalIsEightNestedGreySquares) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The ring number is the distance to the nearest edge: (3, 5) gives min(3, 5, 12, 10) = 3
      // and so grey 68 + 54 = 122. The innermost ring, 7, gives 194.
      const int ring = std::min({x, y, 15 - x, 15 - y});
      const int grey = 68 + 18 * ring;
      EXPECT_EQ(At(7, x, y), Rgb(grey, grey, grey)) << x << "," << y << " ring " << ring;
    }
  }
  EXPECT_EQ(At(7, 0, 0), Rgb(68, 68, 68));
  EXPECT_EQ(At(7, 7, 7), Rgb(194, 194, 194));
}

bool OnFrame(int x, int y) { return x == 0 || y == 0 || x == 15 || y == 15; }

TEST_F(TileSheetTest, SinkingBlockIsAFramedDownArrowEdgedInBrightRed) {
  constexpr Pixel kDarkRed = Rgb(128, 0, 0), kRed = Rgb(255, 0, 0);
  // Keyed by row, the map keeps its entries in order from top to bottom: begin() is the top of the
  // shaft and rbegin() the tip.
  std::map<int, Spread> arrow_rows;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Pixel p = At(8, x, y);
      if (OnFrame(x, y)) {
        EXPECT_EQ(p, kDarkRed) << "frame " << x << "," << y;
        // The frame has the arrow's dark red and would be counted as arrow without this. Skipping
        // it also keeps the neighbour lookups below inside the cell.
        continue;
      }
      ASSERT_TRUE(p == kBackground || p == kDarkRed || p == kRed)
          << Describe(p) << " at " << x << "," << y;
      if (p != kDarkRed) continue;
      arrow_rows[y].Add(x, y);
      // The arrow never meets the background directly: the bright edge lies between.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          EXPECT_NE(At(8, x + dx, y + dy), kBackground) << "bare arrow at " << x << "," << y;
    }
  }
  ASSERT_GE(arrow_rows.size(), 6u);
  // The head is the widest part and lies below the shaft; it narrows to the tip.
  int widest_row = 0, widest = 0;
  // The strict comparison picks the upper row when two are equally wide, and the narrowing check
  // below then fails on that pair.
  for (const auto& [y, s] : arrow_rows)
    if (s.count > widest) widest = s.count, widest_row = y;
  EXPECT_GT(widest_row, arrow_rows.begin()->first + 2);
  EXPECT_LT(arrow_rows.rbegin()->second.count, widest);
  EXPECT_LT(arrow_rows.begin()->second.count, widest);
  // From the widest row down, each arrow row must have fewer pixels than the one before; the loop
  // ends at the tip, which has no successor.
  for (auto it = arrow_rows.find(widest_row); std::next(it) != arrow_rows.end(); ++it)
    EXPECT_GT(it->second.count, std::next(it)->second.count) << "head row " << it->first;
}

struct SwitchRow {
  const char* name;
  int solid_cell, open_cell;
  Pixel face, frame, figure;
};

const SwitchRow kSwitches[] = {
    {"switch block 1", 9, 10, Rgb(176, 176, 255), Rgb(0, 0, 128), Rgb(15, 15, 255)},
    {"switch block 2", 11, 12, Rgb(164, 255, 164), Rgb(0, 64, 0), Rgb(0, 128, 0)},
};

TEST_F(TileSheetTest, SwitchBlocksAreSolidOrDottedWithTheSameFigure) {
  for (const SwitchRow& s : kSwitches) {
    SCOPED_TRACE(s.name);
    // Only the solid cell fills this Spread. The comparison further down makes the open cell
    // repeat the same figure, so one set of position checks serves both.
    Spread figure;
    bool dots_on = false, dots_off = false;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const Pixel solid = At(s.solid_cell, x, y), open = At(s.open_cell, x, y);
        if (OnFrame(x, y)) {
          EXPECT_EQ(solid, s.frame) << "solid frame " << x << "," << y;
          // Every other pixel of the open kind's frame.
          EXPECT_EQ(open, (x + y) % 2 == 0 ? s.frame : kBackground)
              << "dotted frame " << x << "," << y;
          // These flags confirm that the frame really showed both colours, not just one
          // throughout.
          dots_on = dots_on || open == s.frame;
          dots_off = dots_off || open == kBackground;
          continue;
        }
        if (solid == s.figure) figure.Add(x, y);
        EXPECT_TRUE(solid == s.face || solid == s.figure)
            << Describe(solid) << " at " << x << "," << y;
        // Comparing the two conditions catches a figure pixel present in only one of the cells, in
        // either direction.
        EXPECT_EQ(open == s.figure, solid == s.figure) << "figure differs at " << x << "," << y;
        EXPECT_TRUE(open == kBackground || open == s.figure)
            << Describe(open) << " at " << x << "," << y;
      }
    }
    EXPECT_TRUE(dots_on && dots_off);
    // As with the letters, an empty figure would look centred, so its size is checked first.
    EXPECT_GE(figure.count, 14) << "the figure is missing";
    EXPECT_NEAR((figure.left + figure.right) / 2.0, 7.5, 1.0);
    EXPECT_NEAR((figure.top + figure.bottom) / 2.0, 7.5, 1.0);
  }
}

}  // namespace
