// Whole sessions that play: "start" play to a goal and on to the next course, a miss that
// replays the course, "trial" play and its return to the menu, the records across a restart,
// and the ways out that save nothing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/window.h"
#include "tests/game/session.h"

namespace {

using game_test::Session;
using testing_support::Bytes;
using testing_support::ScratchFolder;

// The state each run starts from, as its first frame finds it.
struct RunSeen {
  std::int16_t course_no;
  physics::Ball ball;
  std::int16_t switch_state;
  std::array<std::string, course::kRows> map;
  std::string play_mode;
};

// Watches a session: every run's start, and whether row 35 of the map was ever broken.
struct Log {
  explicit Log(Session& s) : form(*s.form) {
    s.watch = [this](std::uint32_t) {
      const game::Form1& f = form;
      // A new StartTime is first seen at the frame start reading of the run's first frame.
      if (f.StartTime != start_time) {
        start_time = f.StartTime;
        runs.push_back({f.CourseNo, f.ball, f.SwitchState, f.course.Map, f.PlayMode});
      }
      if (!runs.empty() && f.course.Map[35] != game_test::BuiltRows(runs.back().course_no)[35])
        broke_row_35 = true;
      if (f.window.BestTimeCaption.fore_colour == platform::Rgb(255, 0, 0))
        red_caption = f.window.BestTimeCaption.caption;
    };
  }
  const game::Form1& form;
  std::uint32_t start_time = 0;
  std::vector<RunSeen> runs;
  bool broke_row_35 = false;
  std::string red_caption;
};

void ExpectFreshStart(const RunSeen& run, int course_no) {
  EXPECT_EQ(run.course_no, course_no);
  EXPECT_EQ(run.ball.BallX, 16.0f);
  EXPECT_EQ(run.ball.BallY, 16.0f);
  EXPECT_EQ(run.ball.SpeedX, 0.0f);
  EXPECT_EQ(run.ball.SpeedY, 5.0f);
  EXPECT_EQ(run.switch_state, -1);
}

// The key scripts in tests/game/scripts were found by searching the game's own steps; a new
// one can come from rondelix-search, as long as its first frame holds no arrow (a run's start
// clears them). When the physics changes, a script may need recording again.

// The clear time of a script whose last frame reaches the goal, frames taking no work time.
std::int32_t ClearTimeOf(const std::string& keys) {
  return static_cast<std::int32_t>(game_test::kFrame * (keys.size() - 1));
}

// A goal banner takes 99 waits of 50 ms, a miss banner 58.
constexpr std::uint32_t kGoalBanner = 99 * 50;
constexpr std::uint32_t kMissBanner = 58 * 50;

TEST(StartPlay, AGoalAdvancesToTheNextCourseAndAlwaysSaveKeepsTheRecordForTheNextStart) {
  ScratchFolder folder;
  const std::string keys = game_test::ReadScript("course01_goal.keys");
  const std::int32_t clear = ClearTimeOf(keys);
  {
    Session s(folder.Path());
    Log log(s);
    s.RightPressOnSave(100);
    s.Press(200, platform::kKeySpace);
    const std::uint32_t goal = game_test::ScheduleKeys(s.platform, 200, keys);
    // Stopped in the first second of the next course.
    s.Press(goal + kGoalBanner + 1000, platform::kKeyEscape);
    s.Run();

    const game::Form1& f = *s.form;
    EXPECT_EQ(f.scores.AlwaysSave, -1);
    EXPECT_EQ(f.window.SaveControl.caption, "常にセーブ");
    ASSERT_EQ(f.scores.ClearTime[0], clear) << "course01_goal.keys reaches the goal";
    EXPECT_EQ(f.scores.HighScore[0], clear);
    EXPECT_EQ(log.red_caption, "HighScore： " + shell::TimeText(clear));
    EXPECT_EQ(f.scores.MaxCourse, 1);
    EXPECT_EQ(f.PlayMode, "start");
    EXPECT_EQ(f.StartCourse, 1);
    ASSERT_EQ(log.runs.size(), 2u) << "course number 1, then course number 2";
    ExpectFreshStart(log.runs[0], 0);
    ExpectFreshStart(log.runs[1], 1);
    EXPECT_EQ(log.runs[1].map, game_test::BuiltRows(1));
    EXPECT_FALSE(f.window.SaveControl.enabled) << "the next run has started";
    EXPECT_EQ(f.window.BestTimeCaption.caption, "HighScore： 00 : 00 : 00");
    EXPECT_EQ(f.window.BestTimeCaption.fore_colour, platform::kBlack);

    const std::optional<Bytes> file = folder.Read(scores::kFileName);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->size(), 128u);
    EXPECT_EQ(game_test::SlotOf(*file, 0), clear);
    EXPECT_EQ(game_test::SlotOf(*file, 30), 1);
    EXPECT_EQ(*file, game_test::FileOf(1, {{0, clear}})) << "a file that passes its check";
  }
  const Bytes saved = *folder.Read(scores::kFileName);
  {
    // A restart on the same folder: course number 2 is offered, course number 1 shows its record.
    Session s(folder.Path());
    s.Press(100, platform::kKeyRight);
    s.Press(200, platform::kKeyLeft);
    s.Press(300, platform::kKeySpace);
    s.Press(300 + 5 * game_test::kFrame, platform::kKeyEscape);
    std::int16_t highest_offered = 0;
    s.watch = [&](std::uint32_t) {
      highest_offered = std::max(highest_offered, s.form->StartCourse);
    };
    s.Run();

    const game::Form1& f = *s.form;
    EXPECT_TRUE(s.platform.messages.empty());
    EXPECT_EQ(f.scores.MaxCourse, 1);
    EXPECT_EQ(f.scores.HighScore[0], clear);
    EXPECT_EQ(highest_offered, 1);
    EXPECT_EQ(f.CourseNo, 0);
    EXPECT_EQ(f.window.BestTimeCaption.caption, "HighScore： " + shell::TimeText(clear));
    EXPECT_EQ(folder.Read(scores::kFileName), saved) << "reading does not write";
  }
}

