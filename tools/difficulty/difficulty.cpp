/*
 * Measures how hard courses are by replaying them headless, many times over, and turning the
 * outcomes into a table. Measure lays out one flat list of jobs, threads take them by index and
 * run each through Play, and the results are then folded into one Figures per course, from which
 * Score and Table work. The replay functions call Start on the run they are given before the first
 * step, so one HeadlessRun can serve job after job. Random choices come from a Dice built from
 * seed, kind and trial, which keeps them independent of thread timing.
 */
#include "tools/difficulty/difficulty.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numeric>
#include <set>
#include <thread>

#include "physics/ball.h"
#include "shell/window.h"

namespace difficulty {

namespace {

// The order matters: draws and slip numbers index into this list or into what is left of it, so
// reordering it changes the figures a given seed yields.
constexpr char kKeys[] = {'.', 'L', 'R', 'B'};

// The kinds of run, each with a stream of random draws of its own.
enum Kind : std::uint64_t { kPar, kSlip, kRandom, kTrap, kSingle };

struct Job {
  std::size_t course;
  Kind kind;
  // Its meaning depends on the kind: the Dice trial for kSlip and kRandom, the count of frames
  // without a key for kTrap, and frame and replacement key packed together for kSingle.
  int trial;
};

// The result is an int for every kind: kPar gives a frame number, the others 0 or 1, so that
// Measure can add them up.
int Play(sim::HeadlessRun& game, const Course& course, const Job& job, const Options& options) {
  switch (job.kind) {
    case kPar:
      return GoalFrame(game, course.map, course.script, options.frames);
    case kSlip: {
      // The kind doubles as the stream number, so slipped replay 5 and random play 5 start from
      // different states under the same seed.
      Dice dice(options.seed, kSlip, static_cast<std::uint64_t>(job.trial));
      const std::string slipped = Slipped(course.script, options.slip_share, dice);
      return GoalFrame(game, course.map, slipped, options.frames) > 0;
    }
    case kRandom: {
      Dice dice(options.seed, kRandom, static_cast<std::uint64_t>(job.trial));
      return RandomPlayClears(game, course.map, dice, options.hold, options.frames);
    }
    case kTrap:
      return StuckHoldingRight(game, course.map, job.trial, options.frames);
    case kSingle: {
      // Three jobs per frame: trial 7 is frame 7 / 3 = 2 with replacement key 7 % 3 = 1.
      const std::string slipped =
          OneSlip(course.script, static_cast<std::size_t>(job.trial / 3), job.trial % 3);
      return GoalFrame(game, course.map, slipped, options.frames) > 0;
    }
  }
  return 0;
}

// "0-3, 7, 12-14".
std::string Ranges(const std::vector<int>& frames) {
  // Expects ascending numbers. For 0, 1, 2, 3, 7, j runs on to the 3, giving "0-3", and i resumes
  // at the 7, which stands alone. An empty list gives an empty text.
  std::string text;
  for (std::size_t i = 0; i < frames.size();) {
    std::size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(frames[i]);
    if (j > i) text += "-" + std::to_string(frames[j]);
    i = j + 1;
  }
  return text;
}

// A share of the trials as a percentage, to as many places as the trials can tell apart.
std::string Percent(int count, int trials) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 100.0 * count / std::max(trials, 1));
  std::string s = text;
  // The two decimals guarantee a point, which stops the trimming before it reaches the whole part:
  // "12.50" becomes "12.5", and "100.00" becomes "100." and then "100".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s + " %";
}

}  // namespace

Dice::Dice(std::uint64_t seed, std::uint64_t stream, std::uint64_t trial)
    : state_(seed ^ (stream << 56) ^ (trial * 0x9E3779B97F4A7C15u)) {
  // One draw is thrown away, so the first value a caller sees comes from the second step of the
  // state.
  Next();
}

// SplitMix64: small, fast, and fully defined by its few lines.
std::uint64_t Dice::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::uint32_t Dice::Below(std::uint32_t n) {
  // Scales the upper 32 bits of a draw by n and keeps the whole part, with no remainder taken.
  // With n = 4, upper bits of 0xC0000000 are three quarters of the range and give 3. The product
  // of two 32-bit values fits in 64 bits.
  return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
}

