/*
 * Supplies a table of single-step cases and a helper that loads one into a game object. Each row
 * pairs a starting map, switch state, position and vertical speed with the position, speed, switch
 * state and ending expected after one step, plus any tiles to look at afterwards. A test calls
 * Prepare, runs its own step once, then compares the outcome with the row's expected half. Because
 * Prepare is a template, the same rows serve different game types, provided each has Put,
 * SwitchState and ball.
 */
#pragma once
// One vertical step from a set position: the cases that the physics' own step and the game's
// step with its endings must both get right.

#include <cstdint>
#include <vector>

#include "physics/ball.h"
#include "tests/physics/test_game.h"

namespace physics_test {

// The ordinary ending: landing, bumping, breaking a tile and flipping the switch all leave the run
// going.
inline constexpr physics::StepEnd kGoOn = physics::StepEnd::Continue;
// Expected when a goal tile lies in the ball's bottom row once landings and bumps have settled its
// height. From y 48.5 the bottom row is 4, so "50" there ends the run; with "51" the block lifts
// the ball to 48, its bottom row becomes 3 and the run goes on.
inline constexpr physics::StepEnd kGoal = physics::StepEnd::Goal;
// Expected when a look-up falls outside the map: below it at y 560.5 (row 36), left of it at x
// -20, or above it at y -17. Column 45, on the right, is an exception and merely counts as having
// no tile.
inline constexpr physics::StepEnd kMiss = physics::StepEnd::Miss;

// The state before the step. Rows fill these fields by position, and After puts the switch state
// after the floats instead of first, so a reordering here could still compile for whole-number
// rows and put values in the wrong fields.
struct Start {
  // Takes -1 or 0, and a landing on tile 7 swaps them. Tile 8 is solid at -1 and open at 0; tile 9
  // is the reverse.
  std::int16_t switch_state;
  // The speed is the one held before the step adds its 0.5 of gravity, and the move uses the sum:
  // y 44 at speed 4 becomes speed 4.5 and y 48.5.
  float x, y, speed_y;
};
// The state after the step, including any correction by a landing or bump. A miss undoes nothing:
// the ball keeps its moved position, such as y -17 at speed -4.5.
struct After {
  // Expected values are whole numbers or halves, which a float holds exactly. A landing on row r
  // gives y = 16r - 16, so row 4 gives 48; a bump under row r gives 16r + 16, so row 3 gives 64. x
  // differs from the start only where a switch flip makes the ball's own cell solid and it is
  // pushed from 16 to 32.
  float x, y, speed_y;
  std::int16_t switch_state;
  physics::StepEnd end;
};

// One row of the table, filled by position.
struct JumpCase {
  // Free text with spaces and punctuation, which GoogleTest does not accept in a parameterised
  // test's name.
  const char* name;
  // Each entry is a column, a row and a string running rightwards from there: {1, 4, "42"} puts 4
  // in column 1 and 2 in column 2.
  std::vector<Tiles> map;
  Start start;
  After want;
  // An empty list makes no statement about the map; it does not mean the map ends up empty. A "0"
  // entry demands an empty cell, as in row 6 of the single-column sinking case, which shows that
  // the tile moved down one row and not two.
  std::vector<Tiles> want_map;  // tiles as they must stand afterwards
};

// Most rows drop the ball from y 44 at speed 4 to y 48.5: top row 3, bottom row 4 (63.5 goes to
// 64). At x 16 it tests column 1 only; at x 24 columns 1 (left) and 2 (right).
// clang-format off
inline const JumpCase kJumpCases[] = {
    //                                         state  x    y       SpeedY     x    y      SpeedY  state  end
    {"first step of a run",
     {},                                       {-1,   16,  16,     5},       {16,  21.5f, 5.5f,   -1,    kGoOn}, {}},
    {"first step: the bottom row is 2",
     {{1, 2, "1"}},                            {-1,   16,  16,     5},       {16,  16,    -10,    -1,    kGoOn}, {}},
    {"first step: row 3 is not reached",
     {{1, 3, "1"}},                            {-1,   16,  16,     5},       {16,  21.5f, 5.5f,   -1,    kGoOn}, {}},
    {"first step: the top row is 1",
     {{1, 1, "1"}},                            {-1,   16,  16,     5},       {16,  32,    3,      -1,    kGoOn}, {}},
    {"48.5 lands on row 4 and is lifted to 48",
     {{1, 4, "1"}},                            {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {}},
    {"47.5 does not reach row 4",
     {{1, 4, "1"}},                            {-1,   16,  43,     4},       {16,  47.5f, 4.5f,   -1,    kGoOn}, {}},
    {"47 hits a ceiling in row 2",
     {{1, 2, "1"}},                            {-1,   16,  51.5f,  -5},      {16,  48,    3,      -1,    kGoOn}, {}},
    {"47.5 passes a ceiling in row 2",
     {{1, 2, "1"}},                            {-1,   16,  52,     -5},      {16,  47.5f, -4.5f,  -1,    kGoOn}, {}},
    {"560 keeps the bottom row at 35",
     {},                                       {-1,   16,  550,    9.5f},    {16,  560,   10,     -1,    kGoOn}, {}},
    {"560.5 drops out of the map",
     {},                                       {-1,   16,  550.5f, 9.5f},    {16,  560.5f, 10,    -1,    kMiss}, {}},
    {"soft block: LandSoft",
     {{1, 4, "3"}},                            {-1,   16,  44,     4},       {16,  48,    -5,     -1,    kGoOn}, {}},
    {"spring: LandSpring",
     {{1, 4, "2"}},                            {-1,   16,  44,     4},       {16,  48,    -14,    -1,    kGoOn}, {}},
    {"soft ceiling: BumpSoft",
     {{1, 3, "3"}},                            {-1,   16,  44,     4},       {16,  64,    1,      -1,    kGoOn}, {}},
    {"top 2 over bottom 1: BumpSpring comes last",
     {{1, 3, "2"}, {1, 4, "1"}},               {-1,   16,  44,     4},       {16,  64,    5,      -1,    kGoOn}, {}},
    {"top 1 over bottom 2: LandSpring comes last",
     {{1, 3, "1"}, {1, 4, "2"}},               {-1,   16,  44,     4},       {16,  48,    -14,    -1,    kGoOn}, {}},
    {"breakable under both bottom cells",
     {{1, 4, "44"}},                           {-1,   24,  44,     4},       {24,  48,    -10,    -1,    kGoOn}, {{1, 4, "00"}}},
    {"breakable under a single column",
     {{1, 4, "4"}},                            {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {{1, 4, "0"}}},
    {"breakable left, spring right: LandSpring",
     {{1, 4, "42"}},                           {-1,   24,  44,     4},       {24,  48,    -14,    -1,    kGoOn}, {{1, 4, "02"}}},
    {"sinking in row 35 vanishes",
     {{1, 35, "6"}},                           {-1,   16,  535,    9.5f},    {16,  544,   -10,    -1,    kGoOn}, {{1, 35, "0"}}},
    {"sinking onto a goal replaces it",
     {{1, 4, "6"}, {1, 5, "5"}},               {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {{1, 4, "0"}, {1, 5, "6"}}},
    {"sinking onto a block replaces it",
     {{1, 4, "6"}, {1, 5, "1"}},               {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {{1, 4, "0"}, {1, 5, "6"}}},
    {"two sinking tiles both move down",
     {{1, 4, "66"}, {1, 5, "11"}},             {-1,   24,  44,     4},       {24,  48,    -10,    -1,    kGoOn}, {{1, 4, "00"}, {1, 5, "66"}}},
    {"sinking under a single column moves once",
     {{1, 4, "6"}},                            {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {{1, 4, "0"}, {1, 5, "6"}, {1, 6, "0"}}},
    {"switch under both bottom cells flips once",
     {{1, 4, "77"}},                           {-1,   24,  44,     4},       {24,  48,    -10,    0,     kGoOn}, {{1, 4, "77"}}},
    {"switch flips back from 0",
     {{1, 4, "7"}},                            {0,    16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {}},
    {"switch block 1 is solid while -1",
     {{1, 4, "8"}},                            {-1,   16,  44,     4},       {16,  48,    -10,    -1,    kGoOn}, {}},
    {"switch block 1 is open while 0",
     {{1, 4, "8"}},                            {0,    16,  44,     4},       {16,  48.5f, 4.5f,   0,     kGoOn}, {}},
    {"switch block 2 is open while -1",
     {{1, 4, "9"}},                            {-1,   16,  44,     4},       {16,  48.5f, 4.5f,   -1,    kGoOn}, {}},
    {"switch block 2 is solid while 0",
     {{1, 4, "9"}},                            {0,    16,  44,     4},       {16,  48,    -10,    0,     kGoOn}, {}},
    {"switch block 1 ceiling while -1",
     {{1, 3, "8"}},                            {-1,   16,  44,     4},       {16,  64,    3,      -1,    kGoOn}, {}},
    {"switch block 2 ceiling while 0",
     {{1, 3, "9"}},                            {0,    16,  44,     4},       {16,  64,    3,      0,     kGoOn}, {}},
    // Falling from y 78 to 83: rows 5 and 6 now, rows 4 and 5 at PrevY. Hosei runs at the flip
    // and pushes the ball off the block that the flip made solid before tests 7 and 9 look.
    {"switch landing, one 9 over the ball's column: Hosei moves it off, Land",
     {{1, 6, "7"}, {1, 5, "9"}},               {-1,   16,  78,     4.5f},    {32,  80,    -10,    0,     kGoOn}, {}},
    {"switch landing, 99 over the ball: still under a block, Bump",
     {{1, 6, "7"}, {1, 5, "99"}},              {-1,   16,  78,     4.5f},    {32,  96,    3,      0,     kGoOn}, {}},
    // Rising from y 98 to 93.5: top row 5, bottom row 6.
    {"rising into a breakable: Bump, nothing breaks",
     {{1, 5, "4"}},                            {-1,   16,  98,     -5},      {16,  96,    3,      -1,    kGoOn}, {{1, 5, "4"}}},
    {"rising into a sinking tile: Bump, nothing sinks",
     {{1, 5, "6"}},                            {-1,   16,  98,     -5},      {16,  96,    3,      -1,    kGoOn}, {{1, 5, "6"}, {1, 6, "0"}}},
    {"rising into a switch: Bump, no flip",
     {{1, 5, "7"}},                            {-1,   16,  98,     -5},      {16,  96,    3,      -1,    kGoOn}, {}},
    {"rising into a goal: Bump, no goal",
     {{1, 5, "5"}},                            {-1,   16,  98,     -5},      {16,  96,    3,      -1,    kGoOn}, {}},
    {"rising with a block in the bottom row still lands",
     {{1, 6, "1"}},                            {-1,   16,  98,     -5},      {16,  80,    -10,    -1,    kGoOn}, {}},
    {"bottom cells 5 and 0: goal in the same step",
     {{1, 4, "50"}},                           {-1,   24,  44,     4},       {24,  48.5f, 4.5f,   -1,    kGoal}, {}},
    {"bottom cells 5 and 1: lifted out of the goal's row",
     {{1, 4, "51"}},                           {-1,   24,  44,     4},       {24,  48,    -10,    -1,    kGoOn}, {}},
    {"a bump lowers the goal test to the row under the ceiling",
     {{1, 2, "1"}, {1, 3, "5"}},               {-1,   16,  51.5f,  -5},      {16,  48,    3,      -1,    kGoal}, {}},
    {"column 45 has no tile: only column 44 counts",
     {{44, 4, "1"}},                           {-1,   705, 44,     4},       {705, 48,    -10,    -1,    kGoOn}, {}},
    {"column 45 has no tile: nothing to land on",
     {},                                       {-1,   705, 44,     4},       {705, 48.5f, 4.5f,   -1,    kGoOn}, {}},
    {"a column left of the map is a miss",
     {},                                       {-1,   -20, 44,     4},       {-20, 48.5f, 4.5f,   -1,    kMiss}, {}},
    // Bottom row 0 and top row -1: test 1 breaks the tile, test 5 fails; the break stays.
    {"a failed look-up keeps what the step had done",
     {{1, 0, "4"}},                            {-1,   16,  -12.5f, -5},      {16,  -17,   -4.5f,  -1,    kMiss}, {{1, 0, "0"}}},
};
// clang-format on

// Sets up the case's map, switch and ball.
template <typename Game>
void Prepare(Game& g, const JumpCase& c) {
  g.Put(c.map);
  // Must be in place before the step runs, since it decides whether tiles 8 and 9 are solid.
  g.SwitchState = c.start.switch_state;
  // Filled by position, so this depends on the order of the ball's members. Only x, y and the
  // vertical speed come from the case; the other two values start at zero.
  g.ball = {c.start.x, c.start.y, 0, c.start.speed_y, 0};
}

}  // namespace physics_test
