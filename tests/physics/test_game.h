#pragma once
// One run's worth of ball and map state, over an empty map that a test fills tile by tile.
// The physics needs nothing more: no window, no pictures, no folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "course/map.h"
#include "physics/ball.h"

namespace physics_test {

// Tiles written into one row from a column rightwards.
struct Tiles {
  int column, row;
  const char* tiles;
};

struct TestGame {
  TestGame() {
    for (auto& row : course.Map) row.assign(course::kColumns, course::TileEmpty);
  }

  // Writes `tiles` into one row from `column` rightwards.
  void Put(int column, int row, std::string_view tiles) {
    for (char t : tiles) course.SetTile(column++, row, t);
  }
  void Put(const std::vector<Tiles>& map) {
    for (const Tiles& t : map) Put(t.column, t.row, t.tiles);
  }
  // The tiles of one row from a column, as many as `like` has.
  std::string TilesAt(const Tiles& like) const {
    return course.Map[static_cast<std::size_t>(like.row)].substr(
        static_cast<std::size_t>(like.column), std::string_view(like.tiles).size());
  }
  void HoldLeft(bool held) { LeftKey = held ? -1 : 0; }
  void HoldRight(bool held) { RightKey = held ? -1 : 0; }

  course::CourseData course;
  physics::Ball ball;
  std::int16_t SwitchState = -1;
  std::int16_t LeftKey = 0, RightKey = 0;
  physics::World world{course, ball, SwitchState, LeftKey, RightKey};
};

}  // namespace physics_test
