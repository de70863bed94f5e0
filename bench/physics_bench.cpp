// rondelix-bench-physics: how many frames of Keys and Jumps the headless simulator runs per
// second. It replays each recorded course script without its last frame (the goal, whose
// banner would dominate), over and over for about a second per course, and prints the figure
// for each course and for all of them.
//
//   rondelix-bench-physics [SECONDS_PER_COURSE]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "physics/ball.h"
#include "sim/headless_run.h"
#include "sim/map_source.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Script {
  int index;
  std::string keys;
};

std::vector<Script> Scripts() {
  std::vector<Script> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(RONDELIX_SCRIPTS)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != 13 || name.rfind("course", 0) != 0) continue;
    std::ifstream in(entry.path());
    Script s{std::atoi(name.substr(6, 2).c_str()) - 1, {}};
    std::getline(in, s.keys);
    if (s.index >= 0 && s.index < course::kCourses && s.keys.size() > 1) scripts.push_back(s);
  }
  std::sort(scripts.begin(), scripts.end(),
            [](const Script& a, const Script& b) { return a.index < b.index; });
  return scripts;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  sim::HeadlessRun game;
  long long all_frames = 0;
  double all_seconds = 0;
  for (const Script& s : Scripts()) {
    const sim::MapSource source = sim::LoadMap(std::to_string(s.index));
    const int frames = static_cast<int>(s.keys.size()) - 1;
    long long done = 0;
    double spent = 0;  // in the frames only, not in the run's start
    while (spent < seconds) {
      game.Start(source.rows, source.course_no);
      const Clock::time_point start = Clock::now();
      for (int k = 1; k <= frames; ++k) {
        game.Steer(k, s.keys[static_cast<std::size_t>(k - 1)]);
        if (physics::Jumps(game.form.world).end != physics::StepEnd::Continue) {
          std::fprintf(stderr, "course index %d: the script ends early\n", s.index);
          return 1;
        }
      }
      done += frames;
      spent += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::printf("course number %2d: %10.0f frames of Keys+Jumps per second\n", s.index + 1,
                static_cast<double>(done) / spent);
    all_frames += done;
    all_seconds += spent;
  }
  if (all_seconds > 0)
    std::printf("all courses:      %10.0f frames of Keys+Jumps per second\n",
                static_cast<double>(all_frames) / all_seconds);
  return 0;
}
