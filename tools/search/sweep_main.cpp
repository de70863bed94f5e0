// rondelix-sweep: finds a key script that plays a course from the run's start to a goal, for
// the course designers, where rondelix-search goes astray.
//
//   rondelix-sweep N [--frames MAX] [--width W] [--keys CHARS] [--position P] [--speed S]
//                    [--workers T] [--opening KEYS]
//
// N is a course index (0-29, 100) or a map file, as for rondelix-sim. Frame by frame, every
// ball kept tries every key choice in CHARS (default ".LR"); balls of the next frame that agree
// to P pixels in BallX (default 3), 2 in BallY, S in SpeedX (default 0.5) and 1 in SpeedY, with
// the same SwitchState and the same rewritten tiles, count as one. A frame with more than W
// balls (default 50000) keeps the half nearest a goal and an even spread of the rest. The first
// goal found ends the sweep, so the script is about as short as the sweep can make it. T threads
// (default 1) share the work of each frame; the script found does not depend on T. With
// --opening, the sweep begins where that script leaves the ball (a way to search the rest of a
// course from a point a designer has reached), and the script found starts with it.
//
// Found: the script on stdout in one line; exit 0. Check it with `rondelix-sim run N SCRIPT`.
// Not found within MAX frames (default 4000): exit 1. Bad arguments: exit 2.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "sim/map_source.h"
#include "sim/tool.h"
#include "tools/search/sweep.h"

namespace {

using sim::BadInput;

constexpr char kUsage[] =
    "usage: rondelix-sweep N [--frames MAX] [--width W] [--keys CHARS] [--position P] "
    "[--speed S] [--workers T] [--opening KEYS]";

// Each option sets one number, within its bounds.
struct NumberOption {
  std::string_view name;
  double least, most;
  void (*set)(sweep::Options&, double);
};

constexpr NumberOption kNumbers[] = {
    {"--frames", 1, 1000000,
     [](sweep::Options& o, double v) { o.max_frames = static_cast<int>(v); }},
    {"--width", 2, 10000000,
     [](sweep::Options& o, double v) { o.width = static_cast<std::size_t>(v); }},
    {"--position", 0.5, 64, [](sweep::Options& o, double v) { o.position_unit = v; }},
    {"--speed", 0.01, 6, [](sweep::Options& o, double v) { o.speed_unit = v; }},
    {"--workers", 1, 64, [](sweep::Options& o, double v) { o.workers = static_cast<int>(v); }},
};

sweep::Options ParseOptions(const std::vector<std::string_view>& args) {
  sweep::Options o;
  for (std::size_t i = 2; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) throw BadInput(std::string(args[i]) + " takes a value; " + kUsage);
    const std::string_view name = args[i], value = args[i + 1];
    if (name == "--opening") {
      if (value.find_first_not_of(".LRB") != std::string_view::npos)
        throw BadInput("--opening takes characters of . L R B");
      o.opening = value == "-" ? "" : std::string(value);
      continue;
    }
    if (name == "--keys") {
      if (value.empty() || value.find_first_not_of(".LRB") != std::string_view::npos)
        throw BadInput("--keys takes characters of . L R B");
      o.keys = std::string(value);
      continue;
    }
    const NumberOption* option = nullptr;
    for (const NumberOption& n : kNumbers)
      if (n.name == name) option = &n;
    if (option == nullptr)
      throw BadInput("unexpected argument '" + std::string(name) + "'; " + kUsage);
    double v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    const bool whole = option->name != "--position" && option->name != "--speed";
    if (ec != std::errc{} || end != value.data() + value.size() || v < option->least ||
        v > option->most || (whole && v != static_cast<double>(static_cast<long long>(v))))
      throw BadInput(std::string(name) + " takes a number from " + std::to_string(option->least) +
                     " to " + std::to_string(option->most) + ", not '" + std::string(value) + "'");
    option->set(o, v);
  }
  return o;
}

int Main(const std::vector<std::string_view>& args) {
  if (args.size() < 2) throw BadInput(kUsage);
  const sim::MapSource source = sim::LoadMap(args[1]);
  const sweep::Options options = ParseOptions(args);
  const sweep::Result result = sweep::Sweep(source, options);
  if (!result.found) {
    std::fprintf(stderr, "rondelix-sweep: no goal within %d frames (at most %zu balls a frame)\n",
                 options.max_frames, result.widest);
    return 1;
  }
  std::printf("%s\n", result.script.c_str());
  std::fprintf(stderr, "rondelix-sweep: goal in frame %zu (at most %zu balls a frame)\n",
               result.script.size(), result.widest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return sim::ToolMain("rondelix-sweep", argc, argv, Main); }
