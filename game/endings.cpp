// The vertical step as the frame runs it, and the goal and miss sequences that end a run.

#include <exception>

#include "game/form1.h"
#include "render/tiles.h"

namespace game {

namespace {

constexpr int kBannerStep = 10;
constexpr std::int32_t kBannerWait = 50;

// A goal's automatic save that failed; the goal ends as a miss instead.
struct SaveFailure : std::exception {
  const char* what() const noexcept override { return "the automatic save failed"; }
};

// One banner's path: `start` is the moving coordinate before the first pass, and the loop ends
// after the pass that takes it beyond `last`.
struct Banner {
  const shell::PictureBox& sheet;
  int width, height;
  bool across;  // moves along x at y `fixed`, or along y at x `fixed`
  int fixed;
  int start, last;
};

void Snapshot(shell::Window& window) {
  platform::BitBlt(window.Snapshot.image, 0, 0, window.Playfield.width, window.Playfield.height,
                   window.Playfield.image, 0, 0, platform::Rop::SrcCopy);
}

void RestoreSnapshot(shell::Window& window) {
  platform::BitBlt(window.Playfield.image, 0, 0, window.Playfield.width, window.Playfield.height,
                   window.Snapshot.image, 0, 0, platform::Rop::SrcCopy);
}

// Paced by passes, not by the clock. Space ends it at once, leaving the banner drawn for the
// frame's redraw to present.
void PlayBanner(shell::Window& window, const Banner& banner) {
  int position = banner.start;
  for (;;) {
    window.PumpEvents();
    position += kBannerStep;
    RestoreSnapshot(window);
    const int x = banner.across ? position : banner.fixed;
    const int y = banner.across ? banner.fixed : position;
    platform::DrawMasked(window.Playfield.image, x, y, banner.width, banner.height,
                         banner.sheet.image, 0, banner.height, 0, 0);
    if (window.KeyState[platform::kKeySpace] == -1) return;
    window.RefreshPicture(window.Playfield);
    window.Wait(kBannerWait);
    if (position > banner.last) return;
  }
}

}  // namespace

physics::StepEnd Form1::Jumps() {
  const physics::StepReport step = physics::Jumps(world);
  physics::StepEnd end = step.end;
  // Still guarded: the switch redraw and the goal up to its automatic save. The banners are
  // not, as nothing in them fails of its own and their pumps run the window's handlers, whose
  // failures are theirs.
  try {
    if (step.flipped)
      render::DrawMap1_2B(course, SwitchState, window.Playfield.image, window.TileSheet.image);
    if (end == physics::StepEnd::Goal) GoalRecords();
  } catch (const std::exception&) {
    end = physics::StepEnd::Miss;
  }
  if (end == physics::StepEnd::Goal) GoalBanner();
  if (end == physics::StepEnd::Miss) MissSequence();
  return end;
}

void Form1::GoalRecords() {
  const std::size_t c = static_cast<std::size_t>(CourseNo);
  scores.ClearTime.at(c) = ElapsedTime;
  if (scores.ClearTime.at(c) < scores.HighScore.at(c) || scores.HighScore.at(c) == 0) {
    scores.HighScore.at(c) = scores.ClearTime.at(c);
    window.SetCaption(window.BestTimeCaption, shell::HighScoreCaption(scores.HighScore.at(c)));
    window.SetForeColour(window.BestTimeCaption, platform::Rgb(255, 0, 0));
  }
  const std::int32_t number = CourseNo + 1;
  if (scores.MaxCourse < number) scores.MaxCourse = number;
  if (scores.MaxCourse > course::kCourses) scores.MaxCourse = course::kCourses;
  window.SetEnabled(window.SaveControl, true);
  if (scores.AlwaysSave == -1 && !scores.SaveHighScore()) throw SaveFailure{};
}

void Form1::GoalBanner() {
  Snapshot(window);
  window.KeyState[platform::kKeySpace] = 0;
  // The goal banner's counter is a 16-bit x from -268 to 722.
  PlayBanner(window, {window.GoalSheet, 268, 102, true, 270, -268, 720});

  if (PlayMode == kPlayStart) {
    if (StartCourse == course::kLastCourse)
      PlayMode = kPlayTrial;
    else
      StartCourse = static_cast<std::int16_t>(StartCourse + 1);
  }
  CourseOver = -1;
}

void Form1::MissSequence() {
  Snapshot(window);
  window.SetEnabled(window.SaveControl, true);
  window.KeyState[platform::kKeySpace] = 0;
  PlayBanner(window, {window.MissSheet, 265, 99, false, 250, 0, 576});
  CourseOver = -1;
}

}  // namespace game
