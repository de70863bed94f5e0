/*
 * Loads a built-in map into an editable copy and reads or replaces single tiles of it.
 */
#include "course/map.h"

namespace course {

void CourseData::ChangeCourse(const std::int16_t& Bango) {
  const int number = Bango;
  const MapRows* source = nullptr;
  if (number >= 0 && number < kCourses)
    source = &BuiltInCourse(number);
  else if (number == kBackdrop)
    source = &Backdrop();
  else
    return;
  // Each row is copied into its own string, so SetTile leaves the built-in map intact and
  // reloading restores it.
  for (int r = 0; r < kRows; ++r)
    Map[static_cast<std::size_t>(r)] = (*source)[static_cast<std::size_t>(r)];
}

char CourseData::Tile(int column, int row) const {
  const std::string& line = Map[static_cast<std::size_t>(row)];
  // An empty row gives '\0' even for column 0.
  if (column >= static_cast<int>(line.size())) return '\0';
  return line[static_cast<std::size_t>(column)];
}

void CourseData::SetTile(int column, int row, char tile) {
  Map[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = tile;
  ++TilesSet;  // wraps after 2^32 replacements, which only asks for one full comparison more
}

}  // namespace course
