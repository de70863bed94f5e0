#pragma once
// A whole session of the game on the headless platform: a Form1 over a program folder of its
// own, keys and mouse presses scripted at clock times, run until the program ends.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/map.h"
#include "game/form1.h"
#include "platform/headless.h"
#include "scores/scores.h"
#include "tests/support/headless_game.h"
#include "tests/support/masked_sprite.h"
#include "tests/support/records_file.h"
#include "tests/support/scratch_folder.h"

namespace game_test {

using testing_support::Bytes;

// Thrown by the clock when a session runs past its time limit, so that a script that never
// ends the program fails its test instead of hanging it. Like ProgramEnded it derives from
// nothing, so no handler in the game can take it for one of its own failures.
struct SessionOverran {};

// The menu passes come every 50 ms from the session's start at clock 0.
inline constexpr std::uint32_t kPass = 50;
inline constexpr std::uint32_t kFrame = 35;
// How long a scripted key is held: a press at the time of a menu pass or a frame's pump is
// seen there, and released before the next one pumps.
inline constexpr std::uint32_t kHold = 20;

class Session {
 public:
  explicit Session(const std::string& folder, std::uint32_t limit_ms = 10 * 60 * 1000)
      : platform(folder), limit_(limit_ms) {
    testing_support::AddGamePictures(platform);
    platform.on_ticks = [this](std::uint32_t now) {
      if (now > limit_) throw SessionOverran{};
      if (watch) watch(now);
    };
    form = std::make_unique<game::Form1>(platform);
  }

  platform::HeadlessPlatform platform;
  std::unique_ptr<game::Form1> form;
  // Called at every clock reading: lets a test look at the game while it runs.
  std::function<void(std::uint32_t)> watch;

  // A press and release of `key`, down at `when`.
  void Press(std::uint32_t when, int key, std::uint32_t hold = kHold) {
    platform.KeyDownAt(when, key);
    platform.KeyUpAt(when + hold, key);
  }
  // `count` presses of `key`, one menu pass apart, from `when`; returns the time after them.
  std::uint32_t PressMany(std::uint32_t when, int key, int count) {
    for (int i = 0; i < count; ++i) Press(when + kPass * static_cast<std::uint32_t>(i), key);
    return when + kPass * static_cast<std::uint32_t>(count);
  }
  void RightPressOnSave(std::uint32_t when) {
    platform.At(when, {platform::Event::Kind::MouseDown, 0, 560, 10, platform::MouseButton::Right});
    platform.At(when, {platform::Event::Kind::MouseUp, 0, 560, 10, platform::MouseButton::Right});
  }

  // Runs Load until the program ends; fails the test when it ends any other way.
  void Run() {
    try {
      form->Load();
    } catch (const platform::ProgramEnded&) {
      return;
    } catch (const SessionOverran&) {
      ADD_FAILURE() << "the session ran past " << limit_ << " ms without ending";
      return;
    }
  }

 private:
  std::uint32_t limit_;
};

// The menu pass that sees a key pressed at `when`: passes pump on the 50 ms grid from clock 0
// while no work takes time, and a wait does not pump at its last clock reading.
inline std::uint32_t PassSeeing(std::uint32_t when) { return (when + kPass - 1) / kPass * kPass; }

// highscore.dat as the game writes it.
using testing_support::SlotOf;
inline Bytes FileOf(std::int32_t max_course,
                    const std::vector<std::pair<int, std::int32_t>>& times) {
  return testing_support::RecordsFile(max_course, times);
}

// The pixels of a w×h rectangle at (ax, ay) of a that differ from those at (bx, by) of b.
inline int DifferingPixels(const platform::Image& a, int ax, int ay, const platform::Image& b,
                           int bx, int by, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.At(ax + x, ay + y) != b.At(bx + x, by + y)) ++n;
  return n;
}

// A masked sprite drawn over the playfield's background colour.
inline platform::Image SpriteOnBackground(const platform::Image& sheet, int image_x, int image_y,
                                          int mask_x, int mask_y, int w, int h) {
  return testing_support::SpriteOnBackground(sheet, image_x, image_y, mask_x, mask_y, w, h,
                                             shell::kBackground);
}

inline std::array<std::string, course::kRows> BuiltRows(int index) {
  std::array<std::string, course::kRows> rows;
  const course::MapRows& built =
      index == course::kBackdrop ? course::Backdrop() : course::BuiltInCourse(index);
  for (int r = 0; r < course::kRows; ++r)
    rows[static_cast<std::size_t>(r)] = std::string(built[static_cast<std::size_t>(r)]);
  return rows;
}

// A key script from tests/game/scripts: one line, one character a frame (below).
inline std::string ReadScript(const std::string& name) {
  std::ifstream in(std::string(RONDELIX_GAME_SCRIPTS) + "/" + name);
  std::string keys;
  in >> keys;
  if (keys.empty()) ADD_FAILURE() << "no key script " << name;
  return keys;
}

// A key script, one character a frame, frame 1 first: '.' no arrow, 'L' Left, 'R' Right,
// 'B' both. Schedules the arrow keys of a run whose first frame pumps at `start`: the keys of
// frame k are in KeyState when that frame's horizontal step reads it, while frames take no
// work time. Returns the clock time of the last frame's pump.
inline std::uint32_t ScheduleKeys(platform::HeadlessPlatform& p, std::uint32_t start,
                                  std::string_view keys) {
  bool left = false, right = false;
  std::uint32_t pump = start;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    pump = start + kFrame * static_cast<std::uint32_t>(k);
    // Changes land between the previous frame's pump and this one's.
    const std::uint32_t when = k == 0 ? start : pump - kFrame / 2;
    const char c = keys[k];
    const bool want_left = c == 'L' || c == 'B';
    const bool want_right = c == 'R' || c == 'B';
    // The menu pass that starts the run pumps at the same clock time and would take the key,
    // and the run's start clears the arrows anyway.
    if (k == 0 && (want_left || want_right)) {
      ADD_FAILURE() << "a run's first frame cannot hold an arrow key";
      continue;
    }
    if (want_left != left)
      p.At(when, {want_left ? platform::Event::Kind::KeyDown : platform::Event::Kind::KeyUp,
                  platform::kKeyLeft});
    if (want_right != right)
      p.At(when, {want_right ? platform::Event::Kind::KeyDown : platform::Event::Kind::KeyUp,
                  platform::kKeyRight});
    left = want_left;
    right = want_right;
  }
  const std::uint32_t after = pump + kFrame / 2;
  if (left) p.KeyUpAt(after, platform::kKeyLeft);
  if (right) p.KeyUpAt(after, platform::kKeyRight);
  return pump;
}

}  // namespace game_test
