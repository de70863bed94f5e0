// The start lies against the left wall, so Right is the way out: in no course does Right, held
// from the first frame or first pressed at any frame of the first second and then held, keep
// the ball in place for good (its x within two pixels of where Right found it, up to 3000
// frames with no goal or miss).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/map.h"
#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tools/difficulty/difficulty.h"

namespace {

constexpr int kLimit = 3000;

class StartTrap : public testing::TestWithParam<int> {};

TEST_P(StartTrap, RightHeldNeverKeepsTheBallInPlace) {
  const int number = GetParam();
  const sim::MapSource map = sim::LoadMap(std::to_string(number - 1));
  sim::HeadlessRun game;
  const std::vector<int> traps = difficulty::StartTraps(game, map, kLimit);
  std::string frames;
  for (int f : traps) frames += " " + std::to_string(f);
  EXPECT_TRUE(traps.empty()) << "course " << number
                             << ": Right held after this many frames of no key keeps the ball "
                                "in place:"
                             << frames;
}

INSTANTIATE_TEST_SUITE_P(Courses, StartTrap, testing::Range(1, course::kCourses + 1),
                         [](const testing::TestParamInfo<int>& course) {
                           return "Course" + std::to_string(course.param);
                         });

}  // namespace
