#pragma once
// The tile map of the course on screen and the built-in set that is loaded into it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace course {

inline constexpr int kRows = 36;
inline constexpr int kColumns = 45;
inline constexpr int kTile = 16;  // a tile's width and height in pixels
inline constexpr int kCourses = 30;
inline constexpr int kLastCourse = kCourses - 1;
inline constexpr int kBackdrop = 100;  // the title backdrop's map number

inline constexpr char TileEmpty = '0';
inline constexpr char TileBlock = '1';
inline constexpr char TileSpring = '2';
inline constexpr char TileSoft = '3';
inline constexpr char TileBreakable = '4';
inline constexpr char TileGoal = '5';
inline constexpr char TileSinking = '6';
inline constexpr char TileSwitch = '7';
inline constexpr char TileSwitch1 = '8';
inline constexpr char TileSwitch2 = '9';

using MapRows = std::array<std::string_view, kRows>;

// The built-in maps: courses 0-29 and the backdrop.
const MapRows& BuiltInCourse(int index);
const MapRows& Backdrop();

struct CourseData {
  // Row 0 at the top; the tile at column c, row r is Map[r][c].
  std::array<std::string, kRows> Map;

  // Loads course 0-29 or the backdrop (100); any other number leaves Map as it was.
  void ChangeCourse(const std::int16_t& Bango);

  // The tile at (column, row), or '\0' for a column past 44. The caller keeps the row in 0-35
  // and the column at 0 or more.
  char Tile(int column, int row) const;
  // Replaces one tile, keeping the row's length.
  void SetTile(int column, int row, char tile);
  // How many tiles SetTile has replaced: the search tools tell by it that a step rewrote none.
  std::uint32_t TilesSet = 0;
};

}  // namespace course
