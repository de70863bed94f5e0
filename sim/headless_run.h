#pragma once
// One run of a course on the headless platform, frame by frame, through the game's own Form1:
// its run start, its frames and its goal and miss sequences. Each frame's work takes no time
// on the headless clock, so frame k starts 35·(k−1) ms after the run's start. The program
// folder is a scratch folder of its own, removed again at the end, and always-save mode stays
// off, so no highscore.dat is ever written anywhere that matters.
// The window carries blank pictures of the real sizes: no trace depends on their pixels.

#include <cstdint>
#include <string>

#include "course/map.h"
#include "game/form1.h"
#include "physics/ball.h"
#include "platform/headless.h"
#include "platform/scratch_folder.h"

namespace sim {

using MapRows = game::MapRows;

inline constexpr std::int32_t kFrameTime = static_cast<std::int32_t>(game::kFrameBudget);

// The arrow keys held in one frame: '.' neither, 'L' Left only, 'R' Right only, 'B' both.
bool IsKeyChar(char c);

// The headless platform where nobody looks: a run would show thousands of pictures, so the
// window keeps no pixels, composes nothing and presents nothing.
class SimPlatform : public platform::HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  bool ShowsPictures() const override { return false; }
};

class HeadlessRun {
 public:
  HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // The game's own run start in "trial" play, on this map. `course_no` is the index whose
  // records a goal would touch.
  void Start(const MapRows& map, std::int16_t course_no);
  // The next frame with the given keys held: the game's whole frame, the goal or miss
  // sequence included.
  physics::StepEnd Frame(char keys);
  // The key state and Keys for frame k; the caller then runs the physics' vertical step itself.
  void Steer(int k, char keys);

  // Left and Right in the key state as `keys` says.
  void Hold(char keys);

  platform::ScratchFolder folder{"rondelix-sim"};
  SimPlatform platform;
  game::Form1 form;
  physics::Ball& ball;
  course::CourseData& course;
};

}  // namespace sim
