/*
 * Turns a running game into small snapshots and back, and estimates how far a ball is from a goal.
 * Take finds the tiles that differ from the start map and has Intern number that set; Load
 * rebuilds the map from the number. A LoadedMap belongs to one game and spares both directions the
 * map scan while TilesSet is unchanged. GoalDistances and DistanceAt share one index layout, layer
 * first, then row, then column.
 */
#include "tools/search/state_store.h"

#include <cmath>
#include <functional>
#include <queue>

#include "course/lookup.h"

namespace search {

namespace {

constexpr int kCells = course::kRows * course::kColumns;

}  // namespace

StateStore::StateStore(const MapRows& start) : start_(start) {
  // Set 0 is the empty one, so number 0 stands for the start map.
  sets_.push_back({});
  numbers_[{}] = 0;
}

// The scan goes in cell order, so equal maps give equal vectors, which Intern needs to find a
// known set. With 45 columns, row 2, column 3 becomes 93, and Load gets back 93 / 45 = 2 and 93 %
// 45 = 3.
Rewrites StateStore::RewritesIn(const course::CourseData& course) const {
  Rewrites now;
  for (std::size_t r = 0; r < start_.size(); ++r) {
    const std::string& row = course.Map[r];
    if (row == start_[r]) continue;
    for (std::size_t c = 0; c < row.size(); ++c)
      if (row[c] != start_[r][c])
        now.push_back({static_cast<std::uint16_t>(r * course::kColumns + c), row[c]});
  }
  return now;
}

Rewrites StateStore::RewritesIn(const course::CourseData& course, const LoadedMap& loaded) const {
  if (loaded.rewrites != LoadedMap::kNone && loaded.tiles_set == course.TilesSet)
    return sets_[loaded.rewrites];
  return RewritesIn(course);
}

// Adding a set can move the elements of sets_, so it must not overlap with Load or RewritesIn on
// other threads; the sweep interns only after joining its workers.
std::uint32_t StateStore::Intern(const Rewrites& rewrites) {
  const auto [it, added] = numbers_.try_emplace(rewrites, static_cast<std::uint32_t>(sets_.size()));
  if (added) sets_.push_back(rewrites);
  return it->second;
}

Snapshot StateStore::Take(const sim::HeadlessRun& game, const LoadedMap& loaded) {
  return {game.form.ball, game.form.SwitchState, Intern(RewritesIn(game.form.course, loaded))};
}

void StateStore::Load(sim::HeadlessRun& game, const Snapshot& s, LoadedMap& loaded) const {
  game.form.ball = s.ball;
  game.form.SwitchState = s.switch_state;
  // A snapshot does not hold CourseOver, so a value left by the last try would carry over.
  game.form.CourseOver = 0;
  course::CourseData& course = game.form.course;
  if (loaded.rewrites == s.rewrites && loaded.tiles_set == course.TilesSet) return;
  for (std::size_t r = 0; r < start_.size(); ++r)
    if (course.Map[r] != start_[r]) course.Map[r] = start_[r];
  for (const auto& [cell, tile] : sets_[s.rewrites])
    course.SetTile(cell % course::kColumns, cell / course::kColumns, tile);
  // Read after the SetTile calls, so that the tiles set here do not count as later changes.
  loaded = {s.rewrites, course.TilesSet};
}

std::uint64_t GridCell(const physics::Ball& b, std::int16_t switch_state, double x_unit,
                       double speed_x_unit) {
  // Rounding down keeps cells equally wide across zero: with unit 2, -0.5 falls in cell -1, stored
  // as 4095, and 0.5 in cell 0.
  auto q = [](float v, double unit) {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(v / unit)) & 0xFFF);
  };
  return q(b.BallX, x_unit) | q(b.BallY, 2) << 12 | q(b.SpeedX, speed_x_unit) << 24 |
         q(b.SpeedY, 1) << 36 | static_cast<std::uint64_t>(switch_state & 1) << 48;
}

// Dijkstra's search, run backwards: a tile's distance includes the cost of passing that tile. With
// movable_cost 4, an empty tile above a goal gets 1 and a breakable one above that gets 5.
std::vector<int> GoalDistances(const MapRows& map, const DistanceRules& rules) {
  const int layers = rules.by_switch_state ? 2 : 1;
  auto tile = [&](int r, int c) {
    return map[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  // The cost of passing through a tile in a layer, or 0 where it is solid.
  auto through = [&](char t, int layer) {
    // Since 0 means solid, movable_cost must be positive for those tiles to be passable.
    if (t == course::TileEmpty) return 1;
    if (!rules.by_switch_state && (t == course::TileSwitch1 || t == course::TileSwitch2)) return 1;
    if (rules.by_switch_state && t == (layer == 0 ? course::TileSwitch2 : course::TileSwitch1))
      return 1;
    if (t == course::TileBreakable || t == course::TileSinking) return rules.movable_cost;
    return 0;
  };
  std::vector<int> dist(static_cast<std::size_t>(layers * kCells), kFar);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  auto reach = [&](int node, int d) {
    if (d < dist[static_cast<std::size_t>(node)])
      open.push({dist[static_cast<std::size_t>(node)] = d, node});
  };
  for (int layer = 0; layer < layers; ++layer)
    for (int r = 0; r < course::kRows; ++r)
      for (int c = 0; c < course::kColumns; ++c)
        if (tile(r, c) == course::TileGoal &&
            !(rules.sinking_spoils_goal && r > 0 && tile(r - 1, c) == course::TileSinking))
          reach(layer * kCells + r * course::kColumns + c, 0);
  while (!open.empty()) {
    const auto [d, node] = open.top();
    open.pop();
    // A shorter way was found after this entry was queued.
    if (d > dist[static_cast<std::size_t>(node)]) continue;
    const int layer = node / kCells, cell = node % kCells;
    const int r = cell / course::kColumns, c = cell % course::kColumns;
    // Each move costs at least 1, so only goal tiles have distance 0.
    const bool goal = d == 0;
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
    if (rules.by_switch_state && r + 1 < course::kRows && tile(r + 1, c) == course::TileSwitch)
      reach((1 - layer) * kCells + cell, d + rules.flip_cost);
  }
  return dist;
}

// The layer must exist in the table: one built without by_switch_state has only layer 0. kFar also
// comes back for tiles with no way to a goal.
int DistanceAt(const std::vector<int>& distances, const physics::Ball& ball, int layer) {
  const int c = course::TileIndex(ball.BallX + 8.0);
  const int r = course::TileIndex(ball.BallY + 8.0);
  if (r < 0 || r >= course::kRows || c < 0 || c >= course::kColumns) return kFar;
  return distances[static_cast<std::size_t>(layer * kCells + r * course::kColumns + c)];
}

}  // namespace search
