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

bool SharpTurn(const Point& a, const Point& b, const Point& c) {
  const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
  const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
  return lengths > 0 && (ux * vx + uy * vy) / lengths < std::cos(0.6);
}

// Balls along every stroke, scaled by (sx, sy), with a margin around the ink.
Ink Render(const std::vector<Stroke>& strokes, const Frame& f, double sx, double sy, double shift,
           const Pen& pen) {
  const double margin = pen.radius + 2 + shift;
  const int w = static_cast<int>(std::ceil((f.right - f.left) * sx + 2 * margin));
  const int h = static_cast<int>(std::ceil((f.bottom - f.top) * sy + 2 * margin));
  Ink ink(w, h);
  auto at = [&](const Point& p) {
    return Point{(p.x - f.left) * sx + margin, (p.y - f.top) * sy + margin};
  };
  for (const auto& stroke : strokes) {
    // Evenly spaced along the whole stroke, with a ball at each end and at each sharp corner.
    std::vector<Point> p;
    for (const auto& q : stroke) p.push_back(at(q));
    ink.Ball(p[0].x, p[0].y, pen.radius);
    double walked = 0;  // since the last ball
    for (std::size_t i = 1; i < p.size(); ++i) {
      const double dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
      const double length = std::hypot(dx, dy);
      double d = pen.spacing - walked;
      for (; d <= length; d += pen.spacing)
        ink.Ball(p[i - 1].x + dx * d / length, p[i - 1].y + dy * d / length, pen.radius);
      walked = length - (d - pen.spacing);
      if (i + 1 == p.size() || SharpTurn(p[i - 1], p[i], p[i + 1])) {
        ink.Ball(p[i].x, p[i].y, pen.radius);
        walked = 0;
      }
    }
  }
  ink.RemoveSpurs();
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
  // The smallest vertical scale that makes the ink as tall as asked, found by halving; a
  // sub-pixel shift of the strokes settles the rare scale at which the height jumps by two.
  for (int attempt = 0; attempt < 20; ++attempt) {
    for (double shift : {0.0, 0.25, 0.5, 0.75}) {
      double lo = (ink_h - 4) / skeleton_h, hi = (ink_h + 4) / skeleton_h;
      for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (Render(strokes, f, sx, mid, shift, pen).Extent().Height() >= height ? hi : lo) = mid;
      }
      Ink ink = Render(strokes, f, sx, hi, shift, pen);
      const Bounds b = ink.Extent();
      if (b.Height() == height && b.Width() <= width) return ink.Crop(b);
    }
    sx *= 0.995;
  }
  throw std::logic_error("cannot letter " + std::string(text) + " " + std::to_string(height) +
                         " pixels tall");
}

}  // namespace assets
