#pragma once
// Form1 on the headless platform as a run leaves it at a step, over an empty map that a test
// fills tile by tile, with a program folder of its own. The pictures are plain stand-ins of
// the real sizes; the banner sheets are solid rectangles in colours that nothing else uses, so
// that a test can find a banner in what was presented.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/map.h"
#include "game/form1.h"
#include "platform/headless.h"
#include "shell/window.h"
#include "tests/physics/test_game.h"
#include "tests/support/scratch_folder.h"

namespace game_test {

using physics_test::Tiles;

inline constexpr platform::Pixel kGoalInk = platform::Rgb(0, 0, 0);
inline constexpr platform::Pixel kMissInk = platform::Rgb(0, 0, 255);
inline constexpr platform::Pixel kPlayfieldFill = platform::Rgb(255, 208, 208);

// An image over its mask, the banner solid in `ink`.
inline platform::Image BannerSheet(int width, int height, platform::Pixel ink) {
  platform::Image sheet(width, 2 * height, platform::kWhite);
  sheet.FillRect(0, 0, width, height, ink);
  return sheet;
}

// What one presented picture showed of the banners: the banner's moving coordinate, worked out
// from the part of it that lay inside the playfield, or nothing when none of it did.
struct Shown {
  std::optional<int> goal_x;
  std::optional<int> miss_y;
};

class RecordingPlatform : public platform::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void Present(const platform::Image& shown, std::span<const platform::Rect> changed) override {
    HeadlessPlatform::Present(shown, changed);
    int left = 720, right = -1, top = 576, bottom = -1;
    for (int y = 0; y < 576; ++y)
      for (int x = 0; x < 720; ++x) {
        const platform::Pixel p = shown.At(x, y + 24);
        if (p == kGoalInk) left = std::min(left, x), right = std::max(right, x);
        if (p == kMissInk) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    Shown s;
    if (right >= 0) s.goal_x = left > 0 ? left : right - 267;
    if (bottom >= 0) s.miss_y = top > 0 ? top : bottom - 98;
    shown_.push_back(s);
    if (on_present) on_present();
  }
  const std::vector<Shown>& Presented() const { return shown_; }
  std::function<void()> on_present;

 private:
  std::vector<Shown> shown_;
};

inline RecordingPlatform& WithPictures(RecordingPlatform& p) {
  p.AddPicture(shell::kTileSheetFile, platform::Image(224, 16, platform::Rgb(90, 90, 90)));
  p.AddPicture(shell::kDigitSheetFile, platform::Image(440, 100, kPlayfieldFill));
  p.AddPicture(shell::kGoalSheetFile, BannerSheet(268, 102, kGoalInk));
  p.AddPicture(shell::kMissSheetFile, BannerSheet(265, 99, kMissInk));
  p.AddPicture(shell::kMenuFile, platform::Image(125, 201, kPlayfieldFill));
  p.AddPicture(shell::kTitleFile, platform::Image(688, 168, kPlayfieldFill));
  return p;
}

struct TestGame {
  TestGame() {
    // As in a run: the title pictures are hidden and the playfield holds the map.
    form.window.TitleLogo.visible = false;
    form.window.MenuPicture.visible = false;
    form.window.Playfield.image.Fill(kPlayfieldFill);
    for (auto& row : form.course.Map) row.assign(course::kColumns, course::TileEmpty);
    form.PlayMode = game::kPlayTrial;
  }

  // Writes `tiles` into one row from `column` rightwards.
  void Put(int column, int row, std::string_view tiles) {
    for (char t : tiles) form.course.SetTile(column++, row, t);
  }
  void Put(const std::vector<Tiles>& map) {
    for (const Tiles& t : map) Put(t.column, t.row, t.tiles);
  }
  void Hold(int key, bool held) { form.KeyState[static_cast<std::size_t>(key)] = held ? -1 : 0; }

  testing_support::ScratchFolder folder;
  RecordingPlatform platform{folder.Path()};
  game::Form1 form{WithPictures(platform)};
  // The names the step cases use.
  physics::Ball& ball = form.ball;
  std::int16_t& SwitchState = form.SwitchState;
};

}  // namespace game_test
