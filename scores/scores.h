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

// Part of the file format: every slot k from 0 to 30 adds T(k) * kCheckMultiplier *
// (k + kCheckOffset) to the check value, so a file written with another pair fails the check.
inline constexpr std::int32_t kCheckOffset = 7;
inline constexpr std::int32_t kCheckMultiplier = 3;

// Slot 31 of a table that passes; nothing when a slot times the multiplier, or the running
// sum after any slot, leaves the signed 32-bit range.
std::optional<std::int32_t> CheckValue(const Table& table);

struct Scores {
  // Hooks itself to the window's Save control for as long as it lives.
  explicit Scores(shell::Window& window);
  ~Scores();
  Scores(const Scores&) = delete;
  Scores& operator=(const Scores&) = delete;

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
  void SaveControl_MouseDown(platform::MouseButton button);
};

}  // namespace scores
