#pragma once
// Where a tool's map comes from: a built-in course by index, or a map file.

#include <cstdint>
#include <string>
#include <string_view>

#include "sim/headless_run.h"
#include "sim/tool.h"

namespace sim {

struct MapSource {
  MapRows rows;
  std::int16_t course_no;  // the index whose records a goal touches: 0 for the backdrop or a file
};

// A whole number is a course index: 0-29 for a course, 100 for the title backdrop.
// Anything else is the path of a map file of 36 lines of 45 tile characters "0"-"9".
MapSource LoadMap(std::string_view arg);

}  // namespace sim
