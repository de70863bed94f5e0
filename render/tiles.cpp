#include "render/tiles.h"

#include <cmath>

#include "course/lookup.h"

namespace render {

using platform::BitBlt;
using platform::Rop;

int CellOf(char tile, std::int16_t SwitchState) {
  switch (tile) {
    case course::TileEmpty:
      return 3;
    case course::TileBlock:
      return 2;
    case course::TileSpring:
      return 4;
    case course::TileSoft:
      return 5;
    case course::TileBreakable:
      return 6;
    case course::TileGoal:
      return 7;
    case course::TileSinking:
      return 8;
    case course::TileSwitch:
      return 13;
    case course::TileSwitch1:
      return SwitchState == -1 ? 9 : 10;
    case course::TileSwitch2:
      return SwitchState == -1 ? 12 : 11;
    default:
      return -1;
  }
}

void DrawMasked(Image& target, int x, int y, int w, int h, const Image& sheet, int mask_x,
                int mask_y, int image_x, int image_y) {
  BitBlt(target, x, y, w, h, sheet, mask_x, mask_y, Rop::SrcPaint);
  BitBlt(target, x, y, w, h, sheet, image_x, image_y, Rop::SrcAnd);
}

void DrawBall(Image& target, const Image& tile_sheet, int x, int y) {
  DrawMasked(target, x, y, course::kTile, course::kTile, tile_sheet, course::kTile * kBallMaskCell,
             0, course::kTile * kBallImageCell, 0);
}

namespace {

void DrawTile(const course::CourseData& course, int c, int r, std::int16_t SwitchState,
              Image& playfield, const Image& tile_sheet) {
  const int cell = CellOf(course.Tile(c, r), SwitchState);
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
  Image& playfield = window.Picture1.image;
  const Image& sheet = window.Picture2.image;
  const int c0 = course::TileIndex(BallX);
  const int r0 = course::TileIndex(BallY);
  for (int c = c0 - 1; c <= c0 + 2; ++c)
    for (int r = r0 - 1; r <= r0 + 2; ++r) {
      if (r < 0 || r >= course::kRows || c < 0 || c >= course::kColumns) continue;
      DrawTile(course, c, r, SwitchState, playfield, sheet);
    }
  const int x = static_cast<int>(std::floor(BallX));
  const int y = static_cast<int>(std::floor(BallY));
  DrawBall(playfield, sheet, x, y);
  window.RefreshPicture(window.Picture1);
}

}  // namespace render