std::string Slipped(const std::string& script, double share, Dice& dice) {
  // Must come before the clamp, whose lower bound of 1 would otherwise exceed an upper bound of 0.
  if (script.empty()) return script;
  // A share of 0.02 slips 6 frames of a 300-frame script; for 10 frames it rounds to 0 and is
  // raised to 1.
  const std::size_t count = std::clamp<std::size_t>(
      static_cast<std::size_t>(std::lround(share * static_cast<double>(script.size()))), 1,
      script.size());
  // The first `count` places of a partial shuffle are the frames that slip.
  std::vector<std::size_t> frames(script.size());
  std::iota(frames.begin(), frames.end(), std::size_t{0});
  std::string slipped = script;
  for (std::size_t i = 0; i < count; ++i) {
    // Picks among the places from i onward, so a frame already chosen can't be drawn again and
    // exactly `count` different frames slip.
    const std::size_t pick = i + dice.Below(static_cast<std::uint32_t>(frames.size() - i));
    std::swap(frames[i], frames[pick]);
    // A reference into the copy: the old key must be excluded from `others` before the last line
    // of the loop overwrites it.
    char& key = slipped[frames[i]];
    std::string others;
    for (char k : kKeys)
      if (k != key) others += k;
    key = others[dice.Below(static_cast<std::uint32_t>(others.size()))];
  }
  return slipped;
}

// Needs `frame` inside the script and `other` from 0 to 2. For a frame holding 'R' the candidates
// are ".LB", so 1 gives 'L'.
std::string OneSlip(const std::string& script, std::size_t frame, int other) {
  std::string slipped = script;
  std::string others;
  for (char k : kKeys)
    if (k != script[frame]) others += k;
  slipped[frame] = others[static_cast<std::size_t>(other)];
  return slipped;
}

