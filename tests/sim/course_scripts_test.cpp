// Every recorded key script reaches its course's goal when replayed through rondelix-sim, with
// the same trace on every run: one row per course, each row's replay kept for the par check.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/sim/course_replays.h"

namespace {

using namespace sim_test;

class CourseScript : public ::testing::TestWithParam<int> {};

TEST_P(CourseScript, ReachesItsGoalTheSameWayEveryTime) {
  const int number = GetParam();
  std::string script;
  ASSERT_NO_FATAL_FAILURE(ReadScript(number, script));
  const ToolResult first = PlayScript(number, script);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string ending = EndingOf(first);
  EXPECT_EQ(ending.rfind("goal ", 0), 0u) << "the run ends with: " << ending;
  const ToolResult second = PlayScript(number, script);
  EXPECT_TRUE(second.out == first.out) << "the trace differs between two runs";
  if (!HasFailure()) StoreReplay(number, script, first);
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseScript, ::testing::Range(1, kCourses + 1),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return CourseName(row.param);
                         });

// A script under another name would never be replayed.
TEST(CourseScripts, TheFolderHoldsOnlyCourseScripts) {
  const std::regex kName("course(0[1-9]|[12][0-9]|30)\\.keys");
  for (const auto& entry : std::filesystem::directory_iterator(RONDELIX_SCRIPTS)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(entry.is_regular_file() && std::regex_match(name, kName))
        << name << " is not named courseNN.keys for a course number NN";
  }
}

}  // namespace
