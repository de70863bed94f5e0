/*
 * Checks the drawing of the 45 by 36 tile map and the ball by comparing playfield pixels with the
 * tile sheet. The tests load a course, often flood the playfield with a marker colour, call one of
 * the render functions, and then ask of each tile whether it shows a given sheet cell or still
 * holds the marker. Ball tests compare the whole playfield with a picture built afresh, so a
 * leftover pixel anywhere counts. The expected pixels are read from the sheet itself, so changed
 * artwork alone need not break them.
 */
#include "render/tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "assets/tile_cells.h"
#include "platform/headless.h"
#include "tests/support/headless_window.h"

namespace {

using platform::Image;
using platform::Rgb;

// Marker for pixels no draw has reached. It must not occur in the tile pictures, or the coverage
// check on a full draw would fail on a correctly drawn tile.
constexpr platform::Pixel kJunk = Rgb(17, 34, 51);

// Googletest builds a new fixture object for every test, so a course loaded in one is not there in
// the next.
class TileDrawTest : public ::testing::Test, protected testing_support::HeadlessWindow {
 protected:
  Image& playfield() { return window->Playfield.image; }
  const Image& sheet() { return window->TileSheet.image; }

  // True when the 16×16 tile at (c, r) of the playfield shows tile-sheet cell `cell`.
  bool ShowsCell(int c, int r, int cell) {
    // The sheet's cells lie side by side in one row, so cell 3 is read from x 48 to 63, y 0 to 15.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (playfield().At(16 * c + x, 16 * r + y) != sheet().At(16 * cell + x, y)) return false;
    return true;
  }
  // Means something only after the playfield was filled with kJunk; a single changed pixel makes
  // it false.
  bool Untouched(int c, int r) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (playfield().At(16 * c + x, 16 * r + y) != kJunk) return false;
    return true;
  }
  void Load(std::int16_t n) { course.ChangeCourse(n); }

  course::CourseData course;
};

TEST_F(TileDrawTest, WholeMapShowsTheCellOfEveryTileKindForBothSwitchStates) {
  Load(10);  // course number 11 holds all ten kinds
  struct Row {
    int c, r;
    char tile;
    int cell_solid_one, cell_solid_two;  // SwitchState -1, then 0
  } rows[] = {
      {1, 1, '0', 3, 3},    {0, 0, '1', 2, 2},     {16, 35, '2', 4, 4}, {33, 21, '3', 5, 5},
      {6, 35, '4', 6, 6},   {38, 14, '5', 7, 7},   {38, 13, '6', 8, 8}, {24, 9, '7', 13, 13},
      {37, 11, '8', 9, 10}, {29, 13, '9', 12, 11},
  };
  for (std::int16_t state : {std::int16_t{-1}, std::int16_t{0}}) {
    // Wipes the first state's picture, so that the second pass cannot succeed on tiles left from
    // it.
    playfield().Fill(kJunk);
    render::CourseDraw(course, state, playfield(), sheet());
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << "tile " << row.tile << " SwitchState " << state);
      // Stops at once if the course data differs, since the expected cells would then belong to
      // another tile.
      ASSERT_EQ(course.Tile(row.c, row.r), row.tile);
      EXPECT_TRUE(ShowsCell(row.c, row.r, state == -1 ? row.cell_solid_one : row.cell_solid_two));
    }
    // A step of 7 puts at least two samples across and two down in each 16-pixel tile, so a tile
    // left undrawn is found without reading every pixel.
    for (int y = 0; y < 576; y += 7)
      for (int x = 0; x < 720; x += 7) ASSERT_NE(playfield().At(x, y), kJunk) << x << "," << y;
  }
}

TEST_F(TileDrawTest, SwitchRedrawChangesOnlySwitchBlocks) {
  Load(10);
  for (std::int16_t state : {std::int16_t{0}, std::int16_t{-1}}) {
    SCOPED_TRACE(state);
    playfield().Fill(kJunk);
    render::DrawMap1_2B(course, state, playfield(), sheet());
    for (int r = 0; r < course::kRows; ++r)
      for (int c = 0; c < course::kColumns; ++c) {
        const char t = course.Tile(c, r);
        if (t == '8' || t == '9')
          EXPECT_TRUE(ShowsCell(c, r, assets::CellOf(t, state))) << c << "," << r;
        else
          EXPECT_TRUE(Untouched(c, r)) << c << "," << r;
      }
  }
}

TEST_F(TileDrawTest, TitleBackdropIsBlocksAlongTheEdgesAndBackgroundInside) {
  Load(course::kBackdrop);
  render::CourseDraw(course, -1, playfield(), sheet());
  for (int r = 0; r < course::kRows; ++r)
    for (int c = 0; c < course::kColumns; ++c) {
      // Row 35 and column 44 are the last of the map; cell 2 is the block and cell 3 the empty
      // space.
      const bool edge = r == 0 || r == 35 || c == 0 || c == 44;
      EXPECT_TRUE(ShowsCell(c, r, edge ? 2 : 3)) << c << "," << r;
    }
  EXPECT_EQ(playfield().At(300, 300), shell::kBackground);
}

