/*
 * Paints the course and the ball into the playfield image from a sheet whose square cells lie side
 * by side in one row. CourseDraw paints the whole grid, DrawMap1_2B only the switch tiles, and
 * DrawMap the surroundings of the ball and then the ball itself. The sheet cell is chosen from
 * both the tile and SwitchState.
 */
#include "render/tiles.h"

#include <cmath>

#include "assets/tile_cells.h"
#include "course/lookup.h"

namespace render {

using assets::CellOf;
using platform::BitBlt;
using platform::DrawMasked;
using platform::Rop;

void DrawBall(Image& target, const Image& tile_sheet, int x, int y) {
  DrawMasked(target, x, y, course::kTile, course::kTile, tile_sheet,
             course::kTile * assets::kBallMaskCell, 0, course::kTile * assets::kBallImageCell, 0);
}

namespace {

void DrawTile(const course::CourseData& course, int c, int r, std::int16_t SwitchState,
              Image& playfield, const Image& tile_sheet) {
  const int cell = CellOf(course.Tile(c, r), SwitchState);
  // A negative cell means nothing to paint: the playfield keeps the pixels it had there.
  if (cell < 0) return;
  BitBlt(playfield, course::kTile * c, course::kTile * r, course::kTile, course::kTile, tile_sheet,
         course::kTile * cell, 0, Rop::SrcCopy);
}

}  // namespace

void CourseDraw(const course::CourseData& course, std::int16_t SwitchState, Image& playfield,
                const Image& tile_sheet) {
  for (int c = 0; c < course::kColumns; ++c)
    for (int r = 0; r < course::kRows; ++r)
      DrawTile(course, c, r, SwitchState, playfield, tile_sheet);
}

void DrawMap1_2B(const course::CourseData& course, std::int16_t SwitchState, Image& playfield,
                 const Image& tile_sheet) {
  for (int c = 0; c < course::kColumns; ++c)
    for (int r = 0; r < course::kRows; ++r) {
      const char t = course.Tile(c, r);
      if (t == course::TileSwitch1 || t == course::TileSwitch2)
        DrawTile(course, c, r, SwitchState, playfield, tile_sheet);
    }
}

void DrawMap(const course::CourseData& course, float BallX, float BallY, std::int16_t SwitchState,
             shell::Window& window) {
  Image& playfield = window.Playfield.image;
  const Image& sheet = window.TileSheet.image;
  const int c0 = course::TileIndex(BallX);
  const int r0 = course::TileIndex(BallY);
  // Repaints a block of 4 by 4 tiles, so c0 = 5 covers columns 4 to 7. This must come before
  // DrawBall, as it wipes an earlier ball picture within the block.
  for (int c = c0 - 1; c <= c0 + 2; ++c)
    for (int r = r0 - 1; r <= r0 + 2; ++r) {
      // Near an edge the block reaches past the grid, and those positions must not be looked up.
      if (r < 0 || r >= course::kRows || c < 0 || c >= course::kColumns) continue;
      DrawTile(course, c, r, SwitchState, playfield, sheet);
    }
  // floor rounds down below zero too: -0.5 becomes -1, where a bare cast would give 0.
  const int x = static_cast<int>(std::floor(BallX));
  const int y = static_cast<int>(std::floor(BallY));
  DrawBall(playfield, sheet, x, y);
  window.RefreshPicture(window.Playfield);
}

}  // namespace render
