#pragma once
// Drawing the tile map and the ball into the playfield from the tile sheet.

#include <cstdint>

#include "course/map.h"
#include "platform/image.h"
#include "shell/window.h"

namespace render {

using platform::Image;

inline constexpr int kBallImageCell = 0;
inline constexpr int kBallMaskCell = 1;
inline constexpr int kEmptyCell = 3;

// The tile-sheet cell that pictures a tile, or -1 for a character that is no tile.
int CellOf(char tile, std::int16_t SwitchState);

// A masked sprite: the mask ORed in, then the image ANDed, both from the same sheet.
void DrawMasked(Image& target, int x, int y, int w, int h, const Image& sheet, int mask_x,
                int mask_y, int image_x, int image_y);

// The ball as a masked sprite from the tile sheet, its top-left corner at (x, y): the ball in
// play and the title menu's cursor.
void DrawBall(Image& target, const Image& tile_sheet, int x, int y);

// Every tile of the map, columns outside, rows inside. Presents nothing.
void CourseDraw(const course::CourseData& course, std::int16_t SwitchState, Image& playfield,
                const Image& tile_sheet);
// Only the switch blocks, for the current SwitchState. Presents nothing.
void DrawMap1_2B(const course::CourseData& course, std::int16_t SwitchState, Image& playfield,
                 const Image& tile_sheet);

// The 4×4 tiles around the ball, then the ball, then the playfield is presented.
void DrawMap(const course::CourseData& course, float BallX, float BallY, std::int16_t SwitchState,
             shell::Window& window);

}  // namespace render
