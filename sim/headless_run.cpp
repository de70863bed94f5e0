#include "sim/headless_run.h"

#include <utility>

#include "assets/art.h"

namespace sim {

namespace {

// Nothing a headless run reports depends on the pictures' pixels, only on their sizes.
platform::Platform& WithStandIns(platform::HeadlessPlatform& p) {
  for (auto& picture : assets::StandIns()) p.AddPicture(picture.file, std::move(picture.image));
  return p;
}

}  // namespace

bool IsKeyChar(char c) { return c == '.' || c == 'L' || c == 'R' || c == 'B'; }

HeadlessRun::HeadlessRun()
    : platform(folder.Path()), form(WithStandIns(platform)), ball(form.ball), course(form.course) {}

void HeadlessRun::Start(const MapRows& map, std::int16_t course_no) {
  form.BeginPlay(game::kPlayTrial);
  form.TrialCourse = course_no;
  form.CourseOver = 0;
  form.StartRun(&map);
}

void HeadlessRun::Hold(char keys) {
  form.KeyState[platform::kKeyLeft] = keys == 'L' || keys == 'B' ? -1 : 0;
  form.KeyState[platform::kKeyRight] = keys == 'R' || keys == 'B' ? -1 : 0;
}

void HeadlessRun::Steer(int k, char keys) {
  const std::int32_t elapsed = kFrameTime * (k - 1);
  platform.SetTicks(form.StartTime + static_cast<std::uint32_t>(elapsed));
  form.ElapsedTime = elapsed;
  Hold(keys);
  physics::Keys(form.world);
}

// The clock moves only by the frames' own waits: frame k pumps at 35·(k−1).
physics::StepEnd HeadlessRun::Frame(char keys) {
  Hold(keys);
  return form.Frame();
}

}  // namespace sim
