#pragma once
// What both search tools keep of a state and how they put it back into the game: the ball, the
// switch and the tiles rewritten since the run's start, stored by number so that a state does
// not copy the map; the grid on which two states count as one; and the estimate of how far a
// goal is.

#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "course/map.h"
#include "physics/ball.h"
#include "sim/headless_run.h"

namespace search {

using sim::MapRows;

// (row × 45 + column, tile) for every tile that differs from the map as built.
using Rewrites = std::vector<std::pair<std::uint16_t, char>>;

// A state of a run between two frames.
struct Snapshot {
  physics::Ball ball;
  std::int16_t switch_state;
  std::uint32_t rewrites;  // the number of its set of rewritten tiles
};

// What one game's map holds since its last Load: that state's set of rewritten tiles, for as
// long as the game's course has set no tile since.
struct LoadedMap {
  static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  std::uint32_t rewrites = kNone;
  std::uint32_t tiles_set = 0;
};

class StateStore {
 public:
  explicit StateStore(const MapRows& start);

  // The tiles the game's map holds rewritten since the run's start.
  Rewrites RewritesIn(const course::CourseData& course) const;
  // The same, without looking at the map when no tile was set since it was loaded.
  Rewrites RewritesIn(const course::CourseData& course, const LoadedMap& loaded) const;
  // The number of a set of rewritten tiles, adding it when it is new.
  std::uint32_t Intern(const Rewrites& rewrites);
  const Rewrites& RewritesOf(std::uint32_t number) const { return sets_[number]; }

  // The state the game is in now.
  Snapshot Take(const sim::HeadlessRun& game, const LoadedMap& loaded = {});
  // Puts a state into the game: the ball, the switch and the map with its rewrites; the map is
  // left alone when it holds them already.
  void Load(sim::HeadlessRun& game, const Snapshot& s, LoadedMap& loaded) const;

  const MapRows& StartMap() const { return start_; }

 private:
  const MapRows start_;
  std::vector<Rewrites> sets_;
  std::map<Rewrites, std::uint32_t> numbers_;
};

// The grid cell of a ball and switch: BallX to `x_unit` pixels, BallY to 2, SpeedX to
// `speed_x_unit`, SpeedY to 1, each in 12 bits (positions stay within ±4096 pixels, speeds far
// within ±2048), and the switch state.
std::uint64_t GridCell(const physics::Ball& ball, std::int16_t switch_state, double x_unit,
                       double speed_x_unit);

// How the distance estimate treats the tiles.
struct DistanceRules {
  bool by_switch_state;      // open switch blocks only, in two layers joined at each switch
  int movable_cost;          // passing a breakable or sinking tile, which can go away
  int flip_cost;             // joining the two layers at the tile above a switch
  bool sinking_spoils_goal;  // a goal under a sinking tile counts for none
};
inline constexpr int kFar = std::numeric_limits<int>::max() / 4;  // no way to a goal

// An estimate of how far a goal is, in tile steps, from each tile: a search back from the goal
// tiles (entered from above only) through the tiles the ball might pass. Gravity is left out.
// Index: layer (0 for SwitchState -1, 1 for 0; one layer without by_switch_state), row, column.
std::vector<int> GoalDistances(const MapRows& map, const DistanceRules& rules);

// The estimate at the tile under the ball's centre, kFar outside the map.
int DistanceAt(const std::vector<int>& distances, const physics::Ball& ball, int layer);

}  // namespace search
