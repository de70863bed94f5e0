// The title menu: what it shows, how its keys move the cursor and the course numbers, and
// the bounds that MaxCourse sets.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/session.h"

namespace {

using game_test::Session;
using platform::Image;
using testing_support::ScratchFolder;

// Checks the title menu from its pixels and from the form's state. Whole-program tests script key
// presses at clock times into a Session, run it until it ends, then compare the last screen with
// sprites cut from the game's own sheets. MenuPass skips the session and calls TitleMenuPass once
// with keys already down, which pins down the order in which one pass handles them. Course numbers
// are indexes from 0 in the form and are shown one higher with two digits, so helpers and tables
// convert between the two.
constexpr int kPlayfieldTop = 24;  // the playfield's row 0 on the screen

// The screen shows digit d of the digit sheet at the digit place (x, y) of the playfield.
void ExpectDigit(const Image& screen, const Image& digits, int x, int y, int d) {
  const Image expected = game_test::SpriteOnBackground(digits, 40 * d, 0, 40 * d, 50, 40, 50);
  EXPECT_EQ(game_test::DifferingPixels(screen, x, kPlayfieldTop + y, expected, 0, 0, 40, 50), 0)
      << "digit " << d << " at (" << x << ", " << y << ")";
}

// Both course numbers as the menu shows them, e.g. "01".
void ExpectNumbers(const Session& s, const std::string& start, const std::string& trial) {
  const Image& digits = s.form->window.DigitSheet.image;
  ExpectDigit(s.platform.screen, digits, 350, 272, start[0] - '0');
  ExpectDigit(s.platform.screen, digits, 390, 272, start[1] - '0');
  ExpectDigit(s.platform.screen, digits, 350, 341, trial[0] - '0');
  ExpectDigit(s.platform.screen, digits, 390, 341, trial[1] - '0');
}

// The ball at the cursor place of `entry`, empty space at the other two.
void ExpectCursor(const Session& s, int entry) {
  const Image& screen = s.platform.screen;
  const Image& sheet = s.form->window.TileSheet.image;
  const Image ball = game_test::SpriteOnBackground(sheet, 0, 0, 16, 0, 16, 16);
  for (int c = 0; c < 3; ++c) {
    const int y = kPlayfieldTop + 295 + 69 * c;
    const int differing = c == entry
                              ? game_test::DifferingPixels(screen, 110, y, ball, 0, 0, 16, 16)
                              : game_test::DifferingPixels(screen, 110, y, sheet, 48, 0, 16, 16);
    EXPECT_EQ(differing, 0) << "cursor place " << c << " with the cursor on " << entry;
  }
}

// With no records MaxCourse is 0, so the three Right presses on Start and the three on Trial must
// leave both indexes at 0.
TEST(TitleMenu, FirstStartWithoutAFileShowsTheMenuWithBothNumbersAtOne) {
  ScratchFolder folder;
  Session s(folder.Path());
  std::uint32_t t = 100;
  // PressMany returns the time at which the next key may be scheduled, and passing it on keeps the
  // presses from overlapping.
  t = s.PressMany(t, platform::kKeyRight, 3);  // on Start
  s.Press(t, platform::kKeyDown);
  // The added kPass leaves the menu a pass to act on Down first. Otherwise the first Right could
  // still count for Start.
  t = s.PressMany(t + game_test::kPass, platform::kKeyRight, 3);  // on Trial
  s.Press(t + game_test::kPass, platform::kKeyEscape);
  s.Run();

  const game::Form1& f = *s.form;
  EXPECT_TRUE(s.platform.ended);
  EXPECT_EQ(f.scores.MaxCourse, 0);
  EXPECT_EQ(f.StartCourse, 0);
  EXPECT_EQ(f.TrialCourse, 0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(s.platform.messages.empty()) << s.platform.messages.front().text;
  // Read gives an optional, so this tells an empty file apart from one that does not exist.
  EXPECT_EQ(folder.Read(scores::kFileName), testing_support::Bytes{}) << "created empty";

  const Image& screen = s.platform.screen;
  ExpectNumbers(s, "01", "01");
  ExpectCursor(s, game::kEntryTrial);
  // The title logo and the menu picture over the backdrop.
  EXPECT_EQ(game_test::DifferingPixels(screen, 16, kPlayfieldTop + 48, f.window.TitleLogo.image, 0,
                                       0, 688, 168),
            0);
  EXPECT_EQ(game_test::DifferingPixels(screen, 136, kPlayfieldTop + 272, f.window.MenuPicture.image,
                                       0, 0, 125, 201),
            0);
  // The backdrop's frame of blocks at the four edges of the playfield.
  const Image& sheet = f.window.TileSheet.image;
  // The points are the corners and edge middles of a 720 by 576 playfield, where the last 16-pixel
  // tile starts at x = 704 and y = 560.
  for (auto [x, y] :
       {std::pair{0, 0}, std::pair{704, 0}, std::pair{0, 560}, std::pair{704, 560},
        std::pair{352, 0}, std::pair{352, 560}, std::pair{0, 288}, std::pair{704, 288}})
    EXPECT_EQ(game_test::DifferingPixels(screen, x, kPlayfieldTop + y, sheet, 32, 0, 16, 16), 0)
        << "block at (" << x << ", " << y << ")";
  // The top strip: the window's colour with the dark-red frame lines, an empty caption.
  EXPECT_EQ(screen.At(0, 12), platform::Rgb(128, 0, 0));
  // Row 23 is the last one of the strip, as the playfield begins at row 24.
  EXPECT_EQ(screen.At(719, 23), platform::Rgb(128, 0, 0));
  EXPECT_EQ(screen.At(360, 0), platform::Rgb(128, 0, 0));
  EXPECT_EQ(screen.At(520, 12), shell::kBackground);
  EXPECT_EQ(f.window.BestTimeCaption.caption, "");
  EXPECT_TRUE(f.window.TitleLogo.visible);
  EXPECT_TRUE(f.window.MenuPicture.visible);
  EXPECT_EQ(f.course.Map, game_test::BuiltRows(course::kBackdrop));
}

// The highest course numbers each entry offers, reached by pressing Right far beyond them.
struct Bounds {
  std::int32_t max_course;
  std::string start, trial;  // as the menu shows them
};
void PrintTo(const Bounds& b, std::ostream* os) { *os << "MaxCourse " << b.max_course; }

class MenuBounds : public ::testing::TestWithParam<Bounds> {};

TEST_P(MenuBounds, RightStopsAtTheLastCourseTheRecordsAllow) {
  const Bounds& b = GetParam();
  ScratchFolder folder;
  folder.Write(scores::kFileName, game_test::FileOf(b.max_course, {}));
  Session s(folder.Path());
  // Going from index 0 to 29 takes 29 presses, so 32 would overshoot if the bound did not hold.
  std::uint32_t t = s.PressMany(100, platform::kKeyRight, 32);
  s.Press(t, platform::kKeyDown);
  t = s.PressMany(t + game_test::kPass, platform::kKeyRight, 32);
  s.Press(t + game_test::kPass, platform::kKeyEscape);
  s.Run();

  EXPECT_TRUE(s.platform.messages.empty());
  EXPECT_EQ(s.form->scores.MaxCourse, b.max_course);
  EXPECT_EQ(s.form->StartCourse + 1, std::stoi(b.start));
  EXPECT_EQ(s.form->TrialCourse + 1, std::stoi(b.trial));
  ExpectNumbers(s, b.start, b.trial);
}

// Test names may not contain a minus sign, so the row for -1 is named "minus1".
INSTANTIATE_TEST_SUITE_P(
    MaxCourse, MenuBounds,
    ::testing::Values(Bounds{0, "01", "01"}, Bounds{1, "02", "01"}, Bounds{9, "10", "09"},
                      Bounds{29, "30", "29"}, Bounds{30, "30", "30"},
                      // From a foreign file: the equality test lets "start" run to the end.
                      Bounds{-1, "30", "01"}),
    [](const auto& tc) {
      const std::int32_t m = tc.param.max_course;
      return m < 0 ? "minus" + std::to_string(-m) : std::to_string(m);
    });

// One pass of the menu with keys already down, straight through TitleMenuPass.
struct OnePass {
  const char* name;
  std::int16_t cursor, start_course, trial_course;
  std::int32_t max_course;
  std::vector<int> keys;
  std::int16_t want_cursor, want_start, want_trial;
  bool chosen;
};
void PrintTo(const OnePass& row, std::ostream* os) { *os << row.name; }

class MenuPass : public ::testing::TestWithParam<OnePass> {};

// The form's fields are set after EnterTitleMenu, so each row starts from exactly the cursor,
// courses and bound it names.
TEST_P(MenuPass, ActsOnEachKeyOnceInOrderAndSpaceChoosesBeforeDrawing) {
  const OnePass& row = GetParam();
  platform::HeadlessPlatform p;
  testing_support::AddGamePictures(p);
  game::Form1 f(p);
  f.EnterTitleMenu();
  f.StartCourse = row.start_course;
  f.TrialCourse = row.trial_course;
  f.scores.MaxCourse = row.max_course;
  for (int key : row.keys) f.KeyState[static_cast<std::size_t>(key)] = -1;
  // Keeps a copy of the picture, so the later comparison shows whether this pass drew anything.
  const Image before = f.window.Playfield.image;
  const std::uint32_t clock = p.Ticks();

  std::int16_t cursor = row.cursor;
  EXPECT_EQ(f.TitleMenuPass(cursor), row.chosen);
  EXPECT_EQ(cursor, row.want_cursor);
  EXPECT_EQ(f.StartCourse, row.want_start);
  EXPECT_EQ(f.TrialCourse, row.want_trial);
  // A pass leaves the four arrows at 0 even if they had no effect, so one press does not act again
  // in the next pass.
  for (int key : {platform::kKeyLeft, platform::kKeyUp, platform::kKeyRight, platform::kKeyDown})
    EXPECT_EQ(f.KeyState[static_cast<std::size_t>(key)], 0) << "key " << key;
  if (row.chosen) {
    EXPECT_EQ(f.KeyState[platform::kKeySpace], -1) << "Space stays down";
    EXPECT_EQ(f.window.Playfield.image, before) << "nothing of a choosing pass is drawn";
    EXPECT_EQ(p.Ticks(), clock) << "a choosing pass does not wait";
  } else {
    EXPECT_NE(f.window.Playfield.image, before);
    // A pass that goes on drawing ends with a 50 ms wait, which sets the menu's pace.
    EXPECT_EQ(p.Ticks(), clock + 50);
  }
}

using K = std::vector<int>;
constexpr int kUp = platform::kKeyUp, kDown = platform::kKeyDown, kLeft = platform::kKeyLeft,
              kRight = platform::kKeyRight, kSpace = platform::kKeySpace;

// The rows with two keys fix the order. Up acts before Down: from Start, Up does nothing and Down
// then reaches Trial, where the reverse order would end on Start. Down acts before Left, so Left
// lowers Trial from 3 to 2 and leaves Start at 3. Space is looked at last, so Right with Space on
// Start turns index 2 into 3 and chooses that.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuPass,
    ::testing::Values(
        OnePass{"UpOnStart", 0, 0, 0, 5, K{kUp}, 0, 0, 0, false},
        OnePass{"DownOnEnd", 2, 0, 0, 5, K{kDown}, 2, 0, 0, false},
        OnePass{"UpAndDownFromStartEndOnTrial", 0, 0, 0, 5, K{kUp, kDown}, 1, 0, 0, false},
        OnePass{"UpAndDownFromEndStayOnEnd", 2, 0, 0, 5, K{kUp, kDown}, 2, 0, 0, false},
        OnePass{"LeftAtOne", 0, 0, 3, 5, K{kLeft}, 0, 0, 3, false},
        OnePass{"LeftOnTrial", 1, 3, 3, 5, K{kLeft}, 1, 3, 2, false},
        OnePass{"LeftAndRightOnEndChangeNothing", 2, 3, 3, 5, K{kLeft, kRight}, 2, 3, 3, false},
        OnePass{"LeftThenRightOnStart", 0, 3, 3, 5, K{kLeft, kRight}, 0, 3, 3, false},
        OnePass{"RightAtMaxCourse", 0, 5, 0, 5, K{kRight}, 0, 5, 0, false},
        OnePass{"RightOnTrialBelowMaxCourse", 1, 0, 3, 5, K{kRight}, 1, 0, 4, false},
        OnePass{"RightOnTrialAtMaxCourseLessOne", 1, 0, 4, 5, K{kRight}, 1, 0, 4, false},
        OnePass{"DownMovesLeftToTrial", 0, 3, 3, 5, K{kDown, kLeft}, 1, 3, 2, false},
        OnePass{"RightAndSpaceOnStart", 0, 2, 0, 5, K{kRight, kSpace}, 0, 3, 0, true},
        OnePass{"RightAndSpaceOnTrial", 1, 0, 1, 5, K{kRight, kSpace}, 1, 0, 2, true},
        OnePass{"DownAndSpaceFromStart", 0, 0, 0, 5, K{kDown, kSpace}, 1, 0, 0, true},
        OnePass{"DownAndSpaceFromTrial", 1, 0, 0, 5, K{kDown, kSpace}, 2, 0, 0, true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Both keys go down at the same moment, so one pass sees them together. This repeats the table's
// case through real key events and checks the drawn cursor.
TEST(TitleMenu, UpAndDownInOnePassDrawTheCursorOnTrial) {
  ScratchFolder folder;
  Session s(folder.Path());
  s.platform.KeyDownAt(120, platform::kKeyUp);
  s.platform.KeyDownAt(120, platform::kKeyDown);
  s.platform.KeyUpAt(160, platform::kKeyUp);
  s.platform.KeyUpAt(160, platform::kKeyDown);
  s.Press(400, platform::kKeyEscape);
  s.Run();
  ExpectCursor(s, game::kEntryTrial);
}

// Nine presses reach index 9, shown as 10. The tenth Right arrives together with Space, so index
// 10 is played without having been shown. MaxCourse 12 keeps the bound out of the way.
TEST(TitleMenu, RightAndSpaceInOnePassPlayTheCourseAboveTheOneShown) {
  ScratchFolder folder;
  folder.Write(scores::kFileName, game_test::FileOf(12, {}));
  Session s(folder.Path());
  std::uint32_t t = s.PressMany(100, platform::kKeyRight, 9);  // shows 10
  s.platform.KeyDownAt(t, platform::kKeyRight);
  s.platform.KeyDownAt(t, platform::kKeySpace);
  s.Press(t + 500, platform::kKeyEscape);
  s.Run();

  const game::Form1& f = *s.form;
  EXPECT_EQ(f.PlayMode, "start");
  EXPECT_EQ(f.StartCourse, 10);
  EXPECT_EQ(f.CourseNo, 10);
  EXPECT_EQ(f.course.Map, game_test::BuiltRows(10));
  EXPECT_EQ(f.MenuCursor, game::kEntryStart);
  EXPECT_FALSE(f.window.TitleLogo.visible);
  EXPECT_FALSE(f.window.MenuPicture.visible);
  bool status = false;
  // The status line is redrawn as the run goes on, so the test looks for the text anywhere in the
  // session's log.
  for (const auto& drawn : s.platform.text.drawn) status |= drawn.text == "コース 11";
  EXPECT_TRUE(status) << "the status line shows course 11";
}

// Two Downs move from Start past Trial to End. The clock must still stand at the pass that saw
// Space, which shows that neither the pass's 50 ms wait nor another pass followed.
TEST(TitleMenu, SpaceOnEndEndsTheProgramAtOnce) {
  ScratchFolder folder;
  Session s(folder.Path());
  s.Press(100, platform::kKeyDown);
  s.Press(200, platform::kKeyDown);
  s.Press(300, platform::kKeySpace);
  s.Run();
  EXPECT_TRUE(s.platform.ended);
  EXPECT_EQ(s.form->PlayMode, "") << "no play was chosen";
  EXPECT_EQ(s.platform.Ticks(), game_test::PassSeeing(300)) << "ended in the pass that saw Space";
}

}  // namespace
