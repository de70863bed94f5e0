#pragma once
// Drawing the tile map and the ball into the playfield from the tile sheet.

#include <cstdint>

#include "course/map.h"
#include "platform/image.h"
#include "shell/window.h"

namespace render {

using platform::Image;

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
