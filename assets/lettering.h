#pragma once
// Words and figures drawn as strokes of overlapping small shaded balls.

#include <string_view>

#include "assets/ink.h"

namespace assets {

struct Pen {
  double radius;   // of each ball, in pixels
  double spacing;  // between the centres of neighbouring balls along a stroke, in pixels
  double gap;      // between neighbouring glyphs, in font units
};

enum class Fit {
  kNatural,    // glyphs in their own proportions, narrowed only when they would not fit
  kFullWidth,  // glyphs widened or narrowed so that the text takes the whole width
};

// The text cropped to its ink: exactly height pixels tall and at most width wide.
Ink Lettering(std::string_view text, int height, int width, const Pen& pen, Fit fit);

}  // namespace assets
