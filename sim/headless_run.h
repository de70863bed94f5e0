#pragma once
// One run of a course on the headless platform, frame by frame, on a virtual clock: each
// frame's work takes no time, so frame k starts 35·(k−1) ms after the run's start. The course,
// the physics and the goal and miss sequences are the game's own; the program folder is a
// scratch folder of its own, removed again at the end, and always-save mode stays off, so no
// highscore.dat is ever written anywhere that matters.

#include <array>
#include <cstdint>
#include <string>

#include "course/map.h"
#include "physics/ball.h"
#include "platform/headless.h"
#include "scores/scores.h"
#include "shell/window.h"

namespace sim {

using MapRows = std::array<std::string, course::kRows>;

inline constexpr std::int32_t kFrameTime = 35;

// The arrow keys held in one frame: '.' neither, 'L' Left only, 'R' Right only, 'B' both.
bool IsKeyChar(char c);

// A folder under the system's temporary directory, removed with its contents at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class HeadlessRun {
 public:
  HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // The run's start as the course loop makes it, in "trial" play, on this map. `course_no` is
  // the index whose records a goal would touch.
  void Start(const MapRows& map, std::int16_t course_no);
  // Frame k (1-based) with the given keys held: the clock, the key state, Keys and Jumps.
  physics::StepEnd Frame(int k, char keys);
  // The key state and Keys for frame k; the caller then runs the vertical step itself.
  void Steer(int k, char keys);

  ScratchFolder folder;
  platform::HeadlessPlatform platform;
  shell::Window window;
  scores::Scores scores;
  course::CourseData course;
  physics::Ball ball;
  physics::Run run;
  physics::World world;
};

}  // namespace sim
