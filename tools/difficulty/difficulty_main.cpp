// rondelix-difficulty: how hard each course is, as a Markdown table for the README.
//
//   rondelix-difficulty [NUMBER...] [--map FILE [--script KEYS]] [--scripts DIR] [--trials N]
//                       [--frames MAX] [--hold H] [--seed S] [-j J]
//
// One row per course: the course numbers given (1-30, as the player sees them; all 30 when
// none and no --map is given), then the map file of --map (36 lines of 45 tile characters, as
// for rondelix-sim), measured with the clearing script in the file KEYS when given. A course's
// script is DIR/courseNN.keys (default: the recorded scripts, tests/courses/scripts).
//
// Columns: the frames the script takes to its goal and the time that shows at the goal; the
// share of N replays (default 400) of the script that still clear with 2 % of its frames (at
// least one) turned to another key; the share of replays with one frame turned to another key
// that still clear, over every frame and every other key; the share of N random plays that clear,
// each holding a random key of . L R B for 1 to H frames (default 30) at a time; the frames of no
// key, 0-28 (the first second), after which Right held for good leaves the ball within 2 pixels of
// its x until the run's end or MAX frames (default 3000, also the limit of every other run); the
// tile kinds of the map that the script's route never meets; and a score from 0 (easiest) to 100:
// 25 × each of the shares of slipped replays, single slips and random plays that fail, and
// 25 × the par over 600 frames (at most 1).
//
// Seed S (default 1) fixes every random draw: the same options give the same table, on any
// number J of threads (default: every core). Bad arguments: one line on stderr, exit status 2.

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/map_source.h"
#include "sim/tool.h"
#include "tools/difficulty/difficulty.h"

namespace {

using sim::BadInput;

constexpr char kUsage[] =
    "usage: rondelix-difficulty [NUMBER...] [--map FILE [--script KEYS]] [--scripts DIR] "
    "[--trials N] [--frames MAX] [--hold H] [--seed S] [-j J]";

long long Whole(std::string_view name, std::string_view value, long long least, long long most) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (ec != std::errc{} || end != value.data() + value.size() || v < least || v > most)
    throw BadInput(std::string(name) + " takes a whole number from " + std::to_string(least) +
                   " to " + std::to_string(most) + ", not '" + std::string(value) + "'");
  return v;
}

// The first line of a script file; a file that is absent gives no script when `needed` is off.
std::string ReadScript(const std::string& path, bool needed) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (needed) throw BadInput("cannot read the script file " + path);
    return "";
  }
  std::string script;
  std::getline(in, script);
  if (!script.empty() && script.back() == '\r') script.pop_back();
  const std::size_t bad = script.find_first_not_of(".LRB");
  if (bad != std::string::npos)
    throw BadInput("script file " + path + ", frame " + std::to_string(bad + 1) +
                   ": not one of . L R B");
  return script;
}

std::string ScriptName(int number) {
  return std::string("course") + (number < 10 ? "0" : "") + std::to_string(number) + ".keys";
}

int Main(const std::vector<std::string_view>& args) {
  difficulty::Options options;
  options.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<int> numbers;
  std::string map_file, script_file, scripts = RONDELIX_SCRIPTS;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (!a.empty() && a.front() != '-') {
      numbers.push_back(static_cast<int>(Whole("a course number", a, 1, 30)));
      continue;
    }
    if (a.size() > 2 && a.substr(0, 2) == "-j") {  // -j8 as make takes it
      options.workers = static_cast<int>(Whole("-j", a.substr(2), 1, 256));
      continue;
    }
    if (i + 1 >= args.size()) throw BadInput(std::string(a) + " takes a value; " + kUsage);
    const std::string_view v = args[++i];
    if (a == "--map" && map_file.empty()) {
      map_file = v;
    } else if (a == "--script" && script_file.empty()) {
      script_file = v;
    } else if (a == "--scripts") {
      scripts = v;
    } else if (a == "--trials") {
      options.trials = static_cast<int>(Whole(a, v, 1, 1000000));
    } else if (a == "--frames") {
      options.frames = static_cast<int>(Whole(a, v, 1, 1000000));
    } else if (a == "--hold") {
      options.hold = static_cast<int>(Whole(a, v, 1, 10000));
    } else if (a == "--seed") {
      options.seed = static_cast<std::uint64_t>(Whole(a, v, 0, 1LL << 62));
    } else if (a == "-j") {
      options.workers = static_cast<int>(Whole(a, v, 1, 256));
    } else {
      throw BadInput("unexpected argument '" + std::string(a) + "'; " + kUsage);
    }
  }
  if (!script_file.empty() && map_file.empty()) throw BadInput("--script goes with --map");
  if (numbers.empty() && map_file.empty())
    for (int n = 1; n <= 30; ++n) numbers.push_back(n);

  std::vector<difficulty::Course> courses;
  for (int n : numbers)
    courses.push_back({std::to_string(n), sim::LoadMap(std::to_string(n - 1)),
                       ReadScript(scripts + "/" + ScriptName(n), false)});
  if (!map_file.empty())
    // Always a file, even one named like a course index.
    courses.push_back(
        {map_file,
         sim::LoadMap(map_file.find('/') == std::string::npos ? "./" + map_file : map_file),
         script_file.empty() ? "" : ReadScript(script_file, true)});
  const std::vector<difficulty::Figures> figures = difficulty::Measure(courses, options);
  std::fputs(difficulty::Table(courses, figures, options).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return sim::ToolMain("rondelix-difficulty", argc, argv, Main); }
