#include "tools/search/search.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_set>
#include <vector>

#include "tools/search/state_store.h"

namespace search {

namespace {

using sim::HeadlessRun;
using sim::MapSource;

struct State {
  Snapshot at;
  int frames;
  int parent;  // -1 for the run's start
  char key;    // held for the frames from the parent's to this one's
};

// The estimate weighs the tiles that can go away and the switch.
constexpr DistanceRules kRules{true, 4, 2, true};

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
  return {GridCell(s.at.ball, s.at.switch_state, 2, 0.5), s.at.rewrites};
}

class Searcher {
 public:
  Searcher(HeadlessRun& game, const MapSource& source, const SearchOptions& options)
      : game_(game), store_(source.rows), options_(options) {
    dist_ = GoalDistances(source.rows, kRules);
    game_.Start(source.rows, source.course_no);
  }

  SearchResult Run() {
    SearchResult result;
    Keep(State{store_.Take(game_), 0, -1, '.'});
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
  // Holds `key` from state `index` for up to `hold` frames. Returns the frame of a goal, or 0.
  int Expand(int index, char key) {
    const State from = states_[static_cast<std::size_t>(index)];
    store_.Load(game_, from.at, loaded_);
    int frame = from.frames;
    for (int i = 0; i < options_.hold && frame < options_.max_frames; ++i) {
      ++frame;
      game_.Steer(frame, key);
      const physics::StepEnd end = physics::Jumps(game_.form.world).end;
      if (end == physics::StepEnd::Miss) return 0;
      if (end == physics::StepEnd::Goal) {
        states_.push_back({{game_.ball, game_.form.SwitchState, 0}, frame, index, key});
        return frame;
      }
    }
    if (frame == from.frames) return 0;
    Keep(State{store_.Take(game_, loaded_), frame, index, key});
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
    return DistanceAt(dist_, s.at.ball, s.at.switch_state == -1 ? 0 : 1);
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
  search::LoadedMap loaded_;  // what game_'s map holds
  StateStore store_;
  const SearchOptions options_;
  std::vector<int> dist_;
  std::vector<State> states_;
  int nearest_ = 0;
  std::unordered_set<Bucket, BucketHash> seen_;
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open_;
};

}  // namespace

SearchResult SearchScript(HeadlessRun& game, const MapSource& source,
                          const SearchOptions& options) {
  return Searcher(game, source, options).Run();
}

}  // namespace search
