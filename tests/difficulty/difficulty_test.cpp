// rondelix-difficulty: slips change the frames they should, small courses whose figures follow
// from their shape give those figures, the figures do not depend on the threads, and the
// command line measures a map file as it measures the built-in course.

#include "tools/difficulty/difficulty.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "shell/window.h"
#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tests/support/run_tool.h"
#include "tests/support/replay.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::Map;

constexpr int kTrials = 40;

difficulty::Options Small(int workers) {
  difficulty::Options options;
  options.trials = kTrials;
  options.frames = 1500;
  options.workers = workers;
  return options;
}

std::vector<int> FramesFrom(int first, int last, int step) {
  std::vector<int> frames;
  for (int f = first; f <= last; f += step) frames.push_back(f);
  return frames;
}

struct Fixture {
  difficulty::Course course;
  int slip_clears;  // -1: not known from the shape
  int random_clears;
  std::vector<int> traps;
};

const std::vector<Fixture>& Fixtures() {
  static const std::vector<Fixture> fixtures = {
      // Goal tiles fill the floor under the start: whatever the keys, the ball drops into one.
      {{"goal floor", Map({{3, "1" + std::string(43, '5') + "1"}}), "."}, kTrials, kTrials, {}},
      // A block beside the start, under a low roof: the ball bounces between rows 1 and 2,
      // back in row 1 every other frame, and Right first held there meets the block on every
      // bounce after; held from the other frames it gets out along row 2.
      {{"block beside the start",
        Map({{1, "101"},
             {3, std::string(40, '1') + "00001"},
             {34, "1" + std::string(42, '0') + "51"}}),
        "." + std::string(600, 'R')},
       -1,
       -1,
       FramesFrom(0, 28, 2)},
      // Shut in a shaft one tile wide: nothing gets out, and the goal is out of reach.
      {{"shut in a shaft",
        Map({{1, "101"},
             {2, "101"},
             {3, "101"},
             {4, "101"},
             {5, "111"},
             {34, "1" + std::string(42, '0') + "51"}}),
        ""},
       0,
       0,
       FramesFrom(0, 28, 1)},
  };
  return fixtures;
}

std::vector<difficulty::Course> Courses() {
  std::vector<difficulty::Course> courses;
  for (const Fixture& f : Fixtures()) courses.push_back(f.course);
  return courses;
}

TEST(Dice, RepeatsItsDrawsAndStaysInRange) {
  difficulty::Dice a(7, 1, 3), b(7, 1, 3), other(7, 1, 4);
  std::set<std::uint32_t> seen;
  int same_as_other = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t x = a.Below(4);
    EXPECT_EQ(x, b.Below(4)) << "draw " << i;
    EXPECT_LT(x, 4u);
    seen.insert(x);
    same_as_other += x == other.Below(4);
  }
  EXPECT_EQ(seen.size(), 4u) << "some value never came";
  EXPECT_LT(same_as_other, 500) << "another trial draws the same";
}

TEST(Slipped, ChangesTwoPercentOfTheFramesEachToAnotherKey) {
  struct Row {
    std::size_t length, slips;
  };
  for (const Row row : {Row{1, 1}, Row{10, 1}, Row{143, 3}, Row{400, 8}, Row{1000, 20}}) {
    SCOPED_TRACE("script of " + std::to_string(row.length) + " frames");
    std::string script;
    for (std::size_t i = 0; i < row.length; ++i) script += "..LRRB"[i % 6];
    difficulty::Dice dice(1, 1, 0), again(1, 1, 0);
    const std::string slipped = difficulty::Slipped(script, 0.02, dice);
    ASSERT_EQ(slipped.size(), script.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < script.size(); ++i) changed += slipped[i] != script[i];
    EXPECT_EQ(changed, row.slips);
    EXPECT_EQ(slipped.find_first_not_of(".LRB"), std::string::npos);
    EXPECT_EQ(difficulty::Slipped(script, 0.02, again), slipped);
  }
}

TEST(Measure, GivesTheFiguresThatFollowFromEachShape) {
  const std::vector<difficulty::Course> courses = Courses();
  const std::vector<difficulty::Figures> figures = difficulty::Measure(courses, Small(3));
  ASSERT_EQ(figures.size(), Fixtures().size());
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const Fixture& want = Fixtures()[i];
    const difficulty::Figures& got = figures[i];
    SCOPED_TRACE(want.course.name);
    EXPECT_EQ(got.has_script, !want.course.script.empty());
    if (got.has_script) {
      // The par is the frame in which the game's full goal sequence begins.
      int frames = 0;
      ASSERT_EQ(testing_support::Replay(want.course.map,
                                        want.course.script + std::string(3000, '.'), frames),
                physics::StepEnd::Goal);
      EXPECT_EQ(got.par, frames);
    } else {
      EXPECT_EQ(got.par, 0);
    }
    if (want.slip_clears >= 0) {
      EXPECT_EQ(got.slip_clears, want.slip_clears);
    }
    if (want.random_clears >= 0) {
      EXPECT_EQ(got.random_clears, want.random_clears);
    }
    EXPECT_EQ(got.traps, want.traps);
  }
}

