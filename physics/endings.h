#pragma once
// The two endings of a run, run by Jumps, and the failure that turns a step into a miss.

#include <exception>

#include "physics/ball.h"

namespace physics {

// Raised where the vertical step cannot go on; Jumps ends the run as a miss instead.
struct StepFailure : std::exception {
  const char* what() const noexcept override { return "the vertical step failed"; }
};

// The goal up to its automatic save: records, unlock and the Save control. A failed save
// throws StepFailure after the record has been taken.
void GoalRecords(World& w);
// The rest of the goal: snapshot, goal banner, course advance. Nothing here fails of its own;
// what fails inside the banner's pumps is the window's handlers' failure, not the step's.
void GoalBanner(World& w);
// The miss banner.
void MissSequence(World& w);

}  // namespace physics
