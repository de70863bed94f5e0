// rondelix-sim: plays a course headless and prints what the ball did, frame by frame.
//
//   rondelix-sim map N
//       The 36 rows of map N as built, top row first.
//   rondelix-sim run N KEYS [--ball X Y SX SY] [--frames MAX]
//       One run of map N in "trial" play from the run's start. KEYS holds one character per
//       frame, frame 1 first: '.' no arrow key, 'L' Left only, 'R' Right only, 'B' both; the
//       frames after it hold none; "-" alone is the empty script. --ball replaces BallX, BallY,
//       SpeedX and SpeedY after the run-start reset; --frames caps the run (default 100000).
//       Prints "k BallX BallY SpeedX SpeedY SwitchState" after each frame's vertical step,
//       then "goal k T" (T the clear time in ms), "miss k" or "limit MAX", then the map as the
//       run left it.
//
// N is a course index (0-29, or 100 for the title backdrop) or the path of a map file of 36
// lines of 45 tile characters (write ./5 for a file called 5). Frame k has the elapsed time
// 35·(k−1). Bad arguments: one line on stderr and exit status 2.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "sim/headless_run.h"
#include "sim/map_source.h"

namespace {

using sim::BadInput;

constexpr int kDefaultFrames = 100000;
constexpr int kMostFrames = 50000000;  // keeps 35·(k−1) within 32 bits
constexpr float kFarthest = 1e6f;      // keeps every coordinate of a run far inside 32 bits

constexpr char kUsage[] =
    "usage: rondelix-sim map N | rondelix-sim run N KEYS [--ball X Y SX SY] [--frames MAX]";

std::string ParseKeys(std::string_view arg) {
  if (arg == "-") return "";
  if (arg.empty()) throw BadInput("KEYS is empty; write - for a script of no frames");
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (!sim::IsKeyChar(arg[i]))
      throw BadInput("KEYS, frame " + std::to_string(i + 1) + ": '" +
                     std::string(sim::CharacterAt(arg, i)) + "' is not one of . L R B");
  return std::string(arg);
}

float ParseBallValue(std::string_view arg) {
  float value = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
  const bool whole = end == arg.data() + arg.size();
  // from_chars refuses a value too small for a float as much as one too big; strtof gives
  // either the float it rounds to (zero or a subnormal, or infinity for the latter).
  if (ec == std::errc::result_out_of_range && whole)
    value = std::strtof(std::string(arg).c_str(), nullptr);
  else if (ec != std::errc{})
    value = std::numeric_limits<float>::quiet_NaN();
  if (!whole || !std::isfinite(value) || std::fabs(value) > kFarthest)
    throw BadInput("--ball takes four numbers from -1000000 to 1000000, not '" + std::string(arg) +
                   "'");
  return value;
}

int ParseFrames(std::string_view arg) {
  int value = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
  if (ec != std::errc{} || end != arg.data() + arg.size() || value < 0 || value > kMostFrames)
    throw BadInput("--frames takes a whole number from 0 to 50000000, not '" + std::string(arg) +
                   "'");
  return value;
}

struct RunArgs {
  std::string map;
  std::string keys;
  bool set_ball = false;
  float ball[4] = {};
  int frames = kDefaultFrames;
};

RunArgs ParseRun(const std::vector<std::string_view>& args) {
  if (args.size() < 4) throw BadInput(kUsage);
  RunArgs r;
  r.map = args[2];
  r.keys = ParseKeys(args[3]);
  bool set_frames = false;
  for (std::size_t i = 4; i < args.size();) {
    if (args[i] == "--ball" && !r.set_ball) {
      if (args.size() - i < 5) throw BadInput("--ball takes four numbers: X Y SX SY");
      for (std::size_t v = 0; v < 4; ++v) r.ball[v] = ParseBallValue(args[i + 1 + v]);
      r.set_ball = true;
      i += 5;
    } else if (args[i] == "--frames" && !set_frames) {
      if (args.size() - i < 2) throw BadInput("--frames takes a number");
      r.frames = ParseFrames(args[i + 1]);
      set_frames = true;
      i += 2;
    } else {
      throw BadInput("unexpected argument '" + std::string(args[i]) + "'; " + kUsage);
    }
  }
  return r;
}

void PrintMap(const sim::MapRows& rows) {
  for (const std::string& row : rows) std::printf("%s\n", row.c_str());
}

int Run(const RunArgs& args) {
  const sim::MapSource source = sim::LoadMap(args.map);
  sim::HeadlessRun game;
  game.Start(source.rows, source.course_no);
  if (args.set_ball) {
    game.ball.BallX = args.ball[0];
    game.ball.BallY = args.ball[1];
    game.ball.SpeedX = args.ball[2];
    game.ball.SpeedY = args.ball[3];
  }
  std::string ending = "limit " + std::to_string(args.frames);
  for (int k = 1; k <= args.frames; ++k) {
    const char keys = static_cast<std::size_t>(k) <= args.keys.size()
                          ? args.keys[static_cast<std::size_t>(k - 1)]
                          : '.';
    const physics::StepEnd end = game.Frame(keys);
    const physics::Ball& b = game.ball;
    std::printf("%d %.9g %.9g %.9g %.9g %d\n", k, static_cast<double>(b.BallX),
                static_cast<double>(b.BallY), static_cast<double>(b.SpeedX),
                static_cast<double>(b.SpeedY), game.form.SwitchState);
    if (end == physics::StepEnd::Goal) {
      ending =
          "goal " + std::to_string(k) + " " +
          std::to_string(game.form.scores.ClearTime[static_cast<std::size_t>(source.course_no)]);
      break;
    }
    if (end == physics::StepEnd::Miss) {
      ending = "miss " + std::to_string(k);
      break;
    }
  }
  std::printf("%s\n", ending.c_str());
  PrintMap(game.course.Map);
  return 0;
}

int Main(const std::vector<std::string_view>& args) {
  if (args.size() == 3 && args[1] == "map") {
    PrintMap(sim::LoadMap(args[2]).rows);
    return 0;
  }
  if (args.size() >= 2 && args[1] == "run") return Run(ParseRun(args));
  throw BadInput(kUsage);
}

}  // namespace

int main(int argc, char** argv) { return sim::ToolMain("rondelix-sim", argc, argv, Main); }
