#pragma once
// The ball's state and the run's flags that the physics reads and writes.

#include <cstdint>
#include <string>

#include "course/map.h"
#include "scores/scores.h"
#include "shell/window.h"

namespace physics {

struct Ball {
  float BallX = 16, BallY = 16;
  float SpeedX = 0, SpeedY = 5;
  float PrevY = 16;
};

struct Run {
  std::int16_t SwitchState = -1;
  std::string PlayMode;  // "start" or "trial"; empty before the first choice
  std::int16_t StartCourse = 0;
  std::int16_t CourseOver = 0;
};

// Everything one step works on. CourseNo, ElapsedTime and KeyState live in the window.
struct World {
  course::CourseData& course;
  Ball& ball;
  Run& run;
  shell::Window& window;
  scores::Scores& scores;
};

// How a vertical step ended. A goal whose automatic save failed ends as a miss.
enum class StepEnd { Continue, Goal, Miss };

// The horizontal step: steering, damping, limit, move and side walls.
void Keys(World& w);
// The side-wall test again after a switch flip, at the rows of PrevY.
void Hosei(World& w);
// The vertical step: gravity, move, tile tests, response and the goal test; a goal or any
// failure after the move runs the goal or the miss sequence before it returns.
StepEnd Jumps(World& w);

// The vertical step up to its goal test, without the goal and miss sequences: what Jumps does
// before a banner, for tools that play many runs. A failure after the move gives Miss.
StepEnd VerticalStep(World& w);
}  // namespace physics
