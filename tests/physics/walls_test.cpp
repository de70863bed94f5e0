// The horizontal step and the side-wall test after a flip, one step from a set position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/ball.h"
#include "tests/physics/test_game.h"

namespace {

using physics_test::TestGame;

using physics_test::Tiles;

// Picks the function a row runs: Keys for the ordinary horizontal move, Hosei for the side-wall
// test after a flip.
enum class Step { Keys, Hosei };

// Starting state in the order of the table's columns. It is not the member order of physics::Ball,
// which takes PrevY last.
struct Ball {
  float x, y, prev_y, speed_x, speed_y;
};
// BallY has no field here because a row expects it unchanged.
struct After {
  float x, speed_x, speed_y;
};

// One row of the table: the tiles and switch state around the ball, its start, the keys held and
// the exact result of a single step.
struct SideCase {
  const char* name;
  Step step;
  std::vector<Tiles> map;
  std::int16_t switch_state;
  Ball ball;
  const char* keys;  // L and R held
  After want;
};

// Short names keep the table's columns narrow enough to line up.
constexpr Step kKeys = Step::Keys;
constexpr Step kHosei = Step::Hosei;

// A wall in column 0 beside rows 0 to 3; the ball at y 16 tests rows 1 and 1.
const std::vector<Tiles> kLeftWall{{0, 0, "1"}, {0, 1, "1"}, {0, 2, "1"}, {0, 3, "1"}};

// clang-format off
const SideCase kSideCases[] = {
    //                           map            state  x      y      PrevY  SpeedX  SpeedY keys   x          SpeedX       SpeedY
    {"left wall, kick with Right",
     kKeys,  kLeftWall,           -1, {20,    16,    0,     -6,     3},   "R",  {16,        5.5f,        -5}},
    {"left wall, no key",
     kKeys,  kLeftWall,           -1, {20,    16,    0,     -6,     3},   "",   {16,        1.9333334f,  3}},
    {"kick threshold: -2 bounces to exactly 0.5 and kicks",
     kKeys,  kLeftWall,           -1, {16,    16,    0,     -2,     3},   "R",  {16,        1.5f,        -5}},
    {"kick threshold: -1.99 bounces below 0.5",
     kKeys,  kLeftWall,           -1, {16,    16,    0,     -1.99f, 3},   "R",  {16,        0.49666667f, 3}},
    {"a kick at a left wall needs Right, not Left",
     kKeys,  kLeftWall,           -1, {16,    16,    0,     -2,     3},   "L",  {16,        0.8333333f,  3}},
    {"both keys damp like none",
     kKeys,  {},                  -1, {100,   16,    0,     3,      3},   "LR", {102.9f,    2.9f,        3}},
    {"no key damps",
     kKeys,  {},                  -1, {100,   16,    0,     3,      3},   "",   {102.9f,    2.9f,        3}},
    {"limit: 5.5 with Right reaches 6 exactly",
     kKeys,  {},                  -1, {100,   16,    0,     5.5f,   3},   "R",  {106,       6,           3}},
    {"limit: 6.25 is cut to 6",
     kKeys,  {},                  -1, {100,   16,    0,     5.75f,  3},   "R",  {106,       6,           3}},
    {"limit: -5.5 with Left reaches -6",
     kKeys,  {},                  -1, {100,   16,    0,     -5.5f,  3},   "L",  {94,        -6,          3}},
    {"limit: -6.25 is cut to -6",
     kKeys,  {},                  -1, {100,   16,    0,     -5.75f, 3},   "L",  {94,        -6,          3}},
    {"right edge of the map is a wall",
     kKeys,  {},                  -1, {700,   16,    0,     6,      3},   "R",  {704,       -2,          3}},
    {"right wall kick with Left",
     kKeys,  {{7, 1, "1"}},       -1, {100,   16,    0,     2,      3},   "L",  {96,        -1.5f,       -5}},
    {"a kick during a fast rise slows it",
     kKeys,  kLeftWall,           -1, {20,    16,    0,     -6,     -14}, "R",  {16,        5.5f,        -5}},
    {"corner: two snaps and a ninth of the speed",
     kKeys,  {{2, 1, "11"}},      -1, {40,    16,    0,     0.9f,   3},   "",   {48,        0.096666664f, 3}},
    {"half pixels: x 15.5 tests only column 1",
     kKeys,  {{0, 1, "1"}, {2, 1, "1"}},
                                  -1, {15.5f, 16,    0,     0,      3},   "",   {15.5f,     0,           3}},
    {"half pixels: x 16.5 tests columns 1 and 2",
     kKeys,  {{2, 1, "1"}},       -1, {16.5f, 16,    0,     0,      3},   "",   {16,        0,           3}},
    {"half pixels: y 15.5 tests only row 1",
     kKeys,  {{7, 2, "1"}},       -1, {100,   15.5f, 0,     2,      3},   "",   {101.933334f, 1.9333333f, 3}},
    {"half pixels: y 16.5 tests rows 1 and 2",
     kKeys,  {{7, 2, "1"}},       -1, {100,   16.5f, 0,     2,      3},   "",   {96,        -0.6444444f, 3}},
    {"Hosei: a switch block solid after the flip, on the right",
     kHosei, {{7, 1, "9"}},       0,  {100,   40,    16,    2,      3},   "",   {96,        -0.6666667f, 3}},
    {"Hosei: the same with Left held kicks and keeps SpeedY",
     kHosei, {{7, 1, "9"}},       0,  {100,   40,    16,    2,      3},   "L",  {96,        -2,          3}},
    {"Hosei: the block on the left, Right held: direction is not looked at",
     kHosei, {{6, 1, "9"}},       0,  {100,   40,    16,    2,      3},   "R",  {112,       -2,          3}},
    {"Hosei tests the rows of PrevY, not of BallY",
     kHosei, {{7, 3, "9"}},       0,  {100,   40,    16,    2,      3},   "L",  {100,       2,           3}},
    {"Hosei: a flip that leaves both columns free changes nothing",
     kHosei, {{7, 1, "8"}},       0,  {100,   40,    16,    2,      3},   "LR", {100,       2,           3}},
    {"Hosei: a left wall bounce from -5.5 gives 1.8333334",
     kHosei, kLeftWall,           -1, {14.5f, 40,    16,    -5.5f,  3},   "",   {16,        1.8333334f,  3}},
};
// clang-format on

TEST(SideWalls, OneStepFromASetPosition) {
  // The expected numbers follow from a few rules. A held key adds 0.5 and no key takes off a
  // thirtieth before the ball moves; a wall sets the ball at its edge and turns a third of the
  // speed round. With no key, -6 becomes -5.8 and x 20 becomes 14.2, which is in column 0, so x is
  // set to 16 and SpeedX to 5.8 / 3 = 1.9333334. A kick gives back the full speed instead: with
  // Right, -6 becomes -5.5 and then 5.5.
  for (const SideCase& c : kSideCases) {
    SCOPED_TRACE(c.name);
    TestGame g;
    g.Put(c.map);
    g.SwitchState = c.switch_state;
    // The order changes here: physics::Ball takes both speeds before PrevY, while the row has
    // PrevY before them. All are floats, so a mix-up would compile without a word.
    g.ball = {c.ball.x, c.ball.y, c.ball.speed_x, c.ball.speed_y, c.ball.prev_y};
    const std::string keys = c.keys;
    g.HoldLeft(keys.find('L') != std::string::npos);
    g.HoldRight(keys.find('R') != std::string::npos);
    if (c.step == Step::Keys)
      physics::Keys(g.world);
    else
      physics::Hosei(g.world);
    // EXPECT_EQ compares floats exactly, so a change in the order of the arithmetic in the physics
    // can fail a row by its last bit alone.
    EXPECT_EQ(g.ball.BallX, c.want.x);
    EXPECT_EQ(g.ball.SpeedX, c.want.speed_x);
    EXPECT_EQ(g.ball.SpeedY, c.want.speed_y);
    EXPECT_EQ(g.ball.BallY, c.ball.y) << "the horizontal step never moves the ball vertically";
  }
}

// One tile character under one switch state, and whether it blocks sideways movement.
struct TileAsWall {
  char tile;
  std::int16_t switch_state;
  bool wall;
};

// Moving right from x 100 into column 7.
TEST(SideWalls, WhichTilesStopTheBallFromTheSide) {
  // Tile 8 is solid at SwitchState -1 and tile 9 at 0, so both appear twice with opposite answers.
  // Tiles 0, 1 and 7 are repeated at 0 to show that the switch does not affect them.
  const TileAsWall kTiles[] = {
      {'0', -1, false}, {'1', -1, true}, {'2', -1, true}, {'3', -1, true}, {'4', -1, true},
      {'5', -1, true},  {'6', -1, true}, {'7', -1, true}, {'8', -1, true}, {'8', 0, false},
      {'9', -1, false}, {'9', 0, true},  {'7', 0, true},  {'1', 0, true},  {'0', 0, false},
  };
  for (const TileAsWall& t : kTiles) {
    SCOPED_TRACE(std::string("tile ") + t.tile + " with SwitchState " +
                 std::to_string(t.switch_state));
    TestGame g;
    // Column 7 starts at x 112 and the ball is 16 wide, so a ball stopped by this tile rests at
    // 96.
    g.Put(7, 1, std::string(1, t.tile));
    g.SwitchState = t.switch_state;
    // With Right held, SpeedX goes from 2 to 2.5. Nothing in the way gives x 102.5; a wall gives x
    // 96 and -2.5 / 3 = -0.8333333. Right points at the wall, so there is no kick to blur the two
    // outcomes.
    g.ball = {100, 16, 2, 3, 0};
    g.HoldRight(true);
    physics::Keys(g.world);
    if (t.wall) {
      EXPECT_EQ(g.ball.BallX, 96);
      EXPECT_EQ(g.ball.SpeedX, -0.8333333f);
    } else {
      EXPECT_EQ(g.ball.BallX, 102.5f);
      EXPECT_EQ(g.ball.SpeedX, 2.5f);
    }
  }
}

// The corner's second frame: the ball, left inside the second column, is set one further on.
TEST(SideWalls, CornerThenFreeColumnMovesTheBallOn) {
  TestGame g;
  g.Put(2, 1, "11");
  // The two tiles fill x 32 to 63, so the ball starts across both of them.
  g.ball = {40, 16, 0.9f, 3, 0};
  physics::Keys(g.world);
  // 48 is the right edge of column 2 but still inside solid column 3. The second step means
  // something only from there, hence the ASSERT.
  ASSERT_EQ(g.ball.BallX, 48);
  physics::Keys(g.world);
  // Column 3 now blocks on the left, so the ball goes to that column's right edge, 4 * 16 = 64.
  EXPECT_EQ(g.ball.BallX, 64);
}

// After Hosei kicked toward the block on its left, the next frame's Keys meets it again.
TEST(SideWalls, HoseiKickThenKeysAtTheSameRows) {
  TestGame g;
  g.Put(6, 1, "9");
  g.SwitchState = 0;
  // BallY equals PrevY because Hosei tests the rows of PrevY and Keys those of BallY; with both at
  // 16 the two steps meet the same tile in row 1.
  g.ball = {100, 16, 2, 3, 16};
  g.HoldRight(true);
  physics::Hosei(g.world);
  ASSERT_EQ(g.ball.BallX, 112);
  // The speed still points at the block on the left, which is what makes the next step hit it
  // again.
  ASSERT_EQ(g.ball.SpeedX, -2);
  physics::Keys(g.world);
  // Right turns -2 into -1.5 and x 112 into 110.5, back in column 6. The bounce gives 0.5, just
  // enough for a kick, so SpeedX becomes 1.5 and SpeedY -5.
  EXPECT_EQ(g.ball.BallX, 112);
  EXPECT_EQ(g.ball.SpeedX, 1.5f);
  EXPECT_EQ(g.ball.SpeedY, -5);
}

// A left test point at -15.5 or less gives column -1, which is a wall; the ball is set at 0.
TEST(SideWalls, ColumnLeftOfTheMapIsAWall) {
  TestGame g;
  // With no key -2 damps to -1.9333333, which takes x to about -15.93 and so into column -1. The
  // bounce then leaves 1.9333333 / 3 = 0.6444444.
  g.ball = {-14, 16, -2, 3, 0};
  physics::Keys(g.world);
  EXPECT_EQ(g.ball.BallX, 0);
  EXPECT_EQ(g.ball.SpeedX, 0.6444444f);
}

}  // namespace
