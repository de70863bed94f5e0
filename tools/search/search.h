#pragma once
// A search for key scripts that take a ball from the run's start to a goal, over the game's own
// Keys and vertical step.

#include <cstddef>
#include <string>

#include "sim/headless_run.h"
#include "sim/map_source.h"

namespace search {

using sim::HeadlessRun;
using sim::MapSource;

struct SearchOptions {
  int max_frames = 6000;             // no script longer than this
  std::size_t max_states = 3000000;  // states kept before giving up
  int hold = 2;                      // frames each key choice is held for
  std::string keys = ".LRB";         // the key choices tried
  double greed = 2;                  // weight of the distance estimate against frames spent
};

struct SearchResult {
  bool found = false;
  std::string script;  // one key character per frame, the goal reached in its last frame
  std::size_t states = 0;
  // Without a goal: the script to the state that came nearest to one, and how near, in tile
  // steps of the estimate.
  std::string nearest_script;
  int nearest_distance = 0;
};

SearchResult SearchScript(HeadlessRun& game, const MapSource& source, const SearchOptions& options);

}  // namespace search
