#pragma once
// The game's pictures, drawn from code. The build writes them as BMP files into assets/
// beside the executable; the headless tests take them straight from these functions.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace assets {

platform::Image TileSheet();    // 224×16
platform::Image DigitSheet();   // 440×100
platform::Image GoalSheet();    // 268×204
platform::Image MissSheet();    // 265×198
platform::Image MenuPicture();  // 125×201
platform::Image TitleLogo();    // 688×168

// The title's name casts a flat shadow down and to the right, the one colour in it besides
// the yellows and the background.
inline constexpr platform::Pixel kTitleShadow = platform::Rgb(228, 168, 168);
inline constexpr int kTitleShadowOffset = 6;

// 32×32, 0xAARRGGBB, alpha 0 outside the disc.
std::vector<std::uint32_t> WindowIcon();

struct Picture {
  std::string file;  // as the window loads it (shell::k*File)
  platform::Image image;
};
// The six pictures the window loads, with their file names.
std::vector<Picture> AllPictures();
// The same six as blank white pictures of the same sizes, for headless runs that never look
// at the pixels: drawing the real ones costs far more than such a run itself.
std::vector<Picture> StandIns();

}  // namespace assets
