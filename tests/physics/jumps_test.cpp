// The vertical step: gravity, the tile tests and their order, the response and the goal test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/ball.h"
#include "tests/physics/jump_cases.h"
#include "tests/physics/test_game.h"

namespace {

using physics::StepEnd;
using physics_test::TestGame;

using physics_test::JumpCase;
using physics_test::kGoOn;
using physics_test::kJumpCases;
using physics_test::Tiles;

TEST(Jumps, OneStepFromASetPosition) {
  for (const JumpCase& c : kJumpCases) {
    SCOPED_TRACE(c.name);
    TestGame g;
    physics_test::Prepare(g, c);
    const physics::StepReport report = physics::Jumps(g.world);
    EXPECT_EQ(report.end, c.want.end);
    EXPECT_EQ(report.flipped, c.want.switch_state != c.start.switch_state)
        << "a flip is reported exactly when the switch state changed";
    EXPECT_EQ(g.ball.PrevY, c.start.y);
    EXPECT_EQ(g.ball.BallX, c.want.x);
    EXPECT_EQ(g.ball.BallY, c.want.y);
    EXPECT_EQ(g.ball.SpeedY, c.want.speed_y);
    EXPECT_EQ(g.SwitchState, c.want.switch_state);
    for (const Tiles& t : c.want_map)
      EXPECT_EQ(g.TilesAt(t), t.tiles) << "row " << t.row << " from column " << t.column;
  }
}

TEST(Jumps, FreeFallReachesTenAndStays) {
  TestGame g;
  // The map is empty, so nothing stops the fall. The twelve steps add 97.5 and end at y 113.5, far
  // above the last row, so no Miss comes in between.
  g.ball = {16, 16, 0, 5, 0};
  // Each step adds a half until 10 is reached; the two further tens show that the limit holds.
  const float kSpeeds[] = {5.5f, 6, 6.5f, 7, 7.5f, 8, 8.5f, 9, 9.5f, 10, 10, 10};
  float y = 16;
  for (float want : kSpeeds) {
    physics::Jumps(g.world);
    // The ball moves by the speed after gravity, not before it: the first step goes from 16 to
    // 21.5, not to 21.
    y += want;
    EXPECT_EQ(g.ball.SpeedY, want);
    EXPECT_EQ(g.ball.BallY, y);
  }
}

// What a landing speed is worth in free air, where gravity alone ends the rise.
struct Rise {
  float speed_y;  // as a landing leaves it
  float height;   // how far the ball's top rises
  int steps;      // steps to the highest point
};

TEST(Jumps, RiseHeightsAfterEachLanding) {
  // The height is the sum of the speeds on the way up. From -10 the moves are 9.5, 9 and so on
  // down to 0.5, which is 19 steps of 5 on average, or 95; from -5 it is 9 steps of 2.5, and from
  // -14 it is 27 steps of 7.
  const Rise kRises[] = {{-10, 95, 19}, {-5, 22.5f, 9}, {-14, 189, 27}};
  for (const Rise& r : kRises) {
    SCOPED_TRACE("SpeedY " + std::to_string(r.speed_y));
    TestGame g;
    // Starting at 400 leaves enough room: the longest rise, 189, ends at y 211, still well inside
    // the map.
    g.ball = {16, 400, 0, r.speed_y, 0};
    float highest = 400;
    int steps = 0;
    // The start speeds are multiples of the half that gravity adds, so SpeedY meets 0 exactly and
    // the loop ends there. From -10 that takes 20 steps, the last of them without a move.
    while (g.ball.SpeedY < 0) {
      physics::Jumps(g.world);
      ++steps;
      // y grows downwards, so the smallest value is the highest point.
      if (g.ball.BallY < highest) highest = g.ball.BallY;
    }
    EXPECT_EQ(400 - highest, r.height);
    EXPECT_EQ(steps, r.steps + 1) << "the step with SpeedY 0 does not move the ball";
    EXPECT_EQ(g.ball.BallY, highest);
    EXPECT_EQ(g.ball.SpeedY, 0);
  }
}

// A ball on a switch under a ceiling lands and flips, bumps, lands and flips again.
TEST(Jumps, SwitchUnderACeilingFlipsEverySecondStep) {
  TestGame g;
  g.Put(1, 3, "1");
  g.Put(1, 5, "7");
  g.ball = {16, 64, 0, -10, 0};  // just landed on the switch, filling row 4
  std::vector<std::int16_t> states;
  for (int i = 0; i < 6; ++i) {
    physics::Jumps(g.world);
    states.push_back(g.SwitchState);
  }
  EXPECT_EQ(states, (std::vector<std::int16_t>{-1, 0, 0, -1, -1, 0}));
}

}  // namespace
