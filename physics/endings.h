#pragma once
// The two endings of a run, run by Jumps, and the failure that turns a step into a miss.

#include <exception>

#include "physics/ball.h"

namespace physics {

// Raised where the vertical step cannot go on; Jumps ends the run as a miss instead.
struct StepFailure : std::exception {
  const char* what() const noexcept override { return "the vertical step failed"; }
};

// Records, unlock, automatic save, goal banner and course advance. A failed save throws
// StepFailure after the record has been taken.
void GoalSequence(World& w);
// The miss banner.
void MissSequence(World& w);

}  // namespace physics
