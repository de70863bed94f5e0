#pragma once
// Form1: the owner of every piece of the game's state, and the game flow that runs inside its
// Load handler: start-up, the title menu, the course loop and the frame loop.
//
// Each loop only repeats one step; the steps are public so that a test can drive single passes.

#include <cstdint>

#include "course/map.h"
#include "physics/ball.h"
#include "platform/platform.h"
#include "scores/scores.h"
#include "shell/window.h"

namespace game {

// The menu's entries, in the order the cursor moves through them.
inline constexpr std::int16_t kEntryStart = 0;
inline constexpr std::int16_t kEntryTrial = 1;
inline constexpr std::int16_t kEntryEnd = 2;

inline constexpr char kPlayStart[] = "start";
inline constexpr char kPlayTrial[] = "trial";

// The most a frame may take before the next one starts.
inline constexpr std::uint32_t kFrameBudget = 35;
inline constexpr std::int32_t kMenuPause = 50;

class Form1 {
 public:
  explicit Form1(platform::Platform& platform);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  shell::Window window;
  course::CourseData course;
  physics::Ball ball;
  physics::Run run;
  scores::Scores scores;
  std::int16_t MenuCursor = kEntryStart;
  std::int16_t TrialCourse = 0;
  // What the physics steps work on: views of the members above.
  physics::World world;

  // The handler of the window's Load event: the start-up read once, then title menu and
  // course loop in turn for the life of the program. It leaves only by the program ending.
  [[noreturn]] void Load();

  // Repaints the window and puts up the title menu; returns where the cursor starts.
  std::int16_t EnterTitleMenu();
  // One pass of the title menu with the cursor it moves; true when Space chose the entry at
  // the cursor, in which case nothing of the pass is drawn.
  bool TitleMenuPass(std::int16_t& cursor);
  // Draws both course numbers and the cursor into the playfield.
  void DrawTitleMenu(std::int16_t cursor);

  // Runs of the chosen mode until one ends outside "start" play.
  void GameMain();
  // A run's start: the ball, the switch, the course of the mode, the caption, the clock.
  void StartRun();
  // One frame: pump, step, draw, then wait out the rest of the frame budget.
  void Frame();
  // After the run's goal or miss.
  void EndRun();
};

}  // namespace game
