#pragma once
// The tiles a run has rewritten since its start, and putting a map back to such a state: how
// the search tools store and restore the map of a state without copying all of it.

#include <cstdint>
#include <utility>
#include <vector>

#include "course/map.h"
#include "sim/map_source.h"

namespace sim {

// (row × 45 + column, tile) for every tile that differs from the map as built.
using Rewrites = std::vector<std::pair<std::uint16_t, char>>;

inline Rewrites RewritesSince(const course::CourseData& course, const MapRows& start) {
  Rewrites now;
  for (std::size_t r = 0; r < start.size(); ++r) {
    const std::string& row = course.Map[r];
    if (row == start[r]) continue;
    for (std::size_t c = 0; c < row.size(); ++c)
      if (row[c] != start[r][c])
        now.push_back({static_cast<std::uint16_t>(r * course::kColumns + c), row[c]});
  }
  return now;
}

inline void RestoreMap(course::CourseData& course, const MapRows& start, const Rewrites& rewrites) {
  for (std::size_t r = 0; r < start.size(); ++r)
    if (course.Map[r] != start[r]) course.Map[r] = start[r];
  for (const auto& [cell, tile] : rewrites)
    course.SetTile(cell % course::kColumns, cell / course::kColumns, tile);
}

}  // namespace sim