std::string UntouchedKinds(sim::HeadlessRun& game, const sim::MapSource& map,
                           const std::string& script, int frames) {
  std::set<char> listed;
  for (const std::string& row : map.rows)
    for (char t : row)
      if (t != course::TileEmpty) listed.insert(t);
  std::set<char> met;
  game.Start(map.rows, map.course_no);
  for (int k = 1; k <= frames; ++k) {
    // Map and switch state are taken ahead of the step, so that the tiles are judged as they stood
    // when the ball ran into them.
    const auto before = game.course.Map;
    const std::int16_t state = game.form.SwitchState;
    const std::size_t i = static_cast<std::size_t>(k - 1);
    game.Steer(k, i < script.size() ? script[i] : '.');
    const physics::StepEnd end = physics::Jumps(game.form.world).end;
    if (end == physics::StepEnd::Goal) met.insert(course::TileGoal);
    // Tiles are 16 pixels wide. Rounding down rather than toward zero puts -1 in cell -1, outside
    // the map, instead of in cell 0.
    const auto cell = [](float at) { return static_cast<int>(std::floor(at / 16)); };
    // A ball at x = 32 covers pixels 32 to 47; grown by one on each side it reaches from 31 to 48,
    // which is columns 1 to 3.
    const int left = cell(game.ball.BallX - 1), right = cell(game.ball.BallX + 16);
    const int top = cell(game.ball.BallY - 1), bottom = cell(game.ball.BallY + 16);
    for (int r = std::max(top, 0); r <= std::min(bottom, course::kRows - 1); ++r)
      for (int c = std::max(left, 0); c <= std::min(right, course::kColumns - 1); ++c) {
        const char t = before[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        // The goal counts as open here because it is entered by the ending check above.
        // TileSwitch1 is solid at state -1 and TileSwitch2 at state 0.
        const bool open = t == course::TileEmpty || t == course::TileGoal ||
                          (t == course::TileSwitch1 && state != -1) ||
                          (t == course::TileSwitch2 && state != 0);
        if (!open) met.insert(t);
      }
    // Comes after the tile scan, so the tiles touched in the final frame still count.
    if (end != physics::StepEnd::Continue) break;
  }
  std::string untouched;
  for (char t : listed)
    if (!met.count(t)) untouched += t;
  return untouched;
}

int GoalFrame(sim::HeadlessRun& game, const sim::MapSource& map, const std::string& keys,
              int frames) {
  game.Start(map.rows, map.course_no);
  // Frames count from 1 while the keys are indexed from 0, which leaves 0 free to mean that the
  // run did not clear.
  for (int k = 1; k <= frames; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    game.Steer(k, i < keys.size() ? keys[i] : '.');
    const physics::StepEnd end = physics::Jumps(game.form.world).end;
    if (end == physics::StepEnd::Goal) return k;
    if (end == physics::StepEnd::Miss) return 0;
  }
  return 0;
}

bool RandomPlayClears(sim::HeadlessRun& game, const sim::MapSource& map, Dice& dice, int hold,
                      int frames) {
  game.Start(map.rows, map.course_no);
  char key = '.';
  // Starting at 0 forces a draw in the first frame. With a hold of 30, the draw below gives 0 to
  // 29 and the added 1 makes it 1 to 30.
  int left = 0;
  for (int k = 1; k <= frames; ++k) {
    if (left == 0) {
      key = kKeys[dice.Below(4)];
      left = 1 + static_cast<int>(dice.Below(static_cast<std::uint32_t>(std::max(hold, 1))));
    }
    --left;
    game.Steer(k, key);
    const physics::StepEnd end = physics::Jumps(game.form.world).end;
    if (end != physics::StepEnd::Continue) return end == physics::StepEnd::Goal;
  }
  return false;
}

bool StuckHoldingRight(sim::HeadlessRun& game, const sim::MapSource& map, int before, int frames) {
  game.Start(map.rows, map.course_no);
  float pressed_at = game.ball.BallX;
  for (int k = 1; k <= frames; ++k) {
    const bool right = k > before;
    // Read before the step that first holds Right, so any drift during the frames without a key is
    // left out of the distance.
    if (k == before + 1) pressed_at = game.ball.BallX;
    game.Steer(k, right ? 'R' : '.');
    const physics::StepEnd end = physics::Jumps(game.form.world).end;
    // A run that ends, by goal or by miss, is not stuck, whatever the ball's position.
    if (end != physics::StepEnd::Continue) return false;
    if (right && std::fabs(game.ball.BallX - pressed_at) > kTrapReach) return false;
  }
  return true;
}

std::vector<int> StartTraps(sim::HeadlessRun& game, const sim::MapSource& map, int frames) {
  std::vector<int> traps;
  for (int f = 0; f < kTrapStarts; ++f)
    if (StuckHoldingRight(game, map, f, frames)) traps.push_back(f);
  return traps;
}

std::vector<Figures> Measure(const std::vector<Course>& courses, const Options& options) {
  // A course with a 300-frame script and 400 trials makes 1 + 400 + 900 + 400 + 29 = 1730 jobs;
  // one without a script makes 429. Traps are queued in ascending order, which Ranges later relies
  // on.
  std::vector<Job> jobs;
  for (std::size_t c = 0; c < courses.size(); ++c) {
    if (!courses[c].script.empty()) {
      jobs.push_back({c, kPar, 0});
      for (int t = 0; t < options.trials; ++t) jobs.push_back({c, kSlip, t});
      for (std::size_t t = 0; t < 3 * courses[c].script.size(); ++t)
        jobs.push_back({c, kSingle, static_cast<int>(t)});
    }
    for (int t = 0; t < options.trials; ++t) jobs.push_back({c, kRandom, t});
    for (int f = 0; f < kTrapStarts; ++f) jobs.push_back({c, kTrap, f});
  }
  // Each job writes only its own result, so the figures do not depend on the workers.
  std::vector<int> results(jobs.size(), 0);
  // Shared by the workers: each fetch and increment is one atomic step, so no job index is handed
  // out twice. The results are ints because separate elements can be written from different
  // threads, which the packed bits of a vector<bool> would not allow.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // One per worker, since stepping a run changes its state.
    sim::HeadlessRun game;
    for (std::size_t j = next++; j < jobs.size(); j = next++)
      results[j] = Play(game, courses[jobs[j].course], jobs[j], options);
  };
  std::vector<std::thread> workers;
  // Counts from 1 because the calling thread works too: 4 workers are 3 new threads plus this one.
  for (int w = 1; w < std::max(options.workers, 1); ++w) workers.emplace_back(work);
  work();
  // Results may be read only once every worker has finished.
  for (std::thread& t : workers) t.join();

  std::vector<Figures> figures(courses.size());
  for (std::size_t c = 0; c < courses.size(); ++c)
    figures[c].has_script = !courses[c].script.empty();
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    Figures& f = figures[jobs[j].course];
    switch (jobs[j].kind) {
      case kPar:
        f.par = results[j];
        break;
      case kSlip:
        f.slip_clears += results[j];
        break;
      case kRandom:
        f.random_clears += results[j];
        break;
      case kTrap:
        if (results[j] != 0) f.traps.push_back(jobs[j].trial);
        break;
      case kSingle:
        f.single_clears += results[j];
        ++f.singles;
        break;
    }
  }
  // The route is followed only for scripts that clear, so par must already be filled in from the
  // results.
  sim::HeadlessRun game;
  for (std::size_t c = 0; c < courses.size(); ++c)
    if (figures[c].par > 0)
      figures[c].untouched =
          UntouchedKinds(game, courses[c].map, courses[c].script, options.frames);
  return figures;
}