TEST(StartPlay, AMissReplaysTheSameCourseWithItsBrokenTilesRestored) {
  ScratchFolder folder;
  folder.Write(scores::kFileName, game_test::FileOf(10, {}));
  Session s(folder.Path());
  Log log(s);
  const std::uint32_t space = s.PressMany(100, platform::kKeyRight, 10);  // course number 11
  s.Press(space, platform::kKeySpace);
  const std::uint32_t miss =
      game_test::ScheduleKeys(s.platform, space, game_test::ReadScript("course11_miss.keys"));
  s.Press(miss + kMissBanner + 500, platform::kKeyEscape);
  s.Run();

  const game::Form1& f = *s.form;
  ASSERT_TRUE(log.broke_row_35) << "course11_miss.keys breaks tiles of the bottom row";
  ASSERT_EQ(log.runs.size(), 2u);
  ExpectFreshStart(log.runs[0], 10);
  ExpectFreshStart(log.runs[1], 10);
  EXPECT_EQ(log.runs[1].map, game_test::BuiltRows(10)) << "the course is loaded again";
  EXPECT_EQ(log.runs[1].play_mode, "start");
  EXPECT_EQ(f.StartCourse, 10);
  EXPECT_EQ(f.scores.MaxCourse, 10);
  EXPECT_EQ(f.scores.ClearTime[10], 0);
  EXPECT_EQ(folder.Read(scores::kFileName), game_test::FileOf(10, {}));
}

// "trial" play of one course: after its goal or its miss the title menu comes back.
struct Trial {
  const char* name;
  std::int32_t max_course;
  int course;  // index
  const char* script;
  bool goal;
};
void PrintTo(const Trial& row, std::ostream* os) { *os << row.name; }

class TrialPlay : public ::testing::TestWithParam<Trial> {};

