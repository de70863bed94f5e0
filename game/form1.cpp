#include "game/form1.h"

#include <string>
#include <utility>

#include "assets/tile_cells.h"
#include "render/tiles.h"

namespace game {

using platform::BitBlt;
using platform::Rop;

namespace {

constexpr platform::Pixel kFrameLine = platform::Rgb(128, 0, 0);

// The digit sheet: ten 40×50 cells, images above masks, and the blank cell after them.
constexpr int kDigitWidth = 40;
constexpr int kDigitHeight = 50;
constexpr int kBlankDigitX = 400;

// Where the two course numbers stand: tens and units of "start", then of "trial".
constexpr int kTensX = 350;
constexpr int kUnitsX = 390;
constexpr int kStartNumberY = 272;
constexpr int kTrialNumberY = 341;

// The cursor's place left of entry c is (110, 295 + 69c).
constexpr int kCursorX = 110;
constexpr int kCursorY = 295;
constexpr int kCursorStep = 69;

void DrawDigit(Form1& f, int x, int y, char digit) {
  const int d = digit - '0';
  platform::DrawMasked(f.window.Playfield.image, x, y, kDigitWidth, kDigitHeight,
                       f.window.DigitSheet.image, kDigitWidth * d, kDigitHeight, kDigitWidth * d,
                       0);
}

// The number a course index shows: two digits, the first a "0" below 10.
void DrawCourseNumber(Form1& f, int y, std::int16_t index) {
  const std::string text = shell::TwoDigits(index + 1);
  DrawDigit(f, kTensX, y, text.front());
  DrawDigit(f, kUnitsX, y, text.back());
}

// Takes a press of `key` once: true when it was down, and the entry is cleared.
bool TakePress(shell::Window& window, int key) {
  auto& entry = window.KeyState[static_cast<std::size_t>(key)];
  if (entry == 0) return false;
  entry = 0;
  return true;
}

}  // namespace

Form1::Form1(platform::Platform& platform)
    : window(platform, KeyState),
      scores(window),
      world{course, ball, SwitchState, KeyState[platform::kKeyLeft],
            KeyState[platform::kKeyRight]} {}

void Form1::Load() {
  scores.StartupRead();
  for (;;) {
    std::int16_t cursor = EnterTitleMenu();
    while (!TitleMenuPass(cursor)) {
    }
    if (cursor == kEntryEnd) window.platform.EndNow();
    MenuCursor = cursor;
    BeginPlay(cursor == kEntryStart ? kPlayStart : kPlayTrial);
    GameMain();
  }
}

std::int16_t Form1::EnterTitleMenu() {
  window.Show();
  window.SetBackColour(shell::kBackground);
  window.Line(0, 0, 0, 24, kFrameLine);
  window.Line(0, 0, 719, 0, kFrameLine);
  window.Line(719, 0, 719, 24, kFrameLine);
  window.Refresh();
  window.SetPictureBackColour(window.StatusLine, shell::kBackground);
  // The status line's new colour must reach the screen too, not only its image.
  window.RefreshPicture(window.StatusLine);
  window.SetCaption(window.BestTimeCaption, "");
  window.SetVisible(window.TitleLogo, true);
  window.SetVisible(window.MenuPicture, true);
  const std::int16_t cursor = MenuCursor;
  for (int key : {platform::kKeyRight, platform::kKeyLeft, platform::kKeyDown, platform::kKeyUp,
                  platform::kKeySpace})
    window.KeyState[static_cast<std::size_t>(key)] = 0;
  course.ChangeCourse(course::kBackdrop);
  render::CourseDraw(course, SwitchState, window.Playfield.image, window.TileSheet.image);
  return cursor;
}

bool Form1::TitleMenuPass(std::int16_t& cursor) {
  window.PumpEvents();
  if (TakePress(window, platform::kKeyUp) && cursor != kEntryStart) --cursor;
  if (TakePress(window, platform::kKeyDown) && cursor != kEntryEnd) ++cursor;
  if (TakePress(window, platform::kKeyLeft)) {
    if (cursor == kEntryStart && StartCourse != 0) --StartCourse;
    if (cursor == kEntryTrial && TrialCourse != 0) --TrialCourse;
  }
  if (TakePress(window, platform::kKeyRight)) {
    // Equality, not order: a MaxCourse outside 0-30 from a foreign file lets "start" run up
    // to the last course.
    const std::int32_t max = scores.MaxCourse;
    const std::int32_t trial_max = max <= 0 ? 0 : max - 1;
    if (cursor == kEntryStart && StartCourse != max && StartCourse != course::kLastCourse)
      ++StartCourse;
    if (cursor == kEntryTrial && TrialCourse != trial_max && TrialCourse != course::kLastCourse)
      ++TrialCourse;
  }
  // Space stays down: the next reader clears it before it looks.
  if (window.KeyState[platform::kKeySpace] != 0) return true;
  DrawTitleMenu(cursor);
  window.RefreshPicture(window.Playfield);
  window.Wait(kMenuPause);
  return false;
}

void Form1::DrawTitleMenu(std::int16_t cursor) {
  platform::Image& playfield = window.Playfield.image;
  const platform::Image& digits = window.DigitSheet.image;
  for (auto [x, y] : {std::pair{kTensX, kStartNumberY}, std::pair{kTensX, kTrialNumberY},
                      std::pair{kUnitsX, kStartNumberY}, std::pair{kUnitsX, kTrialNumberY}})
    BitBlt(playfield, x, y, kDigitWidth, kDigitHeight, digits, kBlankDigitX, 0, Rop::SrcCopy);
  DrawCourseNumber(*this, kStartNumberY, StartCourse);
  DrawCourseNumber(*this, kTrialNumberY, TrialCourse);

  const platform::Image& sheet = window.TileSheet.image;
  for (int c = kEntryStart; c <= kEntryEnd; ++c)
    BitBlt(playfield, kCursorX, kCursorY + kCursorStep * c, course::kTile, course::kTile, sheet,
           course::kTile * assets::kEmptyCell, 0, Rop::SrcCopy);
  render::DrawBall(playfield, sheet, kCursorX, kCursorY + kCursorStep * cursor);
}

void Form1::BeginPlay(const char* mode) {
  PlayMode = mode;
  window.SetVisible(window.TitleLogo, false);
  window.SetVisible(window.MenuPicture, false);
}

void Form1::GameMain() {
  do {
    StartRun();
    do {
      Frame();
    } while (CourseOver != -1);
    EndRun();
  } while (PlayMode == kPlayStart);
}

void Form1::StartRun(const MapRows* map) {
  SwitchState = -1;
  ball.BallX = 16;
  ball.BallY = 16;
  ball.SpeedX = 0;
  ball.SpeedY = 5;
  window.KeyState[platform::kKeyRight] = 0;
  window.KeyState[platform::kKeyLeft] = 0;
  if (PlayMode == kPlayStart) {
    course.ChangeCourse(StartCourse);
    CourseNo = StartCourse;
  } else if (PlayMode == kPlayTrial) {
    course.ChangeCourse(TrialCourse);
    CourseNo = TrialCourse;
  }
  if (map != nullptr) course.Map = *map;
  window.SetEnabled(window.SaveControl, false);
  const std::int32_t best = scores.HighScore[static_cast<std::size_t>(CourseNo)];
  window.SetCaption(window.BestTimeCaption, shell::HighScoreCaption(best));
  render::CourseDraw(course, SwitchState, window.Playfield.image, window.TileSheet.image);
  StartTime = window.timeGetTime();
}

physics::StepEnd Form1::Frame() {
  window.PumpEvents();
  const std::uint32_t frame_start = window.timeGetTime();
  Times();
  physics::Keys(world);
  const physics::StepEnd end = Jumps();
  render::DrawMap(course, ball.BallX, ball.BallY, SwitchState, window);
  // Modulo 2^32, so a frame across the clock's wrap measures its true length.
  const std::uint32_t work = window.timeGetTime() - frame_start;
  // A slow frame is not made up for later: the game plays in slow motion instead.
  if (work < kFrameBudget) window.Wait(static_cast<std::int32_t>(kFrameBudget - work));
  return end;
}

void Form1::Times() {
  const auto elapsed = static_cast<std::int32_t>(window.timeGetTime() - StartTime);
  window.ShowStatus(CourseNo, elapsed);
  ElapsedTime = elapsed;
}

void Form1::EndRun() {
  CourseOver = 0;
  window.SetForeColour(window.BestTimeCaption, platform::kBlack);
}

}  // namespace game