TEST_F(TileDrawTest, MaskedSpriteKeepsEveryPixelUnderABlackMaskPixel) {
  // Red depends on x and green on y, so all 256 pixels differ and a kept pixel that moved would be
  // noticed.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) playfield().Set(100 + x, 50 + y, Rgb(x * 13, y * 7, 200 - x - y));
  const Image before = playfield();
  platform::DrawMasked(playfield(), 100, 50, 16, 16, sheet(), 16, 0, 0, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The sprite is cell 0 and its mask is cell 1, hence the 16: white lets the sprite through.
      const bool inside = sheet().At(16 + x, y) == platform::kWhite;
      EXPECT_EQ(playfield().At(100 + x, 50 + y),
                inside ? sheet().At(x, y) : before.At(100 + x, 50 + y))
          << x << "," << y;
    }
}

TEST_F(TileDrawTest, RedrawInTheCornerDrawsOnlyTheNineTilesInsideTheMap) {
  Load(0);
  playfield().Fill(kJunk);
  // Counted from here, because set-up may already have presented.
  const int presents = platform.presents;
  render::DrawMap(course, 688, 544, -1, *window);
  EXPECT_EQ(platform.presents, presents + 1);
  for (int r = 0; r < course::kRows; ++r)
    for (int c = 0; c < course::kColumns; ++c) {
      // 688 / 16 is 43 and 544 / 16 is 34, so the redraw spans columns 42 to 44 and rows 33 to 35.
      if (c >= 42 && r >= 33) continue;
      ASSERT_TRUE(Untouched(c, r)) << c << "," << r;
    }
  // The ball covers (688, 544) to (703, 559): tiles (43, 34) and nothing else.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inside = sheet().At(16 + x, y) == platform::kWhite;
      const platform::Pixel under = sheet().At(16 * 3 + x, y);  // empty space
      EXPECT_EQ(playfield().At(688 + x, 544 + y), inside ? sheet().At(x, y) : under);
    }
  // Two opposite corners of the nine tiles, both clear of the ball.
  EXPECT_TRUE(ShowsCell(44, 35, 2));
  EXPECT_TRUE(ShowsCell(42, 33, 3));
}

// The playfield after a fresh draw of the course and the ball at (x, y).
Image Expected(const course::CourseData& course, const Image& sheet, float x, float y) {
  Image expected(720, 576, kJunk);
  render::CourseDraw(course, -1, expected, sheet);
  platform::DrawMasked(expected, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
                       16, 16, sheet, 16, 0, 0, 0);
  return expected;
}

TEST_F(TileDrawTest, BallIsDrawnAtTheFloorOfItsPosition) {
  Load(0);
  render::CourseDraw(course, -1, playfield(), sheet());
  // Rounding to the nearest pixel would put x at 32 instead of 31.
  render::DrawMap(course, 31.5f, 100.5f, -1, *window);
  EXPECT_EQ(playfield(), Expected(course, sheet(), 31, 100));
}

TEST_F(TileDrawTest, MovesWithinTheEraseMarginLeaveNoTrace) {
  Load(0);
  struct Row {
    float x0, y0, x1, y1;
    bool clean;
  } rows[] = {
      {32, 200, 47.5f, 200, true},         // 15.5 to the right
      {80.75f, 200, 63.25f, 200, true},    // 17.5 to the left
      {200, 96, 200, 111.5f, true},        // 15.5 down
      {200, 144.75f, 200, 127.25f, true},  // 17.5 up
      {31.75f, 200, 47.5f, 200, false},    // beyond the margin: the column at x 31 stays
      {81, 200, 63.25f, 200, false},       // beyond it the other way: the column at x 96 stays
      {100, 100, 106, 90, true},           // an ordinary frame's move
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x0 << "," << r.y0 << " -> " << r.x1 << "," << r.y1);
    // A full redraw removes any trace the previous row was meant to leave.
    render::CourseDraw(course, -1, playfield(), sheet());
    render::DrawMap(course, r.x0, r.y0, -1, *window);
    render::DrawMap(course, r.x1, r.y1, -1, *window);
    // Rows marked false must differ, which pins the margin from both sides: with the ball at 47.5
    // the redraw starts at x 32, so a trail at 32 goes and one at 31 stays.
    EXPECT_EQ(playfield() == Expected(course, sheet(), r.x1, r.y1), r.clean);
  }
}

TEST_F(TileDrawTest, RedrawBelowTheMapSkipsMissingRowsAndClipsTheBall) {
  Load(9);  // course number 10: open floor
  playfield().Fill(kJunk);
  // 565 / 16 is a little over 35, so the tiles around the ball reach row 36, one past the last row
  // of the map.
  render::DrawMap(course, 176, 565, -1, *window);  // r0 35
  // Columns 10 and 12 lie left and right of the ball, which covers x 176 to 191, so these tiles
  // show bare floor.
  EXPECT_TRUE(ShowsCell(10, 34, 3));
  EXPECT_TRUE(ShowsCell(12, 35, 3));
  EXPECT_TRUE(Untouched(10, 33));
  // Ball rows 565..575 are drawn; the five below the playfield are clipped.
  EXPECT_EQ(playfield().At(176 + 8, 575), sheet().At(8, 10));
}

}  // namespace
