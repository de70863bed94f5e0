#pragma once
// How hard a course is, measured on the game's own Keys and vertical step: how often its
// clearing script still clears with a few frames slipped to a wrong key, how often sticky
// random play clears it, its par, and whether Right held from an early frame leaves the ball
// stuck beside the start for good.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/headless_run.h"
#include "sim/map_source.h"

namespace difficulty {

// The first second of a run: Right first held after 0 to 28 frames of no key.
inline constexpr int kTrapStarts = 29;
// A ball whose x never gets farther than this from where it was when Right was first held,
// up to the frame limit, is stuck in place.
inline constexpr float kTrapReach = 2;

struct Options {
  int trials = 400;          // slipped replays, and random plays, per course
  double slip_share = 0.02;  // share of a script's frames slipped in each replay
  int frames = 3000;         // frame limit of every run
  int hold = 30;             // random play holds each key for 1 to this many frames
  std::uint64_t seed = 1;    // the same seed gives the same figures
  int workers = 1;           // threads sharing the runs; the figures do not depend on it
};

// A repeatable stream of random draws, the same on every compiler and library.
class Dice {
 public:
  // Trial `trial` of the run kind `stream` under `seed` gets a stream of its own.
  Dice(std::uint64_t seed, std::uint64_t stream, std::uint64_t trial);
  std::uint64_t Next();
  // A number from 0 to n − 1.
  std::uint32_t Below(std::uint32_t n);

 private:
  std::uint64_t state_;
};

struct Course {
  std::string name;    // the course number, or the map file
  sim::MapSource map;  // the map as built
  std::string script;  // its clearing script; empty when there is none
};

struct Figures {
  bool has_script = false;
  int par = 0;             // the frame the script clears in; 0 when it does not clear
  int slip_clears = 0;     // slipped replays that cleared, of Options::trials
  int single_clears = 0;   // replays with one frame turned to another key that cleared,
  int singles = 0;         // of this many: every frame of the script, each other key
  int random_clears = 0;   // random plays that cleared, of Options::trials
  std::vector<int> traps;  // frames of no key before Right that leave the ball stuck
  std::string untouched;   // tile kinds of the map, "1"-"9", that the script's route never meets
};

// The script with round(share × its length) frames, at least one, each turned to one of the
// three other keys; the frames and keys are drawn from `dice`.
std::string Slipped(const std::string& script, double share, Dice& dice);

// Plays `keys` from the run's start, then no key, up to `frames` frames: the frame of the goal,
// or 0 for a miss or no ending within the limit.
int GoalFrame(sim::HeadlessRun& game, const sim::MapSource& map, const std::string& keys,
              int frames);

// Random play from the run's start: a key of . L R B drawn with a hold of 1 to `hold` frames,
// again and again, up to `frames` frames. True when it clears.
bool RandomPlayClears(sim::HeadlessRun& game, const sim::MapSource& map, Dice& dice, int hold,
                      int frames);

// No key for `before` frames, then Right held: true when the run has not ended by `frames` and
// the ball's x stayed within kTrapReach of where it was when Right was first held.
bool StuckHoldingRight(sim::HeadlessRun& game, const sim::MapSource& map, int before, int frames);

// The script with frame `frame` turned to the `other`-th (0-2) of the three other keys.
std::string OneSlip(const std::string& script, std::size_t frame, int other);

// The tile kinds "1"-"9" of the map as built that the script's route never meets: a tile is
// met when it is solid at that moment (a switch block only in its solid state) and touches
// the ball's square grown by one pixel on every side, at the end of a frame, in the map as it
// stood before that frame (so a tile that breaks or sinks under the ball counts). The goal is
// met by clearing.
std::string UntouchedKinds(sim::HeadlessRun& game, const sim::MapSource& map,
                           const std::string& script, int frames);

// The frames of no key, 0 to kTrapStarts − 1, after which Right held leaves the ball stuck.
std::vector<int> StartTraps(sim::HeadlessRun& game, const sim::MapSource& map, int frames);

// The figures of every course, the runs shared among Options::workers threads.
std::vector<Figures> Measure(const std::vector<Course>& courses, const Options& options);

// 0 (easiest) to 100: 25 × the share of slipped replays that fail, 25 × the share of single
// slips that fail, 25 × the share of random plays that fail, 25 × the par over 600 frames (at
// most 1). Negative without a clearing script.
double Score(const Figures& figures, const Options& options);

// The figures as a Markdown table, one row per course.
std::string Table(const std::vector<Course>& courses, const std::vector<Figures>& figures,
                  const Options& options);

}  // namespace difficulty
