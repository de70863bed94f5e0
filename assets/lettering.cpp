#include "assets/lettering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "assets/stroke_font.h"

namespace assets {
namespace {

struct Frame {
  double left, top, right, bottom;
};

Frame FrameOf(const std::vector<Stroke>& strokes) {
  Frame f{1e9, 1e9, -1e9, -1e9};
  for (const auto& s : strokes) {
    for (const auto& p : s) {
      f.left = std::min(f.left, p.x), f.right = std::max(f.right, p.x);
      f.top = std::min(f.top, p.y), f.bottom = std::max(f.bottom, p.y);
    }
  }
  return f;
}

// Balls along every stroke, scaled by (sx, sy), with a margin around the ink.
Ink Render(const std::vector<Stroke>& strokes, const Frame& f, double sx, double sy,
           const Pen& pen) {
  const double margin = pen.radius + 2;
  const int w = static_cast<int>(std::ceil((f.right - f.left) * sx + 2 * margin));
  const int h = static_cast<int>(std::ceil((f.bottom - f.top) * sy + 2 * margin));
  Ink ink(w, h);
  auto at = [&](const Point& p) {
    return Point{(p.x - f.left) * sx + margin, (p.y - f.top) * sy + margin};
  };
  for (const auto& s : strokes) {
    Point prev = at(s.front());
    ink.Ball(prev.x, prev.y, pen.radius);
    for (std::size_t i = 1; i < s.size(); ++i) {
      const Point next = at(s[i]);
      const double length = std::hypot(next.x - prev.x, next.y - prev.y);
      const int n = std::max(1, static_cast<int>(std::ceil(length / pen.spacing)));
      for (int k = 1; k <= n; ++k) {
        const double t = static_cast<double>(k) / n;
        ink.Ball(prev.x + (next.x - prev.x) * t, prev.y + (next.y - prev.y) * t, pen.radius);
      }
      prev = next;
    }
  }
  return ink;
}

}  // namespace

Ink Lettering(std::string_view text, int height, int width, const Pen& pen, Fit fit) {
  const std::vector<Stroke> strokes = TextSkeleton(text, pen.gap);
  const Frame f = FrameOf(strokes);
  const double skeleton_w = std::max(f.right - f.left, 1e-6);
  const double skeleton_h = f.bottom - f.top;
  const double ink_h = height - 2 * pen.radius;
  const double widest = (width - 2 * pen.radius) / skeleton_w;
  double sx = fit == Fit::kFullWidth ? widest : std::min(ink_h / skeleton_h, widest);
  // Grow the height in small steps until the ink is exactly as tall as asked; the width
  // follows the same way when the text is too wide.
  for (int attempt = 0; attempt < 20; ++attempt) {
    for (double sy = (ink_h - 4) / skeleton_h; sy < (ink_h + 4) / skeleton_h;
         sy += 0.05 / skeleton_h) {
      Ink ink = Render(strokes, f, sx, sy, pen);
      const Bounds b = ink.Extent();
      if (b.Height() < height) continue;
      if (b.Height() > height) break;
      if (b.Width() <= width) return ink.Crop(b);
      break;
    }
    sx *= 0.995;
  }
  throw std::logic_error("cannot letter " + std::string(text) + " " + std::to_string(height) +
                         " pixels tall");
}

}  // namespace assets