double Score(const Figures& figures, const Options& options) {
  // A negative value keeps "no score" apart from 0, the easiest score.
  if (!figures.has_script || figures.par == 0) return -1;
  // Doubles, so that the divisions below keep their fractions, and at least 1, so that they never
  // divide by zero.
  const double trials = std::max(options.trials, 1);
  const double singles = std::max(figures.singles, 1);
  // With 100 of 400 slipped replays, 450 of 900 single slips and 4 of 400 random plays clearing,
  // and a par of 300: 18.75 + 12.5 + 24.75 + 12.5 = 68.5.
  return 25 * (1 - figures.slip_clears / trials) + 25 * (1 - figures.single_clears / singles) +
         25 * (1 - figures.random_clears / trials) + 25 * std::min(figures.par, 600) / 600.0;
}

std::string Table(const std::vector<Course>& courses, const std::vector<Figures>& figures,
                  const Options& options) {
  const std::string trials = std::to_string(options.trials);
  std::string text = "| course | par frames | par | slipped replays clear (" + trials +
                     ") | single slips clear | random play clears (" + trials +
                     ") | Right held after frames: stuck | kinds off the route | score |\n"
                     "|---|---|---|---|---|---|---|---|---|\n";
  // Courses and figures are paired by index, so both lists must have the same order and length.
  for (std::size_t c = 0; c < courses.size(); ++c) {
    const Figures& f = figures[c];
    // The dashes stay for a course without a clearing run; random play and traps need no script
    // and are filled in for every row.
    std::string par = "no script", time = "–", slips = "–", singles = "–", kinds = "–", score = "–";
    if (f.has_script && f.par == 0) par = "does not clear";
    if (f.par > 0) {
      par = std::to_string(f.par);
      time = shell::TimeText(sim::kFrameTime * (f.par - 1));
      slips = Percent(f.slip_clears, options.trials);
      singles = Percent(f.single_clears, f.singles);
      kinds = f.untouched.empty() ? "none" : f.untouched;
      char s[16];
      std::snprintf(s, sizeof s, "%.1f", Score(f, options));
      score = s;
    }
    text += "| " + courses[c].name + " | " + par + " | " + time + " | " + slips + " | " + singles +
            " | " + Percent(f.random_clears, options.trials) + " | " +
            (f.traps.empty() ? "none" : Ranges(f.traps)) + " | " + kinds + " | " + score + " |\n";
  }
  return text;
}

}  // namespace difficulty
