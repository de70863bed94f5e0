#include "tools/search/sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "tools/search/state_store.h"

namespace sweep {

namespace {

using search::Rewrites;
using search::Snapshot;
using Ball = search::Snapshot;

// Blind to gravity and to the switch, every tile that can ever be open costs one step: the
// estimate only ranks the states of a crowded frame.
constexpr search::DistanceRules kRules{false, 1, 0, false};

class Sweeper {
 public:
  Sweeper(const sim::MapSource& source, const Options& options)
      : store_(source.rows), options_(options) {
    steps_ = search::GoalDistances(source.rows, kRules);
    for (int i = 0; i < std::max(1, options_.workers); ++i) {
      games_.push_back(std::make_unique<sim::HeadlessRun>());
      games_.back()->Start(source.rows, source.course_no);
    }
    loaded_.resize(games_.size());
  }

  Result Run() {
    Result result;
    // The sweep starts where the given opening leaves the ball.
    sim::HeadlessRun& first = *games_.front();
    const int opening = static_cast<int>(options_.opening.size());
    for (int k = 1; k <= opening; ++k) {
      first.Steer(k, options_.opening[static_cast<std::size_t>(k - 1)]);
      const physics::StepEnd end = physics::Jumps(first.form.world).end;
      if (end == physics::StepEnd::Miss) return result;
      if (end == physics::StepEnd::Goal) {
        result.found = true;
        result.script = options_.opening.substr(0, static_cast<std::size_t>(k));
        return result;
      }
    }
    std::vector<Ball> frame{store_.Take(first)};
    for (int k = opening + 1; k <= options_.max_frames; ++k) {
      // Each worker plays its share of the balls; the merge below goes in ball order, so the
      // outcome does not depend on how many workers there are.
      std::vector<std::vector<Step>> steps(frame.size());
      std::vector<std::thread> workers;
      const std::size_t share = (frame.size() + games_.size() - 1) / games_.size();
      for (std::size_t w = 0; w < games_.size(); ++w)
        workers.emplace_back([&, w] {
          for (std::size_t i = w * share; i < std::min(frame.size(), (w + 1) * share); ++i)
            steps[i] = Play(*games_[w], loaded_[w], frame[i], k);
        });
      for (std::thread& t : workers) t.join();
      std::vector<Ball> next;
      std::vector<std::pair<std::int32_t, char>> links;
      // Per set of rewritten tiles, the balls' positions and speeds already kept.
      std::unordered_map<std::uint32_t, std::unordered_set<std::uint64_t>> seen;
      for (std::size_t i = 0; i < frame.size(); ++i)
        for (const Step& step : steps[i]) {
          if (step.end == physics::StepEnd::Goal) {
            result.found = true;
            result.script = ScriptTo(static_cast<std::int32_t>(i), step.key);
            return result;
          }
          const std::uint32_t was = frame[i].rewrites;
          const Ball ball{
              step.ball, step.switch_state,
              step.rewrites == store_.RewritesOf(was) ? was : store_.Intern(step.rewrites)};
          if (!seen[ball.rewrites].insert(BucketOf(ball)).second) continue;
          next.push_back(ball);
          links.push_back({static_cast<std::int32_t>(i), step.key});
        }
      if (next.empty()) break;
      Thin(next, links);
      frame = std::move(next);
      history_.push_back(std::move(links));
      result.widest = std::max(result.widest, frame.size());
    }
    return result;
  }

 private:
  struct Step {
    char key;
    physics::StepEnd end;
    physics::Ball ball;
    std::int16_t switch_state;
    Rewrites rewrites;
  };

  // Every key choice from one ball, played on one worker's game; misses are left out.
  std::vector<Step> Play(sim::HeadlessRun& game, search::LoadedMap& loaded, const Ball& from,
                         int k) {
    std::vector<Step> out;
    for (char key : options_.keys) {
      store_.Load(game, from, loaded);
      game.Steer(k, key);
      const physics::StepEnd end = physics::Jumps(game.form.world).end;
      if (end == physics::StepEnd::Miss) continue;
      out.push_back(
          {key, end, game.ball, game.form.SwitchState, store_.RewritesIn(game.course, loaded)});
    }
    return out;
  }

  // Balls this close count as one.
  std::uint64_t BucketOf(const Ball& b) const {
    return search::GridCell(b.ball, b.switch_state, options_.position_unit, options_.speed_unit);
  }

  int Steps(const Ball& b) const { return search::DistanceAt(steps_, b.ball, 0); }

  // A frame with more balls than the width keeps the half nearest a goal and, of the rest, an
  // even spread, so that a way round through tiles farther off is not lost.
  void Thin(std::vector<Ball>& balls, std::vector<std::pair<std::int32_t, char>>& links) const {
    if (balls.size() <= options_.width) return;
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < balls.size(); ++i) order.push_back({Steps(balls[i]), i});
    std::stable_sort(order.begin(), order.end());
    std::vector<std::size_t> keep;
    const std::size_t nearest = options_.width / 2;
    for (std::size_t i = 0; i < nearest; ++i) keep.push_back(order[i].second);
    const double stride =
        static_cast<double>(order.size() - nearest) / static_cast<double>(options_.width - nearest);
    for (std::size_t j = 0; j < options_.width - nearest; ++j)
      keep.push_back(
          order[nearest + static_cast<std::size_t>(static_cast<double>(j) * stride)].second);
    std::vector<Ball> kept_balls;
    std::vector<std::pair<std::int32_t, char>> kept_links;
    for (std::size_t i : keep) {
      kept_balls.push_back(balls[i]);
      kept_links.push_back(links[i]);
    }
    balls = std::move(kept_balls);
    links = std::move(kept_links);
  }

  // The keys from the run's start to ball `index` of the last frame kept, then `last`.
  std::string ScriptTo(std::int32_t index, char last) const {
    std::string script(1, last);
    for (auto frame = history_.rbegin(); frame != history_.rend(); ++frame) {
      script.push_back((*frame)[static_cast<std::size_t>(index)].second);
      index = (*frame)[static_cast<std::size_t>(index)].first;
    }
    std::reverse(script.begin(), script.end());
    return options_.opening + script;
  }

  std::vector<std::unique_ptr<sim::HeadlessRun>> games_;
  std::vector<search::LoadedMap> loaded_;  // what each game's map holds
  search::StateStore store_;
  const Options options_;
  std::vector<int> steps_;
  std::vector<std::vector<std::pair<std::int32_t, char>>> history_;
};

}  // namespace

Result Sweep(const sim::MapSource& source, const Options& options) {
  return Sweeper(source, options).Run();
}

}  // namespace sweep
