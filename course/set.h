#pragma once
// The groups of built-in courses, each defined in its own file.

#include <array>

#include "course/map.h"

namespace course {

const std::array<MapRows, 10>& CoursesOneToTen();
const std::array<MapRows, 5>& CoursesElevenToFifteen();
const std::array<MapRows, 5>& CoursesSixteenToTwenty();
const std::array<MapRows, 10>& CoursesTwentyOneToThirty();

}  // namespace course