TEST(Measure, TheFiguresDoNotDependOnTheThreads) {
  std::vector<difficulty::Course> courses = Courses();
  // Course 1 clears in about half the slipped replays and random plays: figures that a run
  // given to the wrong trial would change.
  courses.push_back({"1", sim::LoadMap("0"), ""});
  std::ifstream in(std::string(RONDELIX_SCRIPTS) + "/course01.keys");
  std::getline(in, courses.back().script);
  const std::vector<difficulty::Figures> one = difficulty::Measure(courses, Small(1));
  const std::vector<difficulty::Figures> five = difficulty::Measure(courses, Small(5));
  ASSERT_EQ(one.size(), five.size());
  for (std::size_t i = 0; i < one.size(); ++i) {
    SCOPED_TRACE(courses[i].name);
    EXPECT_EQ(one[i].par, five[i].par);
    EXPECT_EQ(one[i].slip_clears, five[i].slip_clears);
    EXPECT_EQ(one[i].random_clears, five[i].random_clears);
    EXPECT_EQ(one[i].traps, five[i].traps);
  }
  const difficulty::Figures& mixed = one.back();
  EXPECT_GT(mixed.slip_clears, 0);
  EXPECT_LT(mixed.slip_clears, kTrials);
  EXPECT_GT(mixed.random_clears, 0);
  EXPECT_LT(mixed.random_clears, kTrials);
}

// The cells of one table row, without the leading and trailing bars.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t pos = 1;
  for (std::size_t bar; (bar = row.find(" |", pos)) != std::string::npos; pos = bar + 2)
    cells.push_back(row.substr(pos + 1, bar - pos - 1));
  return cells;
}

TEST(DifficultyTool, MeasuresAMapFileAsTheBuiltInCourse) {
  testing_support::ScratchFolder folder;
  const sim::MapSource course1 = sim::LoadMap("0");
  std::string rows;
  for (const std::string& row : course1.rows) rows += row + "\n";
  folder.Write("draft.map", testing_support::Bytes(rows.begin(), rows.end()));
  const std::string script_file = std::string(RONDELIX_SCRIPTS) + "/course01.keys";
  const testing_support::ToolResult run =
      testing_support::RunTool(RONDELIX_DIFFICULTY, {"1", "--map", folder.PathOf("draft.map"), "--script",
                                              script_file, "--trials", "40", "-j", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.OutLines();
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0].rfind("| course | par frames | par | slipped replays clear (40) |", 0), 0u)
      << lines[0];
  EXPECT_EQ(lines[1], "|---|---|---|---|---|---|---|---|---|");
  std::vector<std::string> built = Cells(lines[2]), file = Cells(lines[3]);
  ASSERT_EQ(built.size(), 9u) << lines[2];
  ASSERT_EQ(file.size(), 9u) << lines[3];
  EXPECT_EQ(built[0], "1");
  EXPECT_EQ(file[0], folder.PathOf("draft.map"));
  built.erase(built.begin());
  file.erase(file.begin());
  EXPECT_EQ(built, file);
}

TEST(DifficultyTool, PrintsTheGoalFloorRow) {
  testing_support::ScratchFolder folder;
  const Fixture& floor = Fixtures().front();
  std::string rows;
  for (const std::string& row : floor.course.map.rows) rows += row + "\n";
  folder.Write("floor.map", testing_support::Bytes(rows.begin(), rows.end()));
  folder.Write("floor.keys", testing_support::Bytes{'.', '\n'});
  int frames = 0;
  ASSERT_EQ(testing_support::Replay(floor.course.map, std::string(100, '.'), frames),
            physics::StepEnd::Goal);
  const testing_support::ToolResult run = testing_support::RunTool(
      RONDELIX_DIFFICULTY, {"--map", folder.PathOf("floor.map"), "--script",
                            folder.PathOf("floor.keys"), "--trials", "20", "-j2"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u) << run.out;
  // Nothing fails, so the score is the par's part alone: 25 × frames / 600.
  char score[16];
  std::snprintf(score, sizeof score, "%.1f", 25.0 * frames / 600);
  EXPECT_EQ(Cells(lines[2]),
            (std::vector<std::string>{folder.PathOf("floor.map"), std::to_string(frames),
                                      shell::TimeText(35 * (frames - 1)), "100 %", "100 %", "100 %",
                                      "none", "none", score}));
}

// The route meets what it lands on, bumps into or runs against, in the state it is solid in;
// what lies off the route is named.
TEST(Difficulty, NamesTheTileKindsTheRouteNeverMeets) {
  struct Case {
    const char* name;
    sim::MapSource map;
    std::string script;
    std::string untouched;
  };
  const std::string goal_floor = "1" + std::string(43, '5') + "1";
  const Case cases[] = {
      {"soft tile far off the route", Map({{3, goal_floor}, {30, "1000000000003"}}), ".", "3"},
      {"breakable tile the ball breaks on its way down", Map({{2, "14"}, {4, goal_floor}}), ".",
       ""},
      {"switch block beside the start, open in the starting state",
       Map({{1, "109"}, {3, goal_floor}}), ".", "9"},
      {"switch block beside the start, solid in the starting state",
       Map({{1, "108"}, {3, goal_floor}}), ".", ""},
      {"sinking tile beside the route, at the right wall",
       Map({{1, std::string(44, '0') + "6"}, {3, goal_floor}}), ".", "6"},
  };
  sim::HeadlessRun game;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(difficulty::GoalFrame(game, c.map, c.script, 1500), 0) << "the route clears";
    EXPECT_EQ(difficulty::UntouchedKinds(game, c.map, c.script, 1500), c.untouched);
  }
}

TEST(DifficultyTool, TurnsAwayArgumentsItCannotUse) {
  const std::vector<std::vector<std::string>> bad = {
      {"0"},
      {"31"},
      {"--trials", "0"},
      {"-j", "x"},
      {"--frames"},
      {"--script", "x"},
      {"--map", "/no/such/file"},
      {"--wrong", "1"},
  };
  for (const std::vector<std::string>& args : bad) {
    std::string joined;
    for (const std::string& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const testing_support::ToolResult run = testing_support::RunTool(RONDELIX_DIFFICULTY, args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("rondelix-difficulty: ", 0), 0u) << run.err;
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
