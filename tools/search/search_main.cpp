// rondelix-search: finds a key script that plays a course from the run's start to a goal, for
// the course designers.
//
//   rondelix-search N [--frames MAX] [--states S] [--hold H] [--keys CHARS] [--greed G]
//
// N is a course index (0-29, 100) or a map file, as for rondelix-sim. From each state it keeps,
// the search tries every key choice in CHARS (default ".LRB") held for H frames (default 2),
// playing them with the game's own Keys and vertical step. States that agree to 2 pixels in
// position and half a pixel per frame in speed, with the same SwitchState and the same
// rewritten tiles, count as one. It goes on first from the state with the fewest frames spent
// plus G (default 2) times an estimate of the frames still needed: the tile distance to a goal
// tile that can be entered from above, through the tiles that are open in the ball's switch
// state, with a switch tile leading to the other state. MAX (default 6000) bounds the script's
// length, S (default 3000000) the states it keeps before it gives up.
//
// Found: the script on stdout in one line (one of . L R B per frame, the goal reached in the
// last frame), already replayed once through the game's own Jumps; exit 0. Store it as
// tests/courses/scripts/courseNN.keys and check it with `rondelix-sim run N SCRIPT`.
// Not found: a line on stderr with the script to the state that came nearest to a goal (replay
// it with rondelix-sim to see where the ball got stuck); exit 1. Bad arguments: exit 2.
// A larger G finds scripts sooner but longer; H 1 is slower but threads narrower gaps.
//
// Example: rondelix-search 10 > tests/courses/scripts/course11.keys

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tools/search/search.h"

namespace {

using sim::BadInput;

constexpr char kUsage[] =
    "usage: rondelix-search N [--frames MAX] [--states S] [--hold H] [--keys CHARS] [--greed G]";

template <typename T>
T Number(std::string_view name, std::string_view arg, T least, T most) {
  T value{};
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
  if (ec != std::errc{} || end != arg.data() + arg.size() || value < least || value > most)
    throw BadInput(std::string(name) + " takes a number from " + std::to_string(least) + " to " +
                   std::to_string(most) + ", not '" + std::string(arg) + "'");
  return value;
}

search::SearchOptions ParseOptions(const std::vector<std::string_view>& args) {
  search::SearchOptions o;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) throw BadInput(std::string(args[i]) + " takes a value; " + kUsage);
    const std::string_view name = args[i], value = args[i + 1];
    if (name == "--frames") {
      o.max_frames = Number<int>(name, value, 1, 50000000);
    } else if (name == "--states") {
      o.max_states = Number<std::size_t>(name, value, 1, 100000000);
    } else if (name == "--hold") {
      o.hold = Number<int>(name, value, 1, 100);
    } else if (name == "--greed") {
      o.greed = Number<double>(name, value, 0, 1000);
    } else if (name == "--keys") {
      o.keys = std::string(value);
      for (char c : o.keys)
        if (!sim::IsKeyChar(c)) throw BadInput("--keys takes characters of . L R B");
      if (o.keys.empty()) throw BadInput("--keys takes characters of . L R B");
    } else {
      throw BadInput("unexpected argument '" + std::string(name) + "'; " + kUsage);
    }
  }
  return o;
}

// Plays the script through the game's own Jumps, goal sequence included.
bool ReachesGoal(const sim::MapSource& source, const std::string& script) {
  sim::HeadlessRun game;
  game.Start(source.rows, source.course_no);
  for (std::size_t k = 1; k <= script.size(); ++k) {
    const physics::StepEnd end = game.Frame(script[k - 1]);
    if (end != physics::StepEnd::Continue)
      return end == physics::StepEnd::Goal && k == script.size();
  }
  return false;
}

int Main(const std::vector<std::string_view>& args) {
  if (args.size() < 2) throw BadInput(kUsage);
  const sim::MapSource source = sim::LoadMap(args[1]);
  const search::SearchOptions options = ParseOptions(args);
  sim::HeadlessRun game;
  const search::SearchResult result = search::SearchScript(game, source, options);
  if (!result.found) {
    std::fprintf(stderr,
                 "rondelix-search: no script found within %d frames (%zu states kept); nearest, "
                 "%d tile steps from a goal: %s\n",
                 options.max_frames, result.states, result.nearest_distance,
                 result.nearest_script.empty() ? "-" : result.nearest_script.c_str());
    return 1;
  }
  if (!ReachesGoal(source, result.script)) {
    std::fprintf(stderr, "rondelix-search: the script found does not replay to the goal\n");
    return 1;
  }
  std::printf("%s\n", result.script.c_str());
  std::fprintf(stderr, "rondelix-search: goal in frame %zu (%zu states kept)\n",
               result.script.size(), result.states);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return sim::ToolMain("rondelix-search", argc, argv, Main); }
