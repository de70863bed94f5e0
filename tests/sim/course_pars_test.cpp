// The clearing scripts give each course a par; later courses take longer, on the whole: the
// second half of the set and the last ten courses each take longer on average than the courses
// before them. The frames come from the replays the per-course script rows kept.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/sim/course_replays.h"

namespace {

using namespace sim_test;

TEST(CourseScripts, ParTimesRiseOnTheWhole) {
  std::vector<double> par(kCourses + 1, 0);
  for (int number = 1; number <= kCourses; ++number) {
    SCOPED_TRACE(CourseName(number));
    std::string script;
    ASSERT_NO_FATAL_FAILURE(ReadScript(number, script));
    const ToolResult run = Replay(number, script);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream ending(EndingOf(run));
    std::string word;
    int frames = 0;
    ending >> word >> frames;
    ASSERT_EQ(word, "goal");
    par[static_cast<std::size_t>(number)] = frames;
  }
  auto mean = [&](int from, int to) {
    double sum = 0;
    for (int n = from; n <= to; ++n) sum += par[static_cast<std::size_t>(n)];
    return sum / (to - from + 1);
  };
  EXPECT_LT(mean(1, 15), mean(16, 30));
  EXPECT_LT(mean(1, 10), mean(21, 30));
  EXPECT_LT(mean(1, 10), mean(11, 20));
}

}  // namespace
