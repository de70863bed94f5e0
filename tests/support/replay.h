#pragma once
// Small course fixtures and a replay of a key script with the game's own goal and miss
// sequences, as rondelix-sim plays it; shared by the tests of the search tools.

#include <string>
#include <utility>
#include <vector>

#include "course/map.h"
#include "physics/ball.h"
#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tests/support/boxed_map.h"

namespace testing_support {

// Walls all round, open inside; `rows` are written over the given rows at column 0.
inline sim::MapSource Map(const std::vector<std::pair<int, std::string>>& rows) {
  sim::MapSource m{BoxedMap(), 0};
  for (const auto& [r, text] : rows)
    m.rows[static_cast<std::size_t>(r)].replace(0, text.size(), text);
  return m;
}

// Plays the script from the run's start; `frames` is the frame the run ended in.
inline physics::StepEnd Replay(const sim::MapSource& map, const std::string& script, int& frames) {
  sim::HeadlessRun game;
  game.Start(map.rows, map.course_no);
  frames = 0;
  for (char keys : script) {
    const physics::StepEnd end = (++frames, game.Frame(keys));
    if (end != physics::StepEnd::Continue) return end;
  }
  return physics::StepEnd::Continue;
}

}  // namespace testing_support
