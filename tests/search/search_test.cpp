// rondelix-search: the scripts it finds reach the goal when played by the game's own code, and
// it says so when there is none.

#include "tools/search/search.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "sim/headless_run.h"
#include "sim/map_source.h"
#include "tests/support/run_tool.h"
#include "tests/support/replay.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::RunTool;
using testing_support::ToolResult;

using testing_support::Map;
using testing_support::Replay;

struct Course {
  const char* name;
  sim::MapSource map;
};

TEST(Search, FoundScriptsReachTheGoalInTheirLastFrame) {
  const Course kCourses[] = {
      // A goal on the floor at the far right.
      {"goal on the floor", Map({{35, "1" + std::string(42, '1') + "51"}})},
      // The goal is on a shelf two tiles up at the right.
      {"goal on a shelf", Map({{30, "100000000000000000000000000000000000000005551"},
                               {31, "100000000000000000000000000000000000000111111"}})},
      // A floor of breakable tiles over the goal: the ball must break through.
      {"under a breakable floor", Map({{20, "144444444444444444444444444444444444444444441"},
                                       {35, "111111111111111111111111111111111111111111151"}})},
      // A wall of switch blocks, solid until the switch is landed on.
      {"behind switch blocks", Map({{33, "100000000000000000000000000000000000000080001"},
                                    {34, "100000000070000000000000000000000000000080051"}})},
  };
  for (const Course& c : kCourses) {
    SCOPED_TRACE(c.name);
    sim::HeadlessRun game;
    const search::SearchResult result = search::SearchScript(game, c.map, search::SearchOptions{});
    ASSERT_TRUE(result.found);
    int frames = 0;
    EXPECT_EQ(Replay(c.map, result.script, frames), physics::StepEnd::Goal);
    EXPECT_EQ(frames, static_cast<int>(result.script.size()));
  }
}

// The ball starts shut in a pocket of four tiles: the search runs out of states to try.
sim::MapSource Pocket() {
  return Map({{1, "100011"},
              {2, "100010"},
              {3, "100010"},
              {4, "100010"},
              {5, "11111"},
              {35, "1" + std::string(42, '1') + "51"}});
}

TEST(Search, NoScriptWhenTheGoalCannotBeReached) {
  sim::HeadlessRun game;
  const search::SearchOptions options;
  const search::SearchResult result = search::SearchScript(game, Pocket(), options);
  EXPECT_FALSE(result.found);
  EXPECT_GT(result.states, 1u);
  EXPECT_LT(result.states, options.max_states) << "every state was tried";
  int frames = 0;
  EXPECT_EQ(Replay(Pocket(), result.nearest_script, frames), physics::StepEnd::Continue);
}

TEST(Search, FrameLimitBoundsTheScript) {
  const sim::MapSource shelf = Map({{35, "1" + std::string(42, '1') + "51"}});
  sim::HeadlessRun game;
  search::SearchOptions options;
  options.max_frames = 20;  // not enough to cross the map
  EXPECT_FALSE(search::SearchScript(game, shelf, options).found);
}

class SearchTool : public ::testing::Test {
 protected:
  std::string MapFile(const sim::MapSource& map) {
    std::ofstream out(folder_.PathOf("map.txt"));
    for (const std::string& row : map.rows) out << row << "\n";
    return folder_.PathOf("map.txt");
  }
  testing_support::ScratchFolder folder_;
};

TEST_F(SearchTool, PrintsAScriptThatRondelixSimPlaysToTheGoal) {
  const std::string map = MapFile(Map({{35, "1" + std::string(42, '1') + "51"}}));
  const ToolResult found = RunTool(RONDELIX_SEARCH, {map});
  ASSERT_EQ(found.status, 0) << found.err;
  const std::vector<std::string> lines = found.OutLines();
  ASSERT_EQ(lines.size(), 1u);
  const ToolResult played = RunTool(RONDELIX_SIM, {"run", map, lines[0]});
  const std::vector<std::string> out = played.OutLines();
  ASSERT_GE(out.size(), 37u);
  EXPECT_EQ(out[out.size() - 37].rfind("goal " + std::to_string(lines[0].size()) + " ", 0), 0u)
      << out[out.size() - 37];
}

TEST_F(SearchTool, ExitStatusOneWithoutAScriptAndTwoForBadArguments) {
  const std::string closed = MapFile(Pocket());
  const ToolResult none = RunTool(RONDELIX_SEARCH, {closed});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_NE(none.err.find("no script found"), std::string::npos) << none.err;
  const std::vector<std::vector<std::string>> kBad = {{},
                                                      {"30"},
                                                      {closed, "--hold", "0"},
                                                      {closed, "--keys", "X"},
                                                      {closed, "--frames"},
                                                      {closed, "--greed", "-1"},
                                                      {closed, "--what", "1"}};
  for (const auto& args : kBad) {
    const ToolResult r = RunTool(RONDELIX_SEARCH, args);
    SCOPED_TRACE(args.empty() ? "no arguments" : args.back());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
