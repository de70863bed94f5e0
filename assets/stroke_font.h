#pragma once
// Skeletons of the letters and figures the art spells, as polylines in font units: x to the
// right, y down, capitals and figures from y 0 to the baseline at y 10, small letters from 4.5.

#include <string_view>
#include <vector>

namespace assets {

struct Point {
  double x, y;
};
using Stroke = std::vector<Point>;  // a single point is a dot

struct Glyph {
  double width = 0;  // from the leftmost to the rightmost skeleton point
  std::vector<Stroke> strokes;
  double side = 0;  // extra room on either side, for the narrow glyphs
};

// The glyph of c; throws std::invalid_argument for a character the font lacks.
const Glyph& GlyphOf(char c);

// The skeleton of a whole line of text, the glyphs gap units apart, starting at x 0.
std::vector<Stroke> TextSkeleton(std::string_view text, double gap);

}  // namespace assets
