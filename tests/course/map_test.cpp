/*
 * Checks how a course map is loaded, rewritten and read. ChangeCourse fills Map from a numbered
 * course or the backdrop, SetTile alters single tiles of it, and Tile reads one back by column,
 * then row. Most tests compare the whole Map with the source rows, so a stray change anywhere
 * counts.
 */
#include "course/map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using course::CourseData;

std::array<std::string, course::kRows> Rows(const course::MapRows& rows) {
  std::array<std::string, course::kRows> out;
  for (std::size_t r = 0; r < out.size(); ++r) out[r] = std::string(rows[r]);
  return out;
}

TEST(ChangeCourse, NumbersOutsideTheSetLeaveTheMapAsItWas) {
  CourseData data;
  data.ChangeCourse(std::int16_t{10});
  // With this tile rewritten, Map no longer equals course 10 as built, so even a plain reload by a
  // refused number would be noticed.
  data.SetTile(6, 35, course::TileEmpty);  // as a landing on a breakable floor tile does
  const auto before = data.Map;
  for (std::int16_t bango :
       {std::int16_t{30}, std::int16_t{99}, std::int16_t{101}, std::int16_t{-1},
        std::numeric_limits<std::int16_t>::max(), std::numeric_limits<std::int16_t>::min()}) {
    const std::int16_t passed = bango;
    data.ChangeCourse(bango);
    EXPECT_EQ(data.Map, before) << "Bango " << passed;
    EXPECT_EQ(bango, passed);
  }
}

TEST(ChangeCourse, ALoadReplacesEveryRow) {
  CourseData data;
  data.ChangeCourse(std::int16_t{course::kBackdrop});
  EXPECT_EQ(data.Map, Rows(course::Backdrop()));
  std::int16_t first = 0;
  data.ChangeCourse(first);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(data.Map, Rows(course::BuiltInCourse(0)));
  // The literal row pins the course data itself: goals in columns 41 to 43, inside the wall at 44.
  EXPECT_EQ(data.Map[21], "100000000000000000000000000000000000000005551");
}

TEST(ChangeCourse, ReloadingRestoresRewrittenTiles) {
  CourseData data;
  data.ChangeCourse(std::int16_t{10});
  data.SetTile(6, 35, course::TileEmpty);
  data.SetTile(41, 14, course::TileSinking);
  // The same number again: a load skipped because the course had not changed would leave both
  // rewritten tiles.
  data.ChangeCourse(std::int16_t{10});
  EXPECT_EQ(data.Map, Rows(course::BuiltInCourse(10)));
}

TEST(Backdrop, IsAClosedEmptyBox) {
  const auto& rows = course::Backdrop();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const bool edge = r == 0 || r == rows.size() - 1;
    EXPECT_EQ(rows[r], edge ? std::string(45, '1') : "1" + std::string(43, '0') + "1") << r;
  }
}

TEST(CourseData, TilePastColumn44IsNoTile) {
  CourseData data;
  data.ChangeCourse(std::int16_t{0});
  EXPECT_EQ(data.Tile(44, 1), course::TileBlock);
  // Column 45 is one past the last, and '\0' matches no tile character.
  EXPECT_EQ(data.Tile(45, 1), '\0');
}

}  // namespace
