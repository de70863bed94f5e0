#pragma once
// Form1: the owner of every piece of the game's state, and the game flow that runs inside its
// Load handler: start-up, the title menu, the course loop and the frame loop, with the goal
// and miss sequences that end a run.
//
// Each loop only repeats one step; the steps are public so that a test or a tool can drive
// single passes.

#include <array>
#include <cstdint>
#include <string>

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

// The play modes: "start" plays on through the courses, "trial" one course once.
inline constexpr char kPlayStart[] = "start";
inline constexpr char kPlayTrial[] = "trial";

// The most a frame may take before the next one starts.
inline constexpr std::uint32_t kFrameBudget = 35;
inline constexpr std::int32_t kMenuPause = 50;

using MapRows = std::array<std::string, course::kRows>;

class Form1 {
 public:
  explicit Form1(platform::Platform& platform);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // Declared before the window, which feeds it from its key events.
  shell::KeyTable KeyState{};
  shell::Window window;
  course::CourseData course;
  physics::Ball ball;
  scores::Scores scores;

  std::int16_t SwitchState = -1;
  std::string PlayMode;  // kPlayStart or kPlayTrial; empty before the first choice
  std::int16_t StartCourse = 0;
  std::int16_t TrialCourse = 0;
  std::int16_t MenuCursor = kEntryStart;
  std::int16_t CourseNo = 0;
  std::int16_t CourseOver = 0;
  std::uint32_t StartTime = 0;
  std::int32_t ElapsedTime = 0;  // written by Times, taken as the clear time at a goal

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
  // After a choice of play: the mode is set and the title pictures are hidden.
  void BeginPlay(const char* mode);

  // Runs of the chosen mode until one ends outside "start" play.
  void GameMain();
  // A run's start: the ball, the switch, the course of the mode, the caption, the clock. The
  // tools may hand in a map to play in place of the course of the mode.
  void StartRun(const MapRows* map = nullptr);
  // One frame: pump, step, draw, then wait out the rest of the frame budget. Returns how the
  // frame's vertical step ended.
  physics::StepEnd Frame();
  // After the run's goal or miss.
  void EndRun();

  // The status line and ElapsedTime, from one clock reading.
  void Times();
  // The vertical step and what it leads to: the switch blocks drawn again after a flip, and
  // at a goal or a miss the whole goal or miss sequence before it returns. Every failure from
  // the vertical move to the end of the automatic save ends the run as a miss.
  physics::StepEnd Jumps();

  // The goal up to its automatic save: records, unlock and the Save control. A failed save
  // throws after the record has been taken.
  void GoalRecords();
  // The rest of the goal: snapshot, goal banner, course advance.
  void GoalBanner();
  // The miss banner.
  void MissSequence();
};

}  // namespace game
