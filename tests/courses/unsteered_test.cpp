// In course numbers 20 and 28 a ball that is never steered falls straight down column 1 and out
// through the floor: played through rondelix-sim with no key held, the run ends as a miss.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

struct Frame {
  int k = 0;
  float x = 0, y = 0, sx = 0, sy = 0;
};

TEST(UnsteeredBall, FallsStraightOutOfColumnOne) {
  for (const int number : {20, 28}) {
    SCOPED_TRACE("course " + std::to_string(number));
    const testing_support::ToolResult run =
        testing_support::RunTool(RONDELIX_SIM, {"run", std::to_string(number - 1), "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = run.OutLines();
    ASSERT_GE(lines.size(), 38u);
    // The frame lines, then the ending, then the 36 rows of the map.
    const std::string ending = lines[lines.size() - 37];
    std::vector<Frame> frames;
    for (std::size_t i = 0; i + 37 < lines.size(); ++i) {
      std::istringstream in(lines[i]);
      Frame f;
      int switch_state = 0;
      ASSERT_TRUE(in >> f.k >> f.x >> f.y >> f.sx >> f.sy >> switch_state) << lines[i];
      frames.push_back(f);
    }
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(ending, "miss " + std::to_string(frames.back().k));
    for (const Frame& f : frames) {
      EXPECT_EQ(f.x, 16.0f) << "frame " << f.k << " left column 1";
      EXPECT_EQ(f.sx, 0.0f) << "frame " << f.k;
      EXPECT_GT(f.sy, 0.0f) << "frame " << f.k << " stopped or bounced on the way down";
    }
    // Lost only once the ball's bottom row would lie below row 35.
    EXPECT_GE(frames.back().y, 560.5f);
  }
}

}  // namespace
