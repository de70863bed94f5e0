// Presenting only what changed: after every present the window shows exactly the picture it
// composed, and after every menu pass and play frame that picture is the window composed afresh
// from its images and controls, over whole runs with a goal, a miss and switch flips.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <ostream>
#include <span>
#include <string>

#include "tests/game/session.h"

namespace {

// Counts the presents after which the shown screen differs from the composed one: a changed
// part left out of a present.
class CheckingPlatform : public platform::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void Present(const platform::Image& shown, std::span<const platform::Rect> changed) override {
    HeadlessPlatform::Present(shown, changed);
    if (!(screen == shown)) ++stale_presents;
  }
  int stale_presents = 0;
};

// Where the two first differ, for a failure message.
std::string FirstDifference(const platform::Image& a, const platform::Image& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.At(x, y) != b.At(x, y))
        return "first at " + std::to_string(x) + "," + std::to_string(y);
  return "none";
}

struct WholeRun {
  const char* name;
  std::int16_t course;  // index
  std::string script;   // one key a frame
  physics::StepEnd end;
};
void PrintTo(const WholeRun& row, std::ostream* os) { *os << row.name; }

std::string CourseScript(const char* file) {
  std::ifstream in(std::string(RONDELIX_SCRIPTS) + "/" + file);
  std::string keys;
  in >> keys;
  return keys;
}

class Presentation : public ::testing::TestWithParam<WholeRun> {};

TEST_P(Presentation, ShowsTheWholeComposedWindowAfterEveryPassAndFrame) {
  const WholeRun& row = GetParam();
  ASSERT_FALSE(row.script.empty());
  CheckingPlatform p;
  testing_support::AddGamePictures(p);
  game::Form1 f(p);
  f.TrialCourse = row.course;

  std::int16_t cursor = f.EnterTitleMenu();
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_FALSE(f.TitleMenuPass(cursor));
    ASSERT_TRUE(p.screen == f.window.FullComposition())
        << "menu pass " << pass << ": " << FirstDifference(p.screen, f.window.FullComposition());
  }
  f.BeginPlay(game::kPlayTrial);
  f.StartRun();
  physics::StepEnd end = physics::StepEnd::Continue;
  for (std::size_t k = 0; k < row.script.size() && end == physics::StepEnd::Continue; ++k) {
    const char keys = row.script[k];
    f.KeyState[platform::kKeyLeft] = keys == 'L' || keys == 'B' ? -1 : 0;
    f.KeyState[platform::kKeyRight] = keys == 'R' || keys == 'B' ? -1 : 0;
    const int presents = p.presents;
    end = f.Frame();
    if (end == physics::StepEnd::Continue) {
      // None when nothing on the screen changed (the stand-in font draws every digit alike).
      ASSERT_LE(p.presents, presents + 1) << "frame " << k + 1 << " presents at most once";
    }
    ASSERT_TRUE(p.screen == f.window.FullComposition())
        << "frame " << k + 1 << ": " << FirstDifference(p.screen, f.window.FullComposition());
  }
  EXPECT_EQ(end, row.end);
  EXPECT_EQ(p.stale_presents, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Presentation,
    ::testing::Values(
        WholeRun{"GoalOfCourseOne", 0, game_test::ReadScript("course01_goal.keys"),
                 physics::StepEnd::Goal},
        WholeRun{"SwitchesOfCourseThree", 2, CourseScript("course03.keys"), physics::StepEnd::Goal},
        WholeRun{"MissOnCourseEleven", 10, game_test::ReadScript("course11_miss.keys"),
                 physics::StepEnd::Miss}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
