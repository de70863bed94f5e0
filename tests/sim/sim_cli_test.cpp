// rondelix-sim from the outside: its commands, its trace and its errors.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "course/map.h"
#include "tests/support/boxed_map.h"
#include "tests/support/run_tool.h"
#include "tests/support/scratch_folder.h"

namespace {

using testing_support::RunTool;
using testing_support::ToolResult;

// Runs rondelix-sim as a separate process and checks its exit status, standard output and standard
// error. Many tests take the rows of Boxed, change a tile or two, let the fixture write them to a
// scratch folder and pass the path as the map argument. A run prints a line per frame, an ending
// line and the final map; Trace, Ending and FinalMap cut that output apart from its end, because
// the number of frames varies. A frame's line holds its number, x, y, horizontal speed, vertical
// speed and switch state.
ToolResult Sim(const std::vector<std::string>& args) { return RunTool(RONDELIX_SIM, args); }

using Rows = std::vector<std::string>;

// Walls all round, open inside.
Rows Boxed() {
  const auto rows = testing_support::BoxedMap();
  return Rows(rows.begin(), rows.end());
}

// Index 100 selects the backdrop; other indexes go straight to BuiltInCourse, so callers keep them
// within 0 to kCourses - 1.
Rows BuiltInRows(int index) {
  const course::MapRows& rows = index == 100 ? course::Backdrop() : course::BuiltInCourse(index);
  return Rows(rows.begin(), rows.end());
}

class SimCli : public ::testing::Test {
 protected:
  // Writes a map file and returns its path.
  std::string MapFile(const Rows& rows, const std::string& name = "map.txt",
                      const std::string& end_of_line = "\n") {
    // Binary mode writes the chosen line ending byte for byte. A second map under the same name
    // replaces the first, so a test that needs several at once names each one.
    std::ofstream out(folder_.PathOf(name), std::ios::binary);
    for (const std::string& row : rows) out << row << end_of_line;
    // The stream closes on leaving the function, so the file is complete before the caller hands
    // its path to the tool.
    return folder_.PathOf(name);
  }
  testing_support::ScratchFolder folder_;
};

// The trace lines of a run's output: everything before the 36 rows and the ending line.
Rows Trace(const ToolResult& r) {
  Rows lines = r.OutLines();
  // Output too short to hold an ending and a map gives an empty trace, which also keeps the
  // iterator from going before the first line.
  if (lines.size() < 37) return {};
  return Rows(lines.begin(), lines.end() - 37);
}
std::string Ending(const ToolResult& r) {
  const Rows lines = r.OutLines();
  // With 39 lines of output, two are trace and the ending is at index 39 - 37 = 2.
  return lines.size() < 37 ? "" : lines[lines.size() - 37];
}
Rows FinalMap(const ToolResult& r) {
  const Rows lines = r.OutLines();
  return lines.size() < 36 ? Rows{} : Rows(lines.end() - 36, lines.end());
}

TEST_F(SimCli, MapPrintsEachBuiltCourseAndTheBackdrop) {
  std::vector<int> indexes{100};
  for (int i = 0; i < course::kCourses; ++i) indexes.push_back(i);
  for (int index : indexes) {
    SCOPED_TRACE("course index " + std::to_string(index));
    const ToolResult r = Sim({"map", std::to_string(index)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.OutLines(), BuiltInRows(index));
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(SimCli, MapReadsAMapFile) {
  Rows rows = Boxed();
  rows[7][9] = '7';
  EXPECT_EQ(Sim({"map", MapFile(rows)}).OutLines(), rows);
  // The rows must come back without the carriage returns of the file.
  EXPECT_EQ(Sim({"map", MapFile(rows, "crlf.txt", "\r\n")}).OutLines(), rows);
}

TEST_F(SimCli, FreeFallTraceThenTheLimitAndTheMap) {
  const Rows map = Boxed();
  const ToolResult r = Sim({"run", MapFile(map), "-", "--frames", "3"});
  EXPECT_EQ(r.status, 0);
  // Gravity adds 0.5 to the speed before the ball moves: from y 16 at speed 5 it goes to 16 + 5.5
  // = 21.5, then 21.5 + 6 = 27.5, then 27.5 + 6.5 = 34.
  EXPECT_EQ(Trace(r), (Rows{"1 16 21.5 0 5.5 -1", "2 16 27.5 0 6 -1", "3 16 34 0 6.5 -1"}));
  EXPECT_EQ(Ending(r), "limit 3");
  EXPECT_EQ(FinalMap(r), map);
  EXPECT_EQ(r.err, "");
}

// Frame k has the elapsed time 35·(k − 1), which the goal takes as its clear time.
TEST_F(SimCli, GoalLineCarriesTheFrameAndTheClearTime) {
  Rows map = Boxed();
  map[5][1] = '5';
  const ToolResult r = Sim({"run", MapFile(map), "-"});
  EXPECT_EQ(r.status, 0);
  const Rows trace = Trace(r);
  ASSERT_EQ(trace.size(), 7u);
  EXPECT_EQ(trace.back(), "7 16 65 0 8.5 -1");
  // The fall goes on through 41, 48.5 and 56.5 to 65, where the ball first touches row 5, whose
  // top is at 5 · 16 = 80. That is frame 7, so the clear time is 35 · 6 = 210.
  EXPECT_EQ(Ending(r), "goal 7 210");
  Rows at_start = Boxed();
  // Row 2 lies directly under the starting ball, so the first frame already touches the goal while
  // the elapsed time is still 0.
  at_start[2][1] = '5';
  EXPECT_EQ(Ending(Sim({"run", MapFile(at_start, "start.txt"), "-"})), "goal 1 0");
}

TEST_F(SimCli, MissLineAfterTheBallLeavesTheMap) {
  Rows map = Boxed();
  // Opens the floor in column 1, straight below the start, so the ball drops out with no key held.
  map[35][1] = '0';
  const ToolResult r = Sim({"run", MapFile(map), "-"});
  EXPECT_EQ(r.status, 0);
  const Rows trace = Trace(r);
  ASSERT_FALSE(trace.empty());
  // Frames count from 1 and each prints one line, so the length of the trace is the number of the
  // last frame.
  EXPECT_EQ(Ending(r), "miss " + std::to_string(trace.size()));
  // The frame of the miss prints its line too: the ball has just dropped so far that its bottom
  // row is 36, which it was not in the frame before.
  auto ball_y = [](const std::string& line) {
    std::istringstream in(line);
    double k, x, y;
    in >> k >> x >> y;
    return y;
  };
  EXPECT_GE(ball_y(trace.back()), 560.5) << trace.back();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_LT(ball_y(trace[trace.size() - 2]), 560.5) << trace[trace.size() - 2];
}

TEST_F(SimCli, FinalMapShowsTheRewrittenTiles) {
  Rows map = Boxed();
  map[3][1] = '4';
  const ToolResult r = Sim({"run", MapFile(map), "-", "--frames", "3"});
  map[3][1] = '0';
  EXPECT_EQ(FinalMap(r), map);
  // Row 3 has its top at 48. A free fall would be at 34 in frame 3; the landing puts the ball at
  // 48 - 16 = 32 instead and sends it up at speed -10.
  EXPECT_EQ(Trace(r).back(), "3 16 32 0 -10 -1") << "landed on the breakable tile";
}

TEST_F(SimCli, BallOptionReplacesThePositionAndSpeeds) {
  const ToolResult r =
      Sim({"run", MapFile(Boxed()), "-", "--ball", "100", "200", "2", "-3", "--frames", "1"});
  EXPECT_EQ(r.status, 0);
  // Vertically -3 + 0.5 = -2.5 and 200 - 2.5 = 197.5. With no key held the horizontal speed falls
  // from 2 to about 1.9333, and x moves by that reduced speed.
  EXPECT_EQ(Trace(r), (Rows{"1 101.933334 197.5 1.93333328 -2.5 -1"}));
}

TEST_F(SimCli, FramesAfterTheScriptHoldNoKey) {
  const std::string map = MapFile(Boxed());
  const ToolResult short_script = Sim({"run", map, "R", "--frames", "4"});
  // Shows that the R has an effect, a speed of 0.5 where free fall has 0; without this the
  // comparisons below could pass with the keys ignored.
  EXPECT_EQ(Trace(short_script).front(), "1 16.5 21.5 0.5 5.5 -1");
  EXPECT_EQ(short_script.out, Sim({"run", map, "R...", "--frames", "4"}).out);
  EXPECT_EQ(Sim({"run", map, "-", "--frames", "4"}).out,
            Sim({"run", map, "....", "--frames", "4"}).out);
}

TEST_F(SimCli, SwitchStateInTheTrace) {
  Rows map = Boxed();
  map[3][1] = '7';
  const ToolResult r = Sim({"run", MapFile(map), "-", "--frames", "3"});
  // The last field was -1 in the runs without a switch tile; landing on the '7' turns it to 0.
  EXPECT_EQ(Trace(r).back(), "3 16 32 0 -10 0");
}

struct BadArgs {
  const char* name;
  std::vector<std::string> args;
};

TEST_F(SimCli, BadArgumentsGiveOneLineOnStderrAndStatus2) {
  Rows short_map = Boxed();
  short_map.pop_back();
  Rows narrow = Boxed();
  narrow[4].pop_back();
  Rows letter = Boxed();
  letter[6][8] = 'a';
  Rows long_map = Boxed();
  long_map.push_back(long_map.back());
  Rows huge_map = Boxed();  // a whole map, then a megabyte more
  huge_map.push_back(std::string(1 << 20, '0'));
  // RunTool waits without a time limit, so a tool that blocked on opening the FIFO would hang this
  // test instead of failing it.
  ASSERT_EQ(::mkfifo(folder_.PathOf("fifo").c_str(), 0600), 0);  // would wait for a writer
  // The whole table is built before the first run, so all its map files exist side by side and
  // need different names.
  const std::vector<BadArgs> kCases = {
      {"no command", {}},
      {"unknown command", {"play", "0"}},
      {"map without N", {"map"}},
      {"course index 30", {"map", "30"}},
      {"course index -1", {"map", "-1"}},
      {"course index 101", {"run", "101", "-"}},
      {"no such map file", {"map", folder_.PathOf("none.txt")}},
      {"35 lines", {"map", MapFile(short_map, "short.txt")}},
      {"37 lines", {"run", MapFile(long_map, "long.txt"), "-"}},
      {"a line of 44", {"run", MapFile(narrow, "narrow.txt"), "-"}},
      {"a letter in the map", {"map", MapFile(letter, "letter.txt")}},
      {"a huge map file", {"map", MapFile(huge_map, "huge.txt")}},
      {"an endless map file", {"map", "/dev/zero"}},
      {"a FIFO as the map file", {"run", folder_.PathOf("fifo"), "-"}},
      {"a folder as the map file", {"map", folder_.Path()}},
      {"run without KEYS", {"run", "0"}},
      {"a bad key", {"run", "0", "RRx"}},
      {"an empty KEYS", {"run", "0", ""}},
      {"--ball with three numbers", {"run", "0", "-", "--ball", "1", "2", "3"}},
      {"--ball not a number", {"run", "0", "-", "--ball", "1", "2", "3", "x"}},
      {"--ball not finite", {"run", "0", "-", "--ball", "1", "2", "nan", "4"}},
      {"--ball too far", {"run", "0", "-", "--ball", "1e9", "2", "3", "4"}},
      {"--frames negative", {"run", "0", "-", "--frames", "-1"}},
      {"--frames not a number", {"run", "0", "-", "--frames", "12x"}},
      {"--frames without a value", {"run", "0", "-", "--frames"}},
      {"--frames twice", {"run", "0", "-", "--frames", "1", "--frames", "2"}},
      {"unknown option", {"run", "0", "-", "--fast"}},
      {"map with an extra argument", {"map", "0", "1"}},
  };
  for (const BadArgs& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolResult r = Sim(c.args);
    EXPECT_EQ(r.status, 2);
    // Arguments are checked before anything is played: the bad key in RRx stands at frame 3, yet
    // no trace line for frames 1 and 2 may appear.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("rondelix-sim: ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(SimCli, BadInputIsEscapedOnOneLine) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {"a line break in KEYS",
       {"run", "0", "RR\nL"},
       "rondelix-sim: KEYS, frame 3: '\\n' is not one of . L R B\n"},
      {"a tab in KEYS",
       {"run", "0", "\t"},
       "rondelix-sim: KEYS, frame 1: '\\t' is not one of . L R B\n"},
      {"a character of two bytes in KEYS",
       {"run", "0", "R\u00e9R"},
       "rondelix-sim: KEYS, frame 2: '\u00e9' is not one of . L R B\n"},
      {"a character of three bytes in KEYS",
       {"run", "0", "\u30bb"},
       "rondelix-sim: KEYS, frame 1: '\u30bb' is not one of . L R B\n"},
      {"a byte that is not UTF-8 in KEYS",
       {"run", "0", "L\xff"},
       "rondelix-sim: KEYS, frame 2: '\\xff' is not one of . L R B\n"},
      {"a cut sequence in KEYS",
       {"run", "0", "\xe3\x82"},
       "rondelix-sim: KEYS, frame 1: '\\xe3' is not one of . L R B\n"},
      {"a C1 control in an argument",
       {"run", "0", "-", "\u0085"},
       "rondelix-sim: unexpected argument '\\xc2\\x85'; "},
      {"control characters and a backslash in a path",
       {"map", "a\\b\r\x01\x7f"},
       "rondelix-sim: cannot read the map file a\\\\b\\r\\x01\\x7f\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ToolResult r = Sim(row.args);
    EXPECT_EQ(r.status, 2);
    // Compares only as far as the expected text goes, because the row with the C1 control gives
    // just the beginning of its message.
    EXPECT_EQ(r.err.substr(0, row.err.size()), row.err);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(SimCli, BallTakesEveryFiniteValueInRangeAsTheFloatItRoundsTo) {
  const struct {
    const char* text;
    const char* printed;  // SpeedY after frame 1 of a free fall: the value plus gravity
  } rows[] = {
      {"1e-50", "0.5"}, {"-1e-400", "0.5"},      {"1e-40", "0.5"},
      {"0.25", "0.75"}, {"2.0000000001", "2.5"},
  };
  // Values too small for a float become 0, and 1e-40 vanishes when 0.5 is added, so these print
  // 0.5. 2.0000000001 rounds to 2 and prints 2.5.
  const std::string map = MapFile(Boxed());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const ToolResult r =
        Sim({"run", map, "-", "--ball", "100", "100", "0", row.text, "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows trace = Trace(r);
    ASSERT_EQ(trace.size(), 1u);
    std::istringstream line(trace[0]);
    std::string frame, x, y, speed_x, speed_y;
    line >> frame >> x >> y >> speed_x >> speed_y;
    EXPECT_EQ(speed_y, row.printed);
  }
}

}  // namespace
