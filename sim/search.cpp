#include "sim/search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <unordered_set>
#include <vector>

#include "course/lookup.h"
#include "sim/rewrites.h"

namespace sim {

namespace {

constexpr int kCells = course::kRows * course::kColumns;
constexpr int kFar = std::numeric_limits<int>::max() / 4;

// Tiles rewritten since the run's start, as (row * 45 + column, tile), in order.

struct State {
  physics::Ball ball;
  std::int16_t switch_state;
  std::uint32_t rewrites;  // index into the rewrite sets
  int frames;
  int parent;  // -1 for the run's start
  char key;    // held for the frames from the parent's to this one's
};

// A goal tile under a sinking tile is lost when the ball lands on that tile: the sinking tile
// takes its place.
bool Enterable(const MapRows& map, int r, int c) {
  const auto tile = [&](int row) {
    return map[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
  };
  return tile(r) == course::TileGoal && (r == 0 || tile(r - 1) != course::TileSinking);
}

// An estimate of how far a goal is, in tile steps, from each tile in each switch state: a
// search back from the goal tiles through the tiles the ball might pass in that state, with
// breakable and sinking tiles passable at a cost (they can go away), and a switch tile joining
// the two states at the tile above it. Gravity is left out. Index: state (0 for -1, 1 for 0),
// row, column.
std::vector<int> GoalDistances(const MapRows& map) {
  constexpr int kMovable = 4, kFlip = 2;
  auto tile = [&](int r, int c) {
    return map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  // The cost of passing through a tile in a state, or 0 where it is solid.
  auto through = [](char t, int layer) {
    if (t == course::TileEmpty) return 1;
    if (t == (layer == 0 ? course::TileSwitch2 : course::TileSwitch1)) return 1;
    if (t == course::TileBreakable || t == course::TileSinking) return kMovable;
    return 0;
  };
  std::vector<int> dist(2 * kCells, kFar);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto reach = [&](int node, int d) {
    if (d < dist[static_cast<std::size_t>(node)])
      open.push({dist[static_cast<std::size_t>(node)] = d, node});
  };
  for (int layer = 0; layer < 2; ++layer)
    for (int r = 0; r < course::kRows; ++r)
      for (int c = 0; c < course::kColumns; ++c)
        if (Enterable(map, r, c)) reach(layer * kCells + r * course::kColumns + c, 0);
  while (!open.empty()) {
    const auto [d, node] = open.top();
    open.pop();
    if (d > dist[static_cast<std::size_t>(node)]) continue;
    const int layer = node / kCells, cell = node % kCells;
    const int r = cell / course::kColumns, c = cell % course::kColumns;
    const bool goal = dist[static_cast<std::size_t>(node)] == 0;
    // The tiles a move into this one can come from: below, above, either side.
    const int from[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    for (const auto& f : from) {
      const int pr = r + f[0], pc = c + f[1];
      if (pr < 0 || pr >= course::kRows || pc < 0 || pc >= course::kColumns) continue;
      if (goal && f[0] != -1) continue;  // a goal is entered from above only
      const int cost = through(tile(pr, pc), layer);
      if (cost == 0) continue;
      reach(layer * kCells + pr * course::kColumns + pc, d + cost);
    }
    // Landing on a switch below this tile flips the state.
    if (r + 1 < course::kRows && tile(r + 1, c) == course::TileSwitch)
      reach((1 - layer) * kCells + cell, d + kFlip);
  }
  return dist;
}

// States that agree in all of this count as one: positions to 2 pixels, speeds to 0.5 and 1,
// the switch and the rewritten tiles.
struct Bucket {
  std::uint64_t ball;
  std::uint32_t rewrites;
  bool operator==(const Bucket&) const = default;
};

struct BucketHash {
  std::size_t operator()(const Bucket& b) const {
    return std::hash<std::uint64_t>{}(b.ball * 0x9E3779B97F4A7C15ULL ^ b.rewrites);
  }
};

Bucket BucketOf(const State& s) {
  // Each quantity in 12 bits: positions stay within ±4096 pixels, speeds far within ±2048.
  auto q = [](float v, float unit) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(v / unit)) & 0xFFF);
  };
  return {q(s.ball.BallX, 2) | q(s.ball.BallY, 2) << 12 | q(s.ball.SpeedX, 0.5f) << 24 |
              q(s.ball.SpeedY, 1) << 36 | static_cast<std::uint64_t>(s.switch_state & 1) << 48,
          s.rewrites};
}

class Searcher {
 public:
  Searcher(HeadlessRun& game, const MapSource& source, const SearchOptions& options)
      : game_(game), start_map_(source.rows), options_(options) {
    dist_ = GoalDistances(start_map_);
    rewrite_sets_.push_back({});
    rewrite_ids_[{}] = 0;
    game_.Start(source.rows, source.course_no);
  }

