// The goal and miss sequences that end a run, with their banners.

#include "physics/endings.h"

#include <string>

#include "render/tiles.h"

namespace physics {

namespace {

constexpr int kLastCourse = 29;
constexpr std::int32_t kMostCourses = 30;
constexpr int kBannerStep = 10;
constexpr std::int32_t kBannerWait = 50;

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
  platform::BitBlt(window.Picture3.image, 0, 0, window.Picture1.width, window.Picture1.height,
                   window.Picture1.image, 0, 0, platform::Rop::SrcCopy);
}

void RestoreSnapshot(shell::Window& window) {
  platform::BitBlt(window.Picture1.image, 0, 0, window.Picture1.width, window.Picture1.height,
                   window.Picture3.image, 0, 0, platform::Rop::SrcCopy);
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
    render::DrawMasked(window.Picture1.image, x, y, banner.width, banner.height, banner.sheet.image,
                       0, banner.height, 0, 0);
    if (window.KeyState[platform::kKeySpace] == -1) return;
    window.RefreshPicture(window.Picture1);
    window.Wait(kBannerWait);
    if (position > banner.last) return;
  }
}

}  // namespace

void GoalRecords(World& w) {
  shell::Window& window = w.window;
  scores::Scores& s = w.scores;
  const std::size_t c = static_cast<std::size_t>(window.CourseNo);
  s.ClearTime.at(c) = window.ElapsedTime;
  if (s.ClearTime.at(c) < s.HighScore.at(c) || s.HighScore.at(c) == 0) {
    s.HighScore.at(c) = s.ClearTime.at(c);
    window.SetCaption(window.Label3, shell::HighScoreCaption(s.HighScore.at(c)));
    window.SetForeColour(window.Label3, platform::Rgb(255, 0, 0));
  }
  const std::int32_t number = window.CourseNo + 1;
  if (s.MaxCourse < number) s.MaxCourse = number;
  if (s.MaxCourse > kMostCourses) s.MaxCourse = kMostCourses;
  window.SetEnabled(window.Label1, true);
  if (s.AlwaysSave == -1 && !s.SaveHighScore()) throw StepFailure{};
}

void GoalBanner(World& w) {
  shell::Window& window = w.window;
  Snapshot(window);
  window.KeyState[platform::kKeySpace] = 0;
  // The goal banner's counter is a 16-bit x from -268 to 722.
  PlayBanner(window, {window.Picture8, 268, 102, true, 270, -268, 720});

  if (w.run.PlayMode == "start") {
    if (w.run.StartCourse == kLastCourse)
      w.run.PlayMode = "trial";
    else
      w.run.StartCourse = static_cast<std::int16_t>(w.run.StartCourse + 1);
  }
  w.run.CourseOver = -1;
}

void MissSequence(World& w) {
  shell::Window& window = w.window;
  Snapshot(window);
  window.SetEnabled(window.Label1, true);
  window.KeyState[platform::kKeySpace] = 0;
  PlayBanner(window, {window.Picture7, 265, 99, false, 250, 0, 576});
  w.run.CourseOver = -1;
}

}  // namespace physics
