#include "course/lookup.h"

#include <gtest/gtest.h>

namespace {

TEST(TileIndex, RoundsHalvesToEvenThenTruncatesTowardZero) {
  struct Row {
    double v;
    int expected;
  } rows[] = {
      {15.4, 0}, {15.5, 1},  {16.5, 1},   {31.5, 2},   {704, 44},   {719.5, 45},
      {-0.5, 0}, {-15.4, 0}, {-15.5, -1}, {14.5, 0},   {17.5, 1},   {47.5, 3},
      {48.5, 3}, {63.5, 4},  {62.5, 3},   {560.5, 35}, {575.5, 36}, {-16.5, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(course::TileIndex(r.v), r.expected) << "v = " << r.v;
}

TEST(TileIndex, FarEdgeAddsFifteenWithoutRoundingBackToFloat) {
  // 16.5 + 15 = 31.5 goes to 32 (column 2); adding 15 after the rounding would give column 1.
  EXPECT_EQ(course::FarTileIndex(16.5f), 2);
  EXPECT_EQ(course::FarTileIndex(15.5f), 1);  // 30.5 goes to 30
  // At 2^24 a float cannot hold v + 15 (it would round up to 2^24 + 16, the next column); the
  // exact sum stays in the column before.
  EXPECT_EQ(course::FarTileIndex(16777216.0f), (16777216 + 15) / 16);
}

}  // namespace
