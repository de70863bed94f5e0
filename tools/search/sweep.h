#pragma once
// A frame-by-frame sweep for key scripts that take a ball from the run's start to a goal, over
// the game's own Keys and vertical step: every ball of one frame tries every key, and the balls
// of the next frame that agree closely count as one. It finds ways that need a long detour
// away from the goal, where a search led by the distance to the goal goes astray.

#include <cstddef>
#include <string>

#include "sim/headless_run.h"
#include "sim/map_source.h"

namespace sweep {

struct Options {
  int max_frames = 4000;      // no script longer than this
  std::size_t width = 50000;  // balls kept from one frame to the next
  std::string keys = ".LR";   // the key choices tried in every frame
  double position_unit = 3;   // balls this close in BallX, in pixels, ...
  double speed_unit = 0.5;    // ... and in SpeedX, count as one (BallY to 2, SpeedY to 1)
  int workers = 1;            // threads that play the balls of a frame
  std::string opening;        // keys played before the sweep begins, one per frame
};

struct Result {
  bool found = false;
  std::string script;      // one key character per frame, the goal reached in its last frame
  std::size_t widest = 0;  // the most balls any frame held
};

Result Sweep(const sim::MapSource& source, const Options& options);

}  // namespace sweep
