// rondelix-sweep: the scripts it finds reach the goal when played by the game's own code, they
// do not depend on how many workers share the frames, it can go on from a given opening, and it
// says so when there is no goal.

#include "tools/search/sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tests/support/replay.h"

namespace {

using testing_support::Map;
using testing_support::Replay;

struct Course {
  const char* name;
  sim::MapSource map;
};

const std::vector<Course>& Courses() {
  static const std::vector<Course> courses = {
      // The start is shut in under a block: the ball gets out only along row 2, in the one
      // frame after a landing, and the goal lies at the far end under the ceiling.
      {"out under a block",
       Map({{1, "101"}, {2, "1" + std::string(42, '0') + "51"}, {3, std::string(45, '1')}})},
      // The goal is right below the start's floor: the way round goes out at the far side,
      // down, and back along the storey below.
      {"the long way round", Map({{4, std::string(42, '1') + "001"},
                                  {20, "1" + std::string(42, '0') + "11"},
                                  {21, "105" + std::string(42, '1')}})},
  };
  return courses;
}

// Narrow frames are enough on these small courses and keep the test quick.
sweep::Options Narrow(int workers) {
  sweep::Options options;
  options.width = 2000;
  options.workers = workers;
  return options;
}

TEST(Sweep, FoundScriptsReachTheGoalInTheirLastFrame) {
  for (const Course& c : Courses()) {
    SCOPED_TRACE(c.name);
    const sweep::Result result = sweep::Sweep(c.map, Narrow(1));
    ASSERT_TRUE(result.found);
    int frames = 0;
    EXPECT_EQ(Replay(c.map, result.script, frames), physics::StepEnd::Goal);
    EXPECT_EQ(frames, static_cast<int>(result.script.size()));
  }
}

TEST(Sweep, WorkersDoNotChangeTheScript) {
  for (const Course& c : Courses()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sweep::Sweep(c.map, Narrow(1)).script, sweep::Sweep(c.map, Narrow(3)).script);
  }
}

TEST(Sweep, GoesOnFromAnOpening) {
  const Course& c = Courses().back();
  const std::string whole = sweep::Sweep(c.map, Narrow(1)).script;
  ASSERT_FALSE(whole.empty());
  sweep::Options options = Narrow(2);
  options.opening = whole.substr(0, whole.size() / 2);
  const sweep::Result result = sweep::Sweep(c.map, options);
  ASSERT_TRUE(result.found);
  EXPECT_EQ(result.script.rfind(options.opening, 0), 0u) << "the script does not start with it";
  int frames = 0;
  EXPECT_EQ(Replay(c.map, result.script, frames), physics::StepEnd::Goal);
  EXPECT_EQ(frames, static_cast<int>(result.script.size()));
}

TEST(Sweep, SaysSoWhenNoGoalCanBeReached) {
  // The goal lies under the ceiling, walled in: nothing can enter it from above.
  const sim::MapSource sealed = Map({{1, "100000000000000000000000000000000000000000151"}});
  sweep::Options options = Narrow(2);
  options.max_frames = 300;
  const sweep::Result result = sweep::Sweep(sealed, options);
  EXPECT_FALSE(result.found);
  EXPECT_TRUE(result.script.empty());
  EXPECT_GT(result.widest, 0u);
}

}  // namespace
