// The course loop's run start and end, and the frame loop's pacing on the virtual clock.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/game/session.h"

namespace {

using game_test::Session;
using testing_support::ScratchFolder;

// Drives game::Form1 on a headless platform whose clock the tests set, to check how a run starts
// and ends, how a frame waits, and what the timing texts show. Most tests build a form on the
// fixture's platform, whose pictures are added before the test body runs, and call one method
// directly. The platform's on_ticks hook runs at clock readings, which lets a test add simulated
// work or sample the playfield at that moment. RunCaption differs: it plays a short scripted
// session over a score file, so the stored time passes through loading, the menu and the run's
// start.
class Headless : public ::testing::Test {
 protected:
  Headless() { testing_support::AddGamePictures(p); }
  platform::HeadlessPlatform p;
};

// Frames whose work (from the frame start to the reading after the redraw) takes the given
// times, from a clock reading of `start`; the clock when the last frame has returned.
struct Pacing {
  const char* name;
  std::uint32_t start;
  std::vector<std::uint32_t> work;
  std::uint32_t end;
};
void PrintTo(const Pacing& row, std::ostream* os) { *os << row.name; }

class FramePacing : public Headless, public ::testing::WithParamInterface<Pacing> {};

// The clock's final value is the only measure. A frame that works less than 35 ms is topped up to
// 35, and a longer one adds no wait.
TEST_P(FramePacing, WaitsOutTheRestOfTheBudgetOnly) {
  const Pacing& row = GetParam();
  game::Form1 f(p);
  f.PlayMode = "trial";
  p.SetTicks(row.start);
  f.StartRun();
  for (std::uint32_t work : row.work) {
    // The count starts again for each frame, so each frame gets its own work time once, however
    // often it reads the clock.
    int reads = 0;
    // The frame's first reading is its start; everything after it sees the work done.
    p.on_ticks = [&](std::uint32_t) {
      // Work is added only at the first reading. With 34 ms of work the later readings are 34 ms
      // past the frame's start, which leaves 1 ms to wait.
      if (++reads == 1) p.Advance(work);
    };
    f.Frame();
  }
  // The hook refers to the loop's locals, which no longer exist here, so it must be gone before
  // the clock is read again.
  p.on_ticks = nullptr;
  EXPECT_EQ(p.Ticks(), row.end);
  EXPECT_EQ(f.CourseOver, 0) << "the run goes on";
}

// An overrun is not recovered: 50 ms of work ends at 1050, and the idle frame after it still takes
// a full 35 ms, giving 1085. In the last row 30 ms of work carries the clock from 0x7FFFFFF0 to
// 0x8000000E, and 5 ms of waiting follow, so the elapsed time must stay right when the top bit
// turns on.
INSTANTIATE_TEST_SUITE_P(
    Work, FramePacing,
    ::testing::Values(Pacing{"NoWork", 1000, {0}, 1035}, Pacing{"Work34", 1000, {34}, 1035},
                      Pacing{"Work35", 1000, {35}, 1035}, Pacing{"Work36", 1000, {36}, 1036},
                      Pacing{"SlowFrameNotMadeUp", 1000, {50, 0}, 1085},
                      Pacing{"ThreeIdleFrames", 1000, {0, 0, 0}, 1105},
                      // Six before the wrap, five after it: 11 ms of work, then Wait(24).
                      Pacing{"WorkAcrossTheWrap", 0xFFFFFFFAu, {11}, 29},
                      Pacing{"WaitAcrossTheWrap", 0xFFFFFFF0u, {0}, 19},
                      Pacing{"PastHalfTheClock", 0x7FFFFFF0u, {30}, 0x80000013u}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Course values are indexes from 0, so index 10 is course number 11. The two rows share the same
// start and trial values, and only the play mode decides which becomes course_no.
struct Mode {
  const char* play_mode;
  std::int16_t start_course, trial_course, course_no;
};
void PrintTo(const Mode& m, std::ostream* os) { *os << m.play_mode; }

class RunStart : public Headless, public ::testing::WithParamInterface<Mode> {};

// The state is set to values a run must not start with, so each later check proves that StartRun
// wrote the field or left it alone.
TEST_P(RunStart, ResetsTheBallAndLoadsAndDrawsTheCourseBeforeTheClockStarts) {
  const Mode& m = GetParam();
  game::Form1 f(p);
  f.PlayMode = m.play_mode;
  f.StartCourse = m.start_course;
  f.TrialCourse = m.trial_course;
  f.ball = {300, 200, 4, -7, 190};
  f.SwitchState = 0;
  f.course.ChangeCourse(m.course_no);
  // Changes the map after loading the expected course, so the comparison with the built rows tests
  // that StartRun loads it afresh even when the number is the same.
  f.course.SetTile(6, 35, course::TileEmpty);
  for (int key : {platform::kKeyLeft, platform::kKeyRight, platform::kKeyUp, platform::kKeySpace})
    f.KeyState[static_cast<std::size_t>(key)] = -1;
  p.SetTicks(5000);
  // Stays empty unless StartRun reads the clock, and the ASSERT below checks this before the value
  // is used.
  std::optional<platform::Pixel> at_reading;
  // The goal tile of course number 1 at column 41, row 21; a block at column 1, row 35 of
  // course number 11.
  const int x = m.course_no == 0 ? 16 * 41 + 8 : 16 * 1 + 8;
  // Adding 8 picks the middle of a 16-pixel tile: row 21 gives y = 344 and row 35 gives y = 568.
  const int y = m.course_no == 0 ? 16 * 21 + 8 : 16 * 35 + 8;
  p.on_ticks = [&](std::uint32_t) { at_reading = f.window.Playfield.image.At(x, y); };
  f.StartRun();
  p.on_ticks = nullptr;

  EXPECT_EQ(f.ball.BallX, 16.0f);
  EXPECT_EQ(f.ball.BallY, 16.0f);
  EXPECT_EQ(f.ball.SpeedX, 0.0f);
  EXPECT_EQ(f.ball.SpeedY, 5.0f);
  EXPECT_EQ(f.SwitchState, -1);
  EXPECT_EQ(f.KeyState[platform::kKeyLeft], 0);
  EXPECT_EQ(f.KeyState[platform::kKeyRight], 0);
  EXPECT_EQ(f.KeyState[platform::kKeyUp], -1) << "only the arrows that steer are cleared";
  EXPECT_EQ(f.KeyState[platform::kKeySpace], -1);
  EXPECT_EQ(f.CourseNo, m.course_no);
  EXPECT_EQ(f.course.Map, game_test::BuiltRows(m.course_no)) << "broken tiles are back";
  EXPECT_FALSE(f.window.SaveControl.enabled);
  EXPECT_EQ(f.StartTime, 5000u);
  ASSERT_TRUE(at_reading.has_value());
  const platform::Image& sheet = f.window.TileSheet.image;
  // The expected pixel comes from the same spot inside the tile on the sheet: x = 120 for tile 7,
  // or x = 40 for tile 2.
  EXPECT_EQ(*at_reading, sheet.At(16 * (m.course_no == 0 ? 7 : 2) + 8, 8))
      << "the course is drawn when the clock is read";
  EXPECT_EQ(f.PlayMode, m.play_mode) << "never written here";
  EXPECT_EQ(f.StartCourse, m.start_course);
  EXPECT_EQ(f.TrialCourse, m.trial_course);
}

INSTANTIATE_TEST_SUITE_P(PlayMode, RunStart,
                         ::testing::Values(Mode{"start", 10, 0, 10}, Mode{"trial", 10, 0, 0}),
                         [](const auto& tc) { return std::string(tc.param.play_mode); });

TEST_F(Headless, TheEndOfARunClearsCourseOverAndTurnsTheCaptionBlack) {
  game::Form1 f(p);
  f.CourseOver = -1;
  f.window.SetForeColour(f.window.BestTimeCaption, platform::Rgb(255, 0, 0));
  f.EndRun();
  EXPECT_EQ(f.CourseOver, 0);
  EXPECT_EQ(f.window.BestTimeCaption.fore_colour, platform::kBlack);
}

// The high-score caption as a run of course number 1 starts, from the stored best time.
struct Caption {
  std::int32_t stored;
  const char* shown;
};
void PrintTo(const Caption& c, std::ostream* os) { *os << "stored " << c.stored; }

class RunCaption : public ::testing::TestWithParam<Caption> {};

TEST_P(RunCaption, ShowsTheStoredBestTime) {
  const Caption& c = GetParam();
  ScratchFolder folder;
  folder.Write(scores::kFileName, game_test::FileOf(1, {{0, c.stored}}));
  Session s(folder.Path());
  s.Press(100, platform::kKeySpace);
  // Escape comes three frames into the run, late enough for the caption to be drawn and early
  // enough that no result replaces it.
  s.Press(100 + 3 * game_test::kFrame, platform::kKeyEscape);
  s.Run();

  const game::Form1& f = *s.form;
  EXPECT_EQ(f.CourseNo, 0);
  EXPECT_EQ(f.window.BestTimeCaption.caption, c.shown);
  EXPECT_EQ(f.window.BestTimeCaption.fore_colour, platform::kBlack);
  bool drawn = false;
  // The platform logs drawn texts over the whole session, so one match anywhere in the log is
  // enough.
  for (const auto& text : s.platform.text.drawn) drawn |= text.text == c.shown;
  EXPECT_TRUE(drawn) << "the caption reaches the screen";
}

// Hundredths are cut off, not rounded: 59999 ms stays at 59 : 99. Minutes do not roll over into
// hours, so 6000000 ms shows 100 minutes.
INSTANTIATE_TEST_SUITE_P(Stored, RunCaption,
                         ::testing::Values(Caption{0, "HighScore： 00 : 00 : 00"},
                                           Caption{61234, "HighScore： 01 : 01 : 23"},
                                           Caption{59999, "HighScore： 00 : 59 : 99"},
                                           Caption{6000000, "HighScore： 100 : 00 : 00"}),
                         [](const auto& tc) { return std::to_string(tc.param.stored); });

// The rows share one form, so the counters and the text log are reset before each call. The wrap
// row counts 6 ms up to zero and 10 ms after it: 16 ms, shown as one hundredth.
TEST_F(Headless, TimesWritesStatusLineAndElapsedTimeFromOneReading) {
  game::Form1 f(p);
  struct Row {
    std::uint32_t start, now;
    std::int16_t course;
    const char* number;
    const char* time;
    std::int32_t elapsed;
  } rows[] = {
      {1000, 1000, 0, "コース 1", "経過時間： 00 : 00 : 00", 0},
      {1000, 62239, 29, "コース 30", "経過時間： 01 : 01 : 23", 61239},
      {0xFFFFFFFAu, 10, 9, "コース 10", "経過時間： 00 : 00 : 01", 16},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.number);
    f.StartTime = r.start;
    f.CourseNo = r.course;
    p.SetTicks(r.now);
    p.tick_reads = 0;
    p.text.drawn.clear();
    const int presents = p.presents;
    f.Times();
    EXPECT_EQ(p.tick_reads, 1);
    EXPECT_EQ(f.ElapsedTime, r.elapsed);
    // Stops the test here if a text is missing, because the lines below index the log.
    ASSERT_EQ(p.text.drawn.size(), 2u);
    EXPECT_EQ(p.text.drawn[0].text, r.number);
    EXPECT_EQ(p.text.drawn[0].x, 10);
    EXPECT_EQ(p.text.drawn[0].y, 2);
    EXPECT_EQ(p.text.drawn[1].text, r.time);
    EXPECT_EQ(p.text.drawn[1].x, 100);
    EXPECT_EQ(p.text.drawn[1].y, 2);
    // Composed at once, presented with the frame's redraw: one present a frame.
    EXPECT_EQ(p.presents, presents);
    const shell::PictureBox& status = f.window.StatusLine;
    platform::Image composed(status.width, status.height);
    // Copies the status line's area back from the window's composed screen, to show that Times has
    // already put the new picture there although nothing was presented.
    BitBlt(composed, 0, 0, status.width, status.height, f.window.Screen(), status.left, status.top,
           platform::Rop::SrcCopy);
    EXPECT_TRUE(composed == status.image);
  }
}

}  // namespace
