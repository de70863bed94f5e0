// rondelix-sim plays the game's own code from the run start on: a course played through the
// tool and through the game's own loop, from the title menu, gives the same frames.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/session.h"
#include "tests/support/run_tool.h"

namespace {

using game_test::Session;
using testing_support::ScratchFolder;

struct Course {
  const char* name;
  std::int32_t max_course;  // in the file the session starts with
  int index;
  const char* script;  // in tests/game/scripts
  const char* ending;  // rondelix-sim's word for how the run ended
};
void PrintTo(const Course& row, std::ostream* os) { *os << row.name; }

// A frame as rondelix-sim prints it.
std::string FrameLine(int k, const physics::Ball& b, std::int16_t switch_state) {
  char line[200];
  std::snprintf(line, sizeof line, "%d %.9g %.9g %.9g %.9g %d", k, static_cast<double>(b.BallX),
                static_cast<double>(b.BallY), static_cast<double>(b.SpeedX),
                static_cast<double>(b.SpeedY), switch_state);
  return line;
}

class SimAgrees : public ::testing::TestWithParam<Course> {};

TEST_P(SimAgrees, WithTheGamesOwnLoopFrameByFrame) {
  const Course& row = GetParam();
  const std::string keys = game_test::ReadScript(row.script);
  const int frames = static_cast<int>(keys.size());

  ScratchFolder folder;
  if (row.max_course > 0) folder.Write(scores::kFileName, game_test::FileOf(row.max_course, {}));
  Session s(folder.Path());
  const std::uint32_t space = s.PressMany(100, platform::kKeyRight, row.index);
  s.Press(space, platform::kKeySpace);
  const std::uint32_t last = game_test::ScheduleKeys(s.platform, space, keys);
  s.Press(last + 10000, platform::kKeyEscape);

  // Frame k pumps 35·(k−1) after the run's start, its work takes no time, so the last clock
  // reading at that time sees the ball as the frame left it.
  std::map<int, std::string> seen;
  std::array<std::string, course::kRows> map_at_end;
  std::optional<std::uint32_t> start;
  s.watch = [&](std::uint32_t now) {
    const game::Form1& f = *s.form;
    if (!start && f.StartTime != 0) start = f.StartTime;
    if (!start || f.StartTime != *start) return;
    const std::uint32_t since = now - *start;
    if (since % game_test::kFrame != 0) return;
    const int k = static_cast<int>(since / game_test::kFrame) + 1;
    if (k > frames) return;
    seen[k] = FrameLine(k, f.ball, f.SwitchState);
    if (k == frames) map_at_end = f.course.Map;
  };
  s.Run();

  const testing_support::ToolResult sim =
      testing_support::RunTool(RONDELIX_SIM, {"run", std::to_string(row.index), keys});
  ASSERT_EQ(sim.status, 0) << sim.err;
  const std::vector<std::string> lines = sim.OutLines();
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(frames) + 1 + course::kRows);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(frames));
  for (int k = 1; k <= frames; ++k)
    ASSERT_EQ(seen[k], lines[static_cast<std::size_t>(k - 1)]) << "frame " << k;

  std::string ending = std::string(row.ending) + " " + std::to_string(frames);
  if (ending.rfind("goal", 0) == 0)
    ending += " " + std::to_string(s.form->scores.ClearTime[static_cast<std::size_t>(row.index)]);
  EXPECT_EQ(lines[static_cast<std::size_t>(frames)], ending);
  for (std::size_t r = 0; r < course::kRows; ++r)
    EXPECT_EQ(lines[static_cast<std::size_t>(frames) + 1 + r], map_at_end[r]) << "map row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Courses, SimAgrees,
    ::testing::Values(Course{"GoalOfCourseOne", 0, 0, "course01_goal.keys", "goal"},
                      Course{"MissOnCourseEleven", 10, 10, "course11_miss.keys", "miss"}));

}  // namespace
