/*
 * Gathers the one-based numbers of all unbuilt courses first, so a single failure lists every gap
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "course/map.h"

namespace {

TEST(CourseSet, AllCoursesBuilt) {
  std::string missing;
  for (int index = 0; index < course::kCourses; ++index)
    if (!course::IsBuilt(index)) missing += " " + std::to_string(index + 1);
  EXPECT_TRUE(missing.empty()) << "course numbers not built yet:" << missing;
}

}  // namespace
