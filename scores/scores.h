#pragma once
// The records: highscore.dat with its check value, the start-up read, the merge-save and the
// Save control with its always-save mode.

#include <array>
#include <cstdint>
#include <optional>

#include "shell/window.h"

namespace scores {

inline constexpr char kFileName[] = "highscore.dat";
inline constexpr int kSlots = 32;

using Table = std::array<std::int32_t, kSlots>;

// Slot 31 of a table that passes; nothing when the sum leaves the signed 32-bit range.
std::optional<std::int32_t> CheckValue(const Table& table);

struct Scores {
  explicit Scores(shell::Window& window);

  shell::Window& window;
  Table HighScore{};
  Table ClearTime{};
  std::int32_t MaxCourse = 0;
  std::int16_t Loaded = 0;
  std::int16_t AlwaysSave = 0;

  // Once per run of the program: reads and checks the file, sets MaxCourse.
  void StartupRead();
  // Merges ClearTime and MaxCourse into the file. False when it failed; the file is then as
  // it was.
  bool SaveHighScore();
  // The Save control.
  void Label1_MouseDown(platform::MouseButton button);
};

}  // namespace scores
