// The set's difficulty curve, as the difficulty measure sees it with the README's options:
// each group of ten courses clearly harder than the one before, only small dips from one
// course to the next, course 30 the hardest of the designed courses, and every tile kind a
// designed course has met on its clearing route. Courses 1, 10 and 11 are as given and anchor
// the curve; they are measured but not held to the designers' rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "course/map.h"
#include "sim/map_source.h"
#include "tools/difficulty/difficulty.h"

namespace {

constexpr double kGroupStep = 3;   // at least this much harder on average than the group before
constexpr double kLargestDip = 6;  // a breather after a hard course, no more

bool IsGiven(int number) { return number == 1 || number == 10 || number == 11; }

struct Measured {
  std::vector<difficulty::Figures> figures;
  std::vector<double> scores;  // by course number; [0] unused
};

const Measured& Set() {
  static const Measured measured = [] {
    difficulty::Options options;
    options.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<difficulty::Course> courses;
    for (int n = 1; n <= course::kCourses; ++n) {
      const std::string name = std::string("course") + (n < 10 ? "0" : "") + std::to_string(n);
      std::ifstream in(std::string(RONDELIX_SCRIPTS) + "/" + name + ".keys");
      std::string script;
      std::getline(in, script);
      courses.push_back({std::to_string(n), sim::LoadMap(std::to_string(n - 1)), script});
    }
    Measured m{difficulty::Measure(courses, options), {0}};
    for (const difficulty::Figures& f : m.figures)
      m.scores.push_back(difficulty::Score(f, options));
    return m;
  }();
  return measured;
}

double GroupMean(int first) {
  double sum = 0;
  for (int n = first; n < first + 10; ++n) sum += Set().scores[static_cast<std::size_t>(n)];
  return sum / 10;
}

TEST(DifficultyCurve, EachGroupOfTenIsClearlyHarderThanTheOneBefore) {
  for (int n = 1; n <= course::kCourses; ++n)
    ASSERT_GT(Set().scores[static_cast<std::size_t>(n)], 0) << "course " << n << " has no par";
  EXPECT_GE(GroupMean(11), GroupMean(1) + kGroupStep);
  EXPECT_GE(GroupMean(21), GroupMean(11) + kGroupStep);
}

TEST(DifficultyCurve, DipsAreSmallAndCourseThirtyIsTheHardestDesignedCourse) {
  const std::vector<double>& s = Set().scores;
  for (std::size_t n = 2; n < s.size(); ++n)
    EXPECT_GE(s[n], s[n - 1] - kLargestDip) << "course " << n << " after course " << n - 1;
  for (int n = 2; n < course::kCourses; ++n) {
    if (IsGiven(n)) continue;
    EXPECT_LT(s[static_cast<std::size_t>(n)], s.back()) << "course " << n << " against 30";
  }
}

TEST(DifficultyCurve, EveryTileKindOfADesignedCourseIsMetOnItsRoute) {
  for (int n = 1; n <= course::kCourses; ++n) {
    if (IsGiven(n)) continue;
    EXPECT_EQ(Set().figures[static_cast<std::size_t>(n - 1)].untouched, "")
        << "course " << n << ": kinds its clearing route never meets";
  }
}

}  // namespace
