#pragma once
// Yellow art built from small shaded balls. Each ball is shaded as a sphere lit from the upper
// left; where balls overlap, the surface nearest the viewer wins, so a stroke of balls reads as
// a string of beads.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image.h"

namespace assets {

// The yellows of the art: equal red and green, no blue.
inline constexpr int kDarkestYellow = 138;
inline constexpr int kBrightestYellow = 255;
constexpr platform::Pixel Yellow(int level) { return platform::Rgb(level, level, 0); }

// The yellow level of a sphere's surface point with unit normal (nx, ny, nz), y pointing down.
int SphereShade(double nx, double ny, double nz);
// The level of a ball seen face on, at (dx, dy) from its centre in radii; points at or past
// the rim take the rim's shade.
int DiscShade(double dx, double dy);

struct Bounds {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// A canvas of yellow ink: which pixels are covered and the yellow level of each.
class Ink {
 public:
  Ink(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // A ball of radius r centred at (cx, cy); a pixel belongs to it when its centre is inside.
  void Ball(double cx, double cy, double r);
  // Covers one pixel with a level of its own (for shapes drawn pixel by pixel).
  void Put(int x, int y, int level);

  // Uncovers the lone pixels that stick out of a ball's rim, one deep.
  void RemoveSpurs();

  bool Covered(int x, int y) const { return level_[Index(x, y)] != 0; }
  int Level(int x, int y) const { return level_[Index(x, y)]; }
  Bounds Extent() const;
  // The part of the canvas inside b.
  Ink Crop(const Bounds& b) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_, height_;
  std::vector<std::uint8_t> level_;  // 0 where uncovered
  std::vector<float> depth_;
};

// The sprite on white in the image rows at (x, image_y) and its mask at (x, mask_y).
void PutSprite(platform::Image& sheet, const Ink& ink, int x, int image_y, int mask_y);
// The ink drawn opaque over whatever the picture holds at (x, y): shaded, or in one flat colour
// (for a shadow).
void PutOpaque(platform::Image& picture, const Ink& ink, int x, int y,
               std::optional<platform::Pixel> flat = std::nullopt);

}  // namespace assets