  SearchResult Run() {
    SearchResult result;
    Keep(State{game_.ball, game_.form.SwitchState, 0, 0, -1, '.'});
    while (!open_.empty() && states_.size() < options_.max_states) {
      const int index = open_.top().second;
      open_.pop();
      for (char key : options_.keys) {
        const int goal_frame = Expand(index, key);
        if (goal_frame > 0) {
          result.found = true;
          result.script = ScriptTo(static_cast<int>(states_.size()) - 1, goal_frame);
          result.states = states_.size();
          return result;
        }
      }
    }
    result.states = states_.size();
    result.nearest_distance = Distance(states_[static_cast<std::size_t>(nearest_)]);
    result.nearest_script = ScriptTo(nearest_, states_[static_cast<std::size_t>(nearest_)].frames);
    return result;
  }

 private:
  // Puts a state into the game: the ball, the switch and the map with its rewrites.
  void Load(const State& s) {
    game_.ball = s.ball;
    game_.form.SwitchState = s.switch_state;
    game_.form.CourseOver = 0;
    RestoreMap(game_.course, start_map_, rewrite_sets_[s.rewrites]);
  }

  std::uint32_t RewritesNow() {
    const Rewrites now = RewritesSince(game_.course, start_map_);
    const auto [it, added] =
        rewrite_ids_.try_emplace(now, static_cast<std::uint32_t>(rewrite_sets_.size()));
    if (added) rewrite_sets_.push_back(now);
    return it->second;
  }

  // Holds `key` from state `index` for up to `hold` frames. Returns the frame of a goal, or 0.
  int Expand(int index, char key) {
    const State from = states_[static_cast<std::size_t>(index)];
    Load(from);
    int frame = from.frames;
    for (int i = 0; i < options_.hold && frame < options_.max_frames; ++i) {
      ++frame;
      game_.Steer(frame, key);
      const physics::StepEnd end = physics::Jumps(game_.form.world).end;
      if (end == physics::StepEnd::Miss) return 0;
      if (end == physics::StepEnd::Goal) {
        states_.push_back({game_.ball, game_.form.SwitchState, 0, frame, index, key});
        return frame;
      }
    }
    if (frame == from.frames) return 0;
    Keep(State{game_.ball, game_.form.SwitchState, RewritesNow(), frame, index, key});
    return 0;
  }

  void Keep(const State& s) {
    if (!seen_.insert(BucketOf(s)).second) return;
    states_.push_back(s);
    const int index = static_cast<int>(states_.size()) - 1;
    if (Distance(s) < Distance(states_[static_cast<std::size_t>(nearest_)])) nearest_ = index;
    open_.push({Priority(s), index});
  }

  // The estimate at the tile under the ball's centre.
  int Distance(const State& s) const {
    const int c = course::TileIndex(s.ball.BallX + 8.0);
    const int r = course::TileIndex(s.ball.BallY + 8.0);
    if (r < 0 || r >= course::kRows || c < 0 || c >= course::kColumns) return kFar;
    const int layer = s.switch_state == -1 ? 0 : 1;
    return dist_[static_cast<std::size_t>(layer * kCells + r * course::kColumns + c)];
  }

  // About 4 pixels a frame: a tile step costs some 4 frames.
  double Priority(const State& s) const {
    return s.frames + options_.greed * 4.0 * std::min(Distance(s), 100000);
  }

  std::string ScriptTo(int index, int goal_frame) const {
    std::string script(static_cast<std::size_t>(goal_frame), '.');
    for (int i = index; states_[static_cast<std::size_t>(i)].parent >= 0;) {
      const State& s = states_[static_cast<std::size_t>(i)];
      const State& parent = states_[static_cast<std::size_t>(s.parent)];
      for (int f = parent.frames; f < s.frames; ++f) script[static_cast<std::size_t>(f)] = s.key;
      i = s.parent;
    }
    return script;
  }

  HeadlessRun& game_;
  const MapRows start_map_;
  const SearchOptions options_;
  std::vector<int> dist_;
  std::vector<State> states_;
  int nearest_ = 0;
  std::vector<Rewrites> rewrite_sets_;
  std::map<Rewrites, std::uint32_t> rewrite_ids_;
  std::unordered_set<Bucket, BucketHash> seen_;
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open_;
};

}  // namespace

SearchResult SearchScript(HeadlessRun& game, const MapSource& source,
                          const SearchOptions& options) {
  return Searcher(game, source, options).Run();
}

}  // namespace sim
