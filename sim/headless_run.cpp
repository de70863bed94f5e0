/*
 * Drives the physics one frame at a time against a headless platform whose clock is set by hand.
 * Start prepares the course and fixes StartTime; each Frame then has Steer set clock and keys
 * before Jumps runs. Start must come first, since Steer counts from its StartTime.
 */
#include "sim/headless_run.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "assets/art.h"
#include "render/tiles.h"

namespace sim {

namespace {

// Returns its argument so that the pictures can be registered inside the initialiser list, before
// the Window constructor loads them.
platform::HeadlessPlatform& WithPictures(platform::HeadlessPlatform& p) {
  for (auto& picture : assets::AllPictures()) p.AddPicture(picture.file, picture.image);
  return p;
}

}  // namespace

bool IsKeyChar(char c) { return c == '.' || c == 'L' || c == 'R' || c == 'B'; }

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rondelix-sim-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a scratch folder in " + pattern);
  // mkdtemp has replaced the X characters in place, so pattern now names the real folder.
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

HeadlessRun::HeadlessRun()
    : platform(folder.Path()),
      window(WithPictures(platform)),
      scores(window),
      world{course, ball, run, window, scores} {
  window.SetVisible(window.Picture4, false);
  window.SetVisible(window.Picture5, false);
}

void HeadlessRun::Start(const MapRows& map, std::int16_t course_no) {
  run.SwitchState = -1;
  run.PlayMode = "trial";
  run.CourseOver = 0;
  ball = physics::Ball{};
  window.KeyState[platform::kKeyRight] = 0;
  window.KeyState[platform::kKeyLeft] = 0;
  course.Map = map;
  window.CourseNo = course_no;
  window.SetEnabled(window.Label1, false);
  // Needs the map and SwitchState set above, as both decide which cells are drawn.
  render::CourseDraw(course, run.SwitchState, window.Picture1.image, window.Picture2.image);
  window.StartTime = window.timeGetTime();
}

void HeadlessRun::Steer(int k, char keys) {
  const std::int32_t elapsed = kFrameTime * (k - 1);
  platform.SetTicks(window.StartTime + static_cast<std::uint32_t>(elapsed));
  // Stored directly, because Times is not called here: frame 3 gets 70 ms.
  window.ElapsedTime = elapsed;
  window.KeyState[platform::kKeyLeft] = keys == 'L' || keys == 'B' ? -1 : 0;
  window.KeyState[platform::kKeyRight] = keys == 'R' || keys == 'B' ? -1 : 0;
  physics::Keys(world);
}

physics::StepEnd HeadlessRun::Frame(int k, char keys) {
  Steer(k, keys);
  return physics::Jumps(world);
}

}  // namespace sim
