/*
 * Draws shaded yellow shapes on a canvas that stores a brightness and a depth toward the viewer
 * for each pixel. Overlapping balls are settled pixel by pixel through the depth, so the order of
 * drawing matters only where depths are equal. A finished canvas can be trimmed of spurs,
 * measured, cropped and then copied into a picture, either as an image with its mask or directly.
 * Brightness 0 means uncovered, which works because the shading never goes below the darkest
 * yellow.
 */
#include "assets/ink.h"

#include <algorithm>
#include <cmath>

namespace assets {

int SphereShade(double nx, double ny, double nz) {
  // Light from the upper left and a little in front; the viewer looks straight down the z axis.
  constexpr double lx = -0.45, ly = -0.5, lz = 0.74;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  // The direction halfway between the light and the viewer at (0, 0, 1). The highlight peaks where
  // the normal points along it, and the high power keeps it small.
  const double hx = lx, hy = ly, hz = lz + 1.0;
  const double hn = std::sqrt(hx * hx + hy * hy + hz * hz);
  const double facing = std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn);
  const double highlight = std::pow(facing, 28.0);
  const double t = std::clamp(0.04 + 0.82 * diffuse + 0.6 * highlight, 0.0, 1.0);
  // t lies in 0 to 1, so the level stays within 138 to 255. A point turned away from the light
  // with no highlight has t = 0.04 and gets 138 + 5 = 143.
  return kDarkestYellow + static_cast<int>(std::lround(t * (kBrightestYellow - kDarkestYellow)));
}

int DiscShade(double dx, double dy) {
  const double d2 = dx * dx + dy * dy;
  // Pulls the point back to where the squared distance is 0.98, which keeps the square root below
  // real. d2 is taken before dx changes, so both coordinates shrink by the same factor.
  if (d2 > 0.98) dx *= std::sqrt(0.98 / d2), dy *= std::sqrt(0.98 / d2);
  return SphereShade(dx, dy, std::sqrt(1 - dx * dx - dy * dy));
}

// depth_ takes its size from level_, so level_ must stay declared before it. The start depth of -1
// lies below that of any ball, even at the rim, where it is 0.
Ink::Ink(int width, int height)
    : width_(width),
      height_(height),
      level_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
      depth_(level_.size(), -1.0f) {}

void Ink::Ball(double cx, double cy, double r) {
  // The box is clipped to the canvas, so a ball may hang over the edge and is drawn in part.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(cx + r)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + r)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1.0) continue;
      const double nz = std::sqrt(1.0 - d2);
      const auto depth = static_cast<float>(nz * r);
      const std::size_t i = Index(x, y);
      // At equal depth the ball drawn first stays.
      if (depth <= depth_[i]) continue;
      depth_[i] = depth;
      level_[i] = static_cast<std::uint8_t>(SphereShade(nx, ny, nz));
    }
  }
}

// Overwrites whatever is there, at depth 0, so a later ball covers it wherever its surface rises
// above the rim. The pixel must lie on the canvas, and a level of 0 would leave it uncovered.
void Ink::Put(int x, int y, int level) {
  level_[Index(x, y)] = static_cast<std::uint8_t>(level);
  depth_[Index(x, y)] = 0.0f;
}

void Ink::RemoveSpurs() {
  auto on = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && Covered(x, y);
  };
  // Collected first and cleared afterwards, so that removing one pixel does not change the
  // neighbour counts of the next.
  std::vector<std::size_t> spurs;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!on(x, y)) continue;
      const int sides = on(x - 1, y) + on(x + 1, y) + on(x, y - 1) + on(x, y + 1);
      const int corners = on(x - 1, y - 1) + on(x + 1, y - 1) + on(x - 1, y + 1) + on(x + 1, y + 1);
      if (sides <= 1 && corners <= 2) spurs.push_back(Index(x, y));
    }
  }
  for (std::size_t i : spurs) level_[i] = 0, depth_[i] = -1.0f;
}

Bounds Ink::Extent() const {
  Bounds b{width_, height_, -1, -1};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!Covered(x, y)) continue;
      b.left = std::min(b.left, x), b.right = std::max(b.right, x);
      b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
    }
  }
  // Without ink the result has width and height 0, and Crop turns it into an empty canvas.
  if (b.right < b.left) return Bounds{};
  return b;
}

// A non-empty b must lie within the canvas. Depths are copied too, so balls added later still
// overlap correctly.
Ink Ink::Crop(const Bounds& b) const {
  Ink out(std::max(0, b.Width()), std::max(0, b.Height()));
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      const std::size_t from = Index(b.left + x, b.top + y), to = out.Index(x, y);
      out.level_[to] = level_[from];
      out.depth_[to] = depth_[from];
    }
  }
  return out;
}

void PutSprite(platform::Image& sheet, const Ink& ink, int x, int image_y, int mask_y) {
  for (int y = 0; y < ink.Height(); ++y) {
    for (int i = 0; i < ink.Width(); ++i) {
      const bool on = ink.Covered(i, y);
      sheet.Set(x + i, image_y + y, on ? Yellow(ink.Level(i, y)) : platform::kWhite);
      sheet.Set(x + i, mask_y + y, on ? platform::kWhite : platform::kBlack);
    }
  }
}

// Uncovered pixels of the picture stay as they are. A flat colour replaces the shading but keeps
// the same outline.
void PutOpaque(platform::Image& picture, const Ink& ink, int x, int y,
               std::optional<platform::Pixel> flat) {
  for (int row = 0; row < ink.Height(); ++row)
    for (int i = 0; i < ink.Width(); ++i)
      if (ink.Covered(i, row))
        picture.Set(x + i, y + row, flat.value_or(Yellow(ink.Level(i, row))));
}

}  // namespace assets