TEST_P(TrialPlay, ReturnsToTheTitleMenuAfterOneRun) {
  const Trial& row = GetParam();
  ScratchFolder folder;
  const Bytes file = game_test::FileOf(row.max_course, {});
  folder.Write(scores::kFileName, file);
  Session s(folder.Path());
  Log log(s);
  s.Press(100, platform::kKeyDown);
  const std::uint32_t space = s.PressMany(150, platform::kKeyRight, row.course);
  s.Press(space, platform::kKeySpace);
  const std::string keys = game_test::ReadScript(row.script);
  const std::uint32_t end = game_test::ScheduleKeys(s.platform, space, keys);
  s.Press(end + (row.goal ? kGoalBanner : kMissBanner) + 500, platform::kKeyEscape);
  s.Run();

  const game::Form1& f = *s.form;
  ASSERT_EQ(log.runs.size(), 1u);
  EXPECT_EQ(log.runs[0].course_no, row.course);
  EXPECT_EQ(f.PlayMode, "trial");
  EXPECT_EQ(f.StartCourse, 0) << "trial play does not advance";
  EXPECT_EQ(f.scores.ClearTime[static_cast<std::size_t>(row.course)],
            row.goal ? ClearTimeOf(keys) : 0);
  EXPECT_EQ(folder.Read(scores::kFileName), file) << "saving is off";
  // The menu again, with the cursor on Trial.
  EXPECT_EQ(f.MenuCursor, game::kEntryTrial);
  EXPECT_EQ(f.CourseOver, 0);
  EXPECT_EQ(f.course.Map, game_test::BuiltRows(course::kBackdrop));
  EXPECT_TRUE(f.window.TitleLogo.visible);
  EXPECT_TRUE(f.window.MenuPicture.visible);
  EXPECT_TRUE(f.window.SaveControl.enabled) << "the run's end enabled the Save control";
  EXPECT_EQ(f.window.BestTimeCaption.caption, "");
  EXPECT_EQ(f.window.BestTimeCaption.fore_colour, platform::kBlack);
  const platform::Image blank(273, 23, shell::kBackground);
  EXPECT_EQ(f.window.StatusLine.image, blank) << "the status line is blank";
  EXPECT_EQ(game_test::DifferingPixels(s.platform.screen, 1, 1, blank, 0, 0, 273, 23), 0)
      << "and the screen shows it blank";
}

INSTANTIATE_TEST_SUITE_P(
    Ending, TrialPlay,
    ::testing::Values(Trial{"GoalOfCourseOne", 0, 0, "course01_goal.keys", true},
                      Trial{"MissOnCourseEleven", 11, 10, "course11_miss.keys", false}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Ending the program at once, wherever it stands, writes nothing: not even a record just set.
struct Escape {
  const char* name;
  std::uint32_t after_goal;  // ms after the goal frame's pump; 0 for an Escape before play
  std::uint32_t at;          // for an Escape before play
};
void PrintTo(const Escape& row, std::ostream* os) { *os << row.name; }

class EscapeAnywhere : public ::testing::TestWithParam<Escape> {};

TEST_P(EscapeAnywhere, EndsTheProgramWithNothingWritten) {
  const Escape& row = GetParam();
  ScratchFolder folder;
  Bytes file = game_test::FileOf(1, {{0, 999999}});
  file.insert(file.end(), {1, 2, 3, 4});
  folder.Write(scores::kFileName, file);
  Session s(folder.Path());
  const std::string keys = game_test::ReadScript("course01_goal.keys");
  s.Press(100, platform::kKeySpace);
  const std::uint32_t goal = game_test::ScheduleKeys(s.platform, 100, keys);
  s.Press(row.after_goal ? goal + row.after_goal : row.at, platform::kKeyEscape);
  s.Run();

  EXPECT_TRUE(s.platform.ended);
  EXPECT_EQ(folder.Read(scores::kFileName), file);
  const game::Form1& f = *s.form;
  if (row.after_goal != 0) {
    EXPECT_EQ(f.scores.HighScore[0], ClearTimeOf(keys)) << "a record was set";
    EXPECT_EQ(f.StartCourse, 0) << "and the banner had not ended";
  }
}

INSTANTIATE_TEST_SUITE_P(Where, EscapeAnywhere,
                         ::testing::Values(Escape{"OnTheMenu", 0, 60}, Escape{"DuringARun", 0, 800},
                                           Escape{"DuringTheGoalBanner", 1000, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
