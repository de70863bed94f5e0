// The vertical step as the frame runs it, and the goal and miss sequences on the headless
// platform: records, unlock, automatic save, banners, course advance, and the ways a banner
// ends early.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/ball.h"
#include "tests/game/endings_game.h"
#include "tests/physics/jump_cases.h"
#include "tests/support/records_file.h"

namespace {

using game_test::kGoalInk;
using game_test::kMissInk;
using game_test::Shown;
using game_test::TestGame;
using physics::StepEnd;
using physics_test::Tiles;

constexpr std::uint32_t kPass = 50;
constexpr platform::Pixel kRed = platform::Rgb(255, 0, 0);
constexpr char kOldCaption[] = "HighScore： 09 : 09 : 09";

// The first step of a run drops the ball onto a goal tile under it.
struct GoalGame : TestGame {
  explicit GoalGame(std::int16_t course_no = 3, std::int32_t elapsed = 83456) {
    Put(1, 2, "5");
    form.CourseNo = course_no;
    form.ElapsedTime = elapsed;
    form.window.SetCaption(form.window.BestTimeCaption, kOldCaption);
    form.window.SetEnabled(form.window.SaveControl, false);
  }
};

// The ball leaves the map through its open bottom in this step.
struct MissGame : TestGame {
  MissGame() {
    ball = {16, 550.5f, 0, 9.5f, 0};
    form.CourseNo = 3;
    form.window.SetEnabled(form.window.SaveControl, false);
  }
};

std::vector<std::optional<int>> GoalPositions(const std::vector<Shown>& shown) {
  std::vector<std::optional<int>> out;
  for (const Shown& s : shown) out.push_back(s.goal_x);
  return out;
}
std::vector<std::optional<int>> MissPositions(const std::vector<Shown>& shown) {
  std::vector<std::optional<int>> out;
  for (const Shown& s : shown) out.push_back(s.miss_y);
  return out;
}
// A full banner: the passes draw at first, first + 10, ... and the last pass shows none of it.
std::vector<std::optional<int>> FullBanner(int first, int passes) {
  std::vector<std::optional<int>> out;
  for (int k = 0; k + 1 < passes; ++k) out.push_back(first + 10 * k);
  out.push_back(std::nullopt);
  return out;
}
std::vector<std::optional<int>> Tail(const std::vector<std::optional<int>>& v, std::size_t n) {
  return {v.end() - static_cast<long>(std::min(n, v.size())), v.end()};
}

// "start" play on course index 3, whose run ends with this step at a goal or in a miss.
std::unique_ptr<TestGame> StartPlayOnCourse3(bool goal) {
  std::unique_ptr<TestGame> g;
  if (goal)
    g = std::make_unique<GoalGame>();
  else
    g = std::make_unique<MissGame>();
  g->form.PlayMode = "start";
  g->form.StartCourse = 3;
  return g;
}

struct RecordCase {
  const char* name;
  std::int32_t stored, elapsed;
  bool record;
};

TEST(GoalSequence, RecordRuleAndCaption) {
  const RecordCase kCases[] = {
      {"no time stored: any time is a record", 0, 83456, true},
      {"faster than the stored time", 90000, 83456, true},
      {"equal to the stored time", 83456, 83456, false},
      {"slower than the stored time", 80000, 83456, false},
      {"signed comparison: a negative stored time stands", -5, 83456, false},
  };
  for (const RecordCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GoalGame g(3, c.elapsed);
    g.form.scores.HighScore[3] = c.stored;
    EXPECT_EQ(g.form.Jumps(), StepEnd::Goal);
    EXPECT_EQ(g.form.scores.ClearTime[3], c.elapsed) << "every goal takes its time";
    for (int slot = 0; slot < 32; ++slot)
      if (slot != 3) {
        EXPECT_EQ(g.form.scores.ClearTime[static_cast<std::size_t>(slot)], 0);
      }
    if (c.record) {
      EXPECT_EQ(g.form.scores.HighScore[3], c.elapsed);
      EXPECT_EQ(g.form.window.BestTimeCaption.caption, "HighScore： 01 : 23 : 45");
      EXPECT_EQ(g.form.window.BestTimeCaption.fore_colour, kRed);
    } else {
      EXPECT_EQ(g.form.scores.HighScore[3], c.stored);
      EXPECT_EQ(g.form.window.BestTimeCaption.caption, kOldCaption);
      EXPECT_EQ(g.form.window.BestTimeCaption.fore_colour, platform::kBlack);
    }
    EXPECT_TRUE(g.form.window.SaveControl.enabled);
    EXPECT_EQ(g.form.CourseOver, -1);
  }
}

struct UnlockCase {
  std::int32_t before;
  std::int16_t course_no;
  std::int32_t after;
};

TEST(GoalSequence, MaxCourseRisesToTheCourseNumberAndStaysWithinThirty) {
  const UnlockCase kCases[] = {{0, 3, 4},   {4, 3, 4},    {10, 3, 10}, {30, 29, 30},
                               {45, 3, 30}, {31, 29, 30}, {-7, 0, 1}};
  for (const UnlockCase& c : kCases) {
    SCOPED_TRACE("MaxCourse " + std::to_string(c.before) + ", course index " +
                 std::to_string(c.course_no));
    GoalGame g(c.course_no);
    g.form.scores.MaxCourse = c.before;
    g.form.Jumps();
    EXPECT_EQ(g.form.scores.MaxCourse, c.after);
  }
}

struct AdvanceCase {
  const char* mode;
  std::int16_t start_course;
  const char* want_mode;
  std::int16_t want_start_course;
};

TEST(GoalSequence, CourseAdvance) {
  const AdvanceCase kCases[] = {{"start", 5, "start", 6},
                                {"start", 28, "start", 29},
                                {"start", 29, "trial", 29},
                                {"trial", 5, "trial", 5},
                                {"Start", 5, "Start", 5}};
  for (const AdvanceCase& c : kCases) {
    SCOPED_TRACE(std::string(c.mode) + " from course index " + std::to_string(c.start_course));
    GoalGame g(c.start_course);
    g.form.PlayMode = c.mode;
    g.form.StartCourse = c.start_course;
    g.form.Jumps();
    EXPECT_EQ(g.form.PlayMode, c.want_mode);
    EXPECT_EQ(g.form.StartCourse, c.want_start_course);
    EXPECT_EQ(g.form.CourseOver, -1);
  }
}

TEST(GoalSequence, LastCourseInStartPlayTurnsToTrial) {
  GoalGame g(29);
  g.form.PlayMode = "start";
  g.form.StartCourse = 29;
  g.form.Jumps();
  EXPECT_EQ(g.form.PlayMode, "trial");
  EXPECT_EQ(g.form.StartCourse, 29);
  EXPECT_EQ(g.form.scores.MaxCourse, 30);
}

TEST(GoalSequence, FullBannerEndsOnTheCleanSnapshot) {
  GoalGame g;
  g.form.scores.HighScore[3] = 1;  // no record: only the Save control is shown before the banner
  g.form.window.Playfield.image.Set(5, 5, platform::Rgb(9, 9, 9));
  const platform::Image before = g.form.window.Playfield.image;
  const std::size_t presents_before = g.platform.Presented().size();
  const std::uint32_t start = g.platform.Ticks();
  g.form.Jumps();
  const auto shown = GoalPositions(g.platform.Presented());
  EXPECT_EQ(shown.size() - presents_before, 1u + 99u) << "the Save control, then 99 passes";
  EXPECT_EQ(Tail(shown, 99), FullBanner(-258, 99));
  EXPECT_EQ(g.platform.Ticks() - start, 99 * kPass);
  EXPECT_TRUE(g.form.window.Playfield.image == before);
  EXPECT_TRUE(g.form.window.Snapshot.image == before);
  for (const Shown& s : g.platform.Presented()) EXPECT_FALSE(s.miss_y);
}

TEST(MissSequence, FullBannerEndsOnTheCleanSnapshot) {
  MissGame g;
  g.form.window.Playfield.image.Set(5, 5, platform::Rgb(9, 9, 9));
  const platform::Image before = g.form.window.Playfield.image;
  const std::size_t presents_before = g.platform.Presented().size();
  const std::uint32_t start = g.platform.Ticks();
  EXPECT_EQ(g.form.Jumps(), StepEnd::Miss);
  const auto shown = MissPositions(g.platform.Presented());
  EXPECT_EQ(shown.size() - presents_before, 1u + 58u) << "the Save control, then 58 passes";
  EXPECT_EQ(Tail(shown, 58), FullBanner(10, 58));
  EXPECT_EQ(g.platform.Ticks() - start, 58 * kPass);
  EXPECT_TRUE(g.form.window.Playfield.image == before);
  EXPECT_TRUE(g.form.window.SaveControl.enabled);
  EXPECT_EQ(g.form.CourseOver, -1);
  for (const Shown& s : g.platform.Presented()) EXPECT_FALSE(s.goal_x);
}

// A miss changes no time, record, unlock or course choice.
TEST(MissSequence, LeavesRecordsAndCourseChoiceAlone) {
  MissGame g;
  g.form.PlayMode = "start";
  g.form.StartCourse = 3;
  g.form.scores.MaxCourse = 2;
  g.form.scores.HighScore[3] = 777;
  g.form.Jumps();
  EXPECT_EQ(g.form.PlayMode, "start");
  EXPECT_EQ(g.form.StartCourse, 3);
  EXPECT_EQ(g.form.scores.MaxCourse, 2);
  EXPECT_EQ(g.form.scores.HighScore[3], 777);
  EXPECT_EQ(g.form.scores.ClearTime[3], 0);
}

using testing_support::SlotOf;

// The file is written after the Save control is enabled and before the banner starts.
TEST(GoalSequence, AlwaysSaveWritesBeforeTheSnapshot) {
  GoalGame g;
  g.form.scores.AlwaysSave = -1;
  g.form.scores.MaxCourse = 2;
  std::vector<bool> written;  // at each present: does the file hold 128 bytes yet?
  g.platform.on_present = [&] {
    const auto bytes = g.folder.Read(scores::kFileName);
    written.push_back(bytes && bytes->size() == 128);
  };
  const std::size_t presents_before = g.platform.Presented().size();
  EXPECT_EQ(g.form.Jumps(), StepEnd::Goal);
  // Caption, its colour, the Save control, then the banner's 99 passes.
  ASSERT_EQ(written.size(), 3u + 99u);
  EXPECT_FALSE(written[2]) << "not yet when the Save control is shown";
  EXPECT_TRUE(written[3]) << "already at the banner's first pass";
  EXPECT_EQ(GoalPositions(g.platform.Presented())[presents_before + 3], -258);
  const auto bytes = g.folder.Read(scores::kFileName);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(SlotOf(*bytes, 3), 83456);
  EXPECT_EQ(SlotOf(*bytes, 30), 4);
}

TEST(GoalSequence, WithoutAlwaysSaveTheFileIsNotTouched) {
  GoalGame g;
  EXPECT_EQ(g.form.Jumps(), StepEnd::Goal);
  EXPECT_TRUE(g.folder.Names().empty());
}

// A save that fails turns the goal into a miss; what the goal had recorded stands.
TEST(GoalSequence, FailedAutomaticSaveEndsAsAMiss) {
  using Step = platform::Folder::Step;
  for (Step step : {Step::Open, Step::Read, Step::Write, Step::Flush, Step::Rename}) {
    SCOPED_TRACE("failing at step " + std::to_string(static_cast<int>(step)));
    GoalGame g;
    g.form.scores.AlwaysSave = -1;
    g.form.PlayMode = "start";
    g.form.StartCourse = 3;
    g.platform.ProgramFolder().FailNextAt(step);
    // The caption, its colour, the Save control, and the Save control again by the miss.
    const std::size_t presents_before = g.platform.Presented().size() + 4;
    EXPECT_EQ(g.form.Jumps(), StepEnd::Miss);
    EXPECT_EQ(g.form.scores.ClearTime[3], 83456);
    EXPECT_EQ(g.form.scores.HighScore[3], 83456);
    EXPECT_EQ(g.form.window.BestTimeCaption.fore_colour, kRed);
    EXPECT_EQ(g.form.scores.MaxCourse, 4);
    EXPECT_TRUE(g.form.window.SaveControl.enabled);
    EXPECT_EQ(g.form.PlayMode, "start");
    EXPECT_EQ(g.form.StartCourse, 3) << "the same course runs again";
    EXPECT_EQ(g.form.CourseOver, -1);
    const auto misses = MissPositions(g.platform.Presented());
    EXPECT_EQ(std::vector<std::optional<int>>(misses.begin() + static_cast<long>(presents_before),
                                              misses.end()),
              FullBanner(10, 58));
    for (const Shown& s : g.platform.Presented()) EXPECT_FALSE(s.goal_x);
    const auto bytes = g.folder.Read(scores::kFileName);
    EXPECT_TRUE(!bytes || bytes->empty()) << "a failed save leaves the file as it was";
  }
}

struct CutCase {
  const char* name;
  bool goal;
  std::uint32_t space_at;  // clock time of the key-down, or 0 for a Space held before the step
  std::optional<std::uint32_t> release_at;
  int cut_pass;  // the pass whose Space test ends the banner, or 0 for a full banner
};

// Pass k pumps at 50(k - 1); a key-down at 120 is pumped inside pass 3's wait and seen by the
// test of pass 4.
TEST(Banners, SpaceCutsThemShort) {
  const CutCase kCases[] = {
      {"goal banner, Space during pass 3", true, 120, std::nullopt, 4},
      {"miss banner, Space during pass 3", false, 120, std::nullopt, 4},
      {"goal banner, Space at the first pump", true, 0, std::nullopt, 1},
      {"goal banner, Space held before the step is forgotten", true, 0, 0u, 0},
      {"miss banner, pressed and released within one pass", false, 120, 130u, 0},
  };
  for (const CutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto g = StartPlayOnCourse3(c.goal);
    g->form.scores.HighScore[3] = 1;
    if (c.release_at && *c.release_at == 0)
      g->Hold(platform::kKeySpace, true);
    else
      g->platform.KeyDownAt(c.space_at, platform::kKeySpace);
    if (c.release_at && *c.release_at != 0) g->platform.KeyUpAt(*c.release_at, platform::kKeySpace);
    const platform::Image before = g->form.window.Playfield.image;
    const std::size_t presents_before = g->platform.Presented().size() + 1;  // Save control
    g->form.Jumps();

    const int passes = c.goal ? 99 : 58;
    const int first = c.goal ? -258 : 10;
    const auto all =
        c.goal ? GoalPositions(g->platform.Presented()) : MissPositions(g->platform.Presented());
    const std::vector<std::optional<int>> banner(all.begin() + static_cast<long>(presents_before),
                                                 all.end());
    EXPECT_EQ(g->form.CourseOver, -1);
    if (c.goal) {
      EXPECT_EQ(g->form.StartCourse, 4) << "the course advance follows a cut banner";
    }
    if (c.cut_pass == 0) {
      EXPECT_EQ(banner, FullBanner(first, passes));
      EXPECT_TRUE(g->form.window.Playfield.image == before);
      continue;
    }
    // The cut pass neither presents nor waits, and leaves its banner drawn.
    const auto full = FullBanner(first, passes);
    EXPECT_EQ(banner, decltype(full)(full.begin(), full.begin() + (c.cut_pass - 1)));
    EXPECT_EQ(g->platform.Ticks(), kPass * static_cast<std::uint32_t>(c.cut_pass - 1));
    platform::Image want = before;
    const int at = first + 10 * (c.cut_pass - 1);
    if (c.goal)
      want.FillRect(at, 270, 268, 102, kGoalInk);
    else
      want.FillRect(250, at, 265, 99, kMissInk);
    EXPECT_TRUE(g->form.window.Playfield.image == want);
    EXPECT_EQ(g->form.KeyState[platform::kKeySpace], -1) << "the entry is not cleared after";
  }
}

struct EndCase {
  const char* name;
  bool goal;
  platform::Event event;
};

// Ending the program at once inside a banner's pump is not a failure of the step.
TEST(Banners, EndingTheProgramDuringABannerPassesThrough) {
  const platform::Event escape{platform::Event::Kind::KeyDown, platform::kKeyEscape};
  const platform::Event close{platform::Event::Kind::CloseRequest};
  const EndCase kCases[] = {{"Escape during the goal banner", true, escape},
                            {"Escape during the miss banner", false, escape},
                            {"closing the window during the goal banner", true, close}};
  for (const EndCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto g = StartPlayOnCourse3(c.goal);
    g->platform.At(120, c.event);
    EXPECT_THROW(g->form.Jumps(), platform::ProgramEnded);
    EXPECT_TRUE(g->platform.ended);
    EXPECT_EQ(g->form.CourseOver, 0);
    EXPECT_EQ(g->form.StartCourse, 3);
    EXPECT_EQ(g->platform.Ticks(), 120u) << "no further pass after the end";
    if (c.goal) {
      for (const Shown& s : g->platform.Presented()) EXPECT_FALSE(s.miss_y) << "not a miss";
    }
  }
}

// The window's handlers run inside a banner's pumps but outside the step's guard: a handler
// that fails ends the program with its own failure, not the run as a miss.
TEST(Banners, AFailingHandlerDuringABannerIsNotTakenForAMiss) {
  for (bool goal : {true, false}) {
    SCOPED_TRACE(goal ? "goal banner" : "miss banner");
    const auto g = StartPlayOnCourse3(goal);
    g->form.window.SaveControl_MouseDown = [](platform::MouseButton) {
      throw std::runtime_error("the Save control failed");
    };
    g->platform.At(120, {platform::Event::Kind::MouseDown, 0, 560, 10});
    EXPECT_THROW(g->form.Jumps(), std::runtime_error);
    EXPECT_EQ(g->form.CourseOver, 0);
    EXPECT_EQ(g->form.StartCourse, 3);
    EXPECT_EQ(g->platform.Ticks(), 120u) << "no further pass after the failure";
    if (goal) {
      for (const Shown& s : g->platform.Presented()) EXPECT_FALSE(s.miss_y) << "not a miss";
    }
  }
}

// The game's step leaves the ball, the switch and the map as the physics' own step does, and
// a goal or a miss ends the run.
TEST(GameStep, MovesTheBallAsThePhysicsStepAndEndsTheRun) {
  for (const physics_test::JumpCase& c : physics_test::kJumpCases) {
    SCOPED_TRACE(c.name);
    TestGame g;
    physics_test::Prepare(g, c);
    EXPECT_EQ(g.form.Jumps(), c.want.end);
    EXPECT_EQ(g.ball.PrevY, c.start.y);
    EXPECT_EQ(g.ball.BallX, c.want.x);
    EXPECT_EQ(g.ball.BallY, c.want.y);
    EXPECT_EQ(g.ball.SpeedY, c.want.speed_y);
    EXPECT_EQ(g.form.SwitchState, c.want.switch_state);
    EXPECT_EQ(g.form.CourseOver, c.want.end == physics_test::kGoOn ? 0 : -1);
    for (const Tiles& t : c.want_map)
      EXPECT_EQ(g.form.course.Map[static_cast<std::size_t>(t.row)].substr(
                    static_cast<std::size_t>(t.column), std::string_view(t.tiles).size()),
                t.tiles)
          << "row " << t.row << " from column " << t.column;
  }
}

// The flip redraws every switch block into the playfield with its new picture, and nothing else.
TEST(GameStep, FlipRedrawsTheSwitchBlocks) {
  TestGame g;
  g.form.window.TileSheet.image.FillRect(16 * 11, 0, 16, 16, platform::Rgb(1, 2, 3));  // solid "9"
  g.form.window.TileSheet.image.FillRect(16 * 10, 0, 16, 16, platform::Rgb(4, 5, 6));  // open "8"
  g.Put(1, 4, "7");
  g.Put(30, 20, "89");
  g.Put(40, 30, "1");
  g.ball = {16, 44, 0, 4, 0};
  g.form.Jumps();
  ASSERT_EQ(g.form.SwitchState, 0);
  const platform::Image& p = g.form.window.Playfield.image;
  EXPECT_EQ(p.At(16 * 30 + 5, 16 * 20 + 5), platform::Rgb(4, 5, 6));
  EXPECT_EQ(p.At(16 * 31 + 5, 16 * 20 + 5), platform::Rgb(1, 2, 3));
  EXPECT_EQ(p.At(16 * 40 + 5, 16 * 30 + 5), game_test::kPlayfieldFill);
  EXPECT_EQ(p.At(16 * 1 + 5, 16 * 4 + 5), game_test::kPlayfieldFill);
}

}  // namespace
