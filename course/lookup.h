#pragma once
// The tile look-up rule: from a pixel coordinate to a column or row.

#include <cmath>

#include "course/map.h"

namespace course {

// v is a single-precision coordinate, or such a coordinate plus 15 formed exactly in double.
// It is rounded to the nearest integer with halves to even, then divided by 16 truncating
// toward zero. Coordinates in play stay far inside the 32-bit range.
inline int TileIndex(double v) {
  const double rounded = std::nearbyint(v);  // the default rounding mode: halves to even
  return static_cast<int>(rounded) / kTile;
}

// The far edge of the 16-pixel ball: 15 added to the float without rounding back to float.
inline int FarTileIndex(float v) { return TileIndex(static_cast<double>(v) + 15.0); }

}  // namespace course
