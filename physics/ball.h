#pragma once
// The ball and the map alone: the horizontal and vertical steps and the goal test. What a step
// leads to on screen or on disk (the switch redraw, the goal and miss sequences, the records)
// is the game's; a step only reports what happened.

#include <cstdint>

#include "course/map.h"

namespace physics {

struct Ball {
  float BallX = 16, BallY = 16;
  float SpeedX = 0, SpeedY = 5;
  float PrevY = 16;
};

// Everything one step works on, as views of the game's state. The arrows are the key-state
// entries of Left and Right: -1 while held.
struct World {
  course::CourseData& course;
  Ball& ball;
  std::int16_t& SwitchState;
  const std::int16_t& LeftKey;
  const std::int16_t& RightKey;
};

// How a vertical step ended: a miss is any failure after the vertical move (in play, a row
// looked up below the map).
enum class StepEnd { Continue, Goal, Miss };

struct StepReport {
  StepEnd end = StepEnd::Continue;
  bool flipped = false;  // SwitchState flipped: every switch block wants drawing again
};

// The horizontal step: steering, damping, limit, move and side walls.
void Keys(World& w);
// The side-wall test again after a switch flip, at the rows of PrevY.
void Hosei(World& w);
// The vertical step: gravity, move, the nineteen tile tests, the response and the goal test.
// A failure after the move stops the step where it is and reports a miss.
StepReport Jumps(World& w);

}  // namespace physics
