/*
 * Describes characters as pen strokes, each a list of points, and lines them up into words.
 * Coordinates run down from 0 at the top of capitals and figures to 10 at the baseline, with small
 * letters without a tall stem starting near 4.5. The table is built on first use, each glyph is
 * moved to start at x = 0 and measured, and text is laid out by copying strokes and shifting them
 * right. A character without an entry raises an exception.
 */
#include "assets/stroke_font.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assets {
namespace {

// Points along an elliptical arc, angles in degrees (0 to the right, 90 down), both ends kept.
Stroke Arc(double cx, double cy, double rx, double ry, double from, double to) {
  Stroke s;
  // Steps of at most 6 degrees. A full circle takes 60 steps and 61 points, the last falling on
  // the first, so the ring closes.
  const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) / 6.0)));
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180.0;
    s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return s;
}

// Keeps every point, so a place where both parts meet appears twice, as at (3, 0) in R.
Stroke Join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An S-shaped double bowl between top and bottom.
Stroke SCurve(double width, double top, double bottom) {
  const double w = width / 2, h = (bottom - top) / 4;
  // The upper bowl ends and the lower one begins at the same middle point: for width 6 from 0 to
  // 10 that is (3, 5).
  return Join(Arc(w, top + h, w, h, -25, -270), Arc(w, top + 3 * h, w, h, -90, 155));
}

// Only x is moved. The y values stay as given, which keeps all glyphs on a common baseline.
Glyph Make(std::vector<Stroke> strokes) {
  double lo = 1e9, hi = -1e9;
  for (const auto& s : strokes)
    for (const auto& p : s) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
  for (auto& s : strokes)
    for (auto& p : s) p.x -= lo;
  // A single stem would stand too close to its neighbours.
  const double side = hi - lo < 1 ? 0.8 : 0;
  return Glyph{hi - lo, std::move(strokes), side};
}

std::map<char, Glyph> BuildFont() {
  std::map<char, Glyph> f;
  // Capitals.
  f['S'] = Make({SCurve(6, 0, 10)});
  f['T'] = Make({{{0, 0}, {6, 0}}, {{3, 0}, {3, 10}}});
  f['E'] = Make({{{5, 0}, {0, 0}, {0, 10}, {5, 10}}, {{0, 5}, {4, 5}}});
  f['G'] = Make({Join(Arc(3.6, 5, 3.6, 5, -40, -360), {{7.2, 5}, {4.2, 5}})});
  f['M'] = Make({{{0, 10}, {0, 0}, {4, 6.5}, {8, 0}, {8, 10}}});
  f['R'] = Make({Join(Join({{0, 10}, {0, 0}, {3, 0}}, Arc(3, 2.6, 2.6, 2.6, -90, 90)), {{0, 5.2}}),
                 {{2.8, 5.2}, {5.8, 10}}});
  // Small letters.
  f['t'] = Make({Join({{1.5, 1.2}}, Arc(3.0, 8.7, 1.5, 1.3, 180, 80)), {{0, 4.5}, {3.4, 4.5}}});
  // The bowls of a and d stop short of the stem rather than run down inside it.
  f['a'] = Make({Arc(2.5, 7.25, 2.5, 2.75, -35, -325), {{5, 4.5}, {5, 10}}});
  f['r'] = Make({{{0, 4.5}, {0, 10}}, Arc(3.1, 7.6, 3.1, 3.1, 180, 290)});
  // The dot is a stroke of one point, which the lettering draws as a single ball; the exclamation
  // mark does the same.
  f['i'] = Make({{{0, 4.5}, {0, 10}}, {{0, 1.8}}});
  f['l'] = Make({{{0, 0}, {0, 10}}});
  f['n'] = Make({{{0, 4.5}, {0, 10}}, Join(Arc(2.5, 7, 2.5, 2.5, 180, 360), {{5, 10}})});
  f['d'] = Make({Arc(2.5, 7.25, 2.5, 2.75, -35, -325), {{5, 0}, {5, 10}}});
  f['o'] = Make({Arc(2.75, 7.25, 2.75, 2.75, 0, 360)});
  f['s'] = Make({SCurve(4.6, 4.5, 10)});
  f['e'] = Make({Join({{0, 7.25}}, Arc(2.75, 7.25, 2.75, 2.75, 0, -320))});
  f['x'] = Make({{{0, 4.5}, {5, 10}}, {{5, 4.5}, {0, 10}}});
  f['!'] = Make({{{0, 0}, {0, 6.6}}, {{0, 10}}});
  // Figures.
  f['0'] = Make({Arc(3, 5, 3, 5, 0, 360)});
  f['1'] = Make({{{0.6, 2.4}, {3, 0}, {3, 10}}});
  f['2'] = Make({Join(Arc(3, 3, 3, 3, -165, 30), {{0, 10}, {6, 10}})});
  f['3'] = Make({Arc(3, 2.5, 2.8, 2.5, -155, 90), Arc(3, 7.5, 3.1, 2.5, -90, 155)});
  f['4'] = Make({{{4.6, 10}, {4.6, 0}, {0, 7}, {6, 7}}});
  f['5'] = Make({Join({{5.6, 0}, {1.2, 0}}, Arc(2.9, 6.75, 3.1, 3.25, -122, 150))});
  // The outer arc ends at (0, 7), where the full loop starts.
  f['6'] = Make({Join(Arc(6, 7, 6, 7, 245, 180), Arc(3, 7, 3, 3, 180, 540))});
  f['7'] = Make({{{0, 0}, {6, 0}, {2.2, 10}}});
  f['8'] = Make({Arc(3, 2.6, 2.6, 2.6, 0, 360), Arc(3, 7.35, 3, 2.65, 0, 360)});
  // The nine is the six given a half turn, so the six must already be in the table. This is a
  // copy, and the six keeps its shape.
  Glyph nine = f['6'];
  for (auto& s : nine.strokes)
    for (auto& p : s) p = {nine.width - p.x, 10 - p.y};
  f['9'] = nine;
  return f;
}

}  // namespace

const Glyph& GlyphOf(char c) {
  // Built once and never changed afterwards, so the returned references stay good while the
  // program runs.
  static const std::map<char, Glyph> font = BuildFont();
  auto it = font.find(c);
  if (it == font.end()) throw std::invalid_argument(std::string("no glyph for ") + c);
  return it->second;
}

std::vector<Stroke> TextSkeleton(std::string_view text, double gap) {
  std::vector<Stroke> out;
  double x = 0;
  for (char c : text) {
    const Glyph& g = GlyphOf(c);
    // The first glyph gets no side space, so the text starts at x = 0. For "il" with a gap of 1.8,
    // the l stands at 0 + 0.8 + 1.8 + 0.8 = 3.4.
    if (!out.empty()) x += g.side;
    // Copies each stroke, so that the shift does not touch the shared font.
    for (Stroke s : g.strokes) {
      for (auto& p : s) p.x += x;
      out.push_back(std::move(s));
    }
    x += g.width + g.side + gap;
  }
  return out;
}

}  // namespace assets
