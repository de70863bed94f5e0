// The vertical step: gravity, the nineteen tile tests, the response and the goal test.

#include <array>
#include <exception>

#include "course/lookup.h"
#include "physics/ball.h"

namespace physics {

namespace {

constexpr float kGravity = 0.5f;
constexpr float kFastestFall = 10;

// Raised where the step cannot go on; the step ends there as a miss.
struct StepFailure : std::exception {
  const char* what() const noexcept override { return "the vertical step failed"; }
};

enum HitKind : int { kNone, kLand, kLandSoft, kLandSpring, kBumpSoft, kBump, kBumpSpring };

enum class Row { Top, Bottom };
enum class Cells { Left, Right, Both };  // Both: the right cell, then the left
enum class Effect { None, Break, Sink, Flip };
constexpr int kAnyState = 1;  // a SwitchState that the test does not ask for

struct TileTest {
  Row row;
  Cells cells;
  char tile;
  int switch_state;  // the SwitchState the test needs, or kAnyState
  Effect effect;
  HitKind hit;
};

// In this order, every one in every step; the last match decides the response.
constexpr std::array<TileTest, 19> kTileTests{{
    {Row::Bottom, Cells::Left, course::TileBreakable, kAnyState, Effect::Break, kLand},
    {Row::Bottom, Cells::Right, course::TileBreakable, kAnyState, Effect::Break, kLand},
    {Row::Bottom, Cells::Left, course::TileSinking, kAnyState, Effect::Sink, kLand},
    {Row::Bottom, Cells::Right, course::TileSinking, kAnyState, Effect::Sink, kLand},
    {Row::Top, Cells::Both, course::TileSwitch, kAnyState, Effect::None, kBump},
    {Row::Bottom, Cells::Both, course::TileSwitch, kAnyState, Effect::Flip, kLand},
    {Row::Top, Cells::Both, course::TileSwitch1, -1, Effect::None, kBump},
    {Row::Bottom, Cells::Both, course::TileSwitch1, -1, Effect::None, kLand},
    {Row::Top, Cells::Both, course::TileSwitch2, 0, Effect::None, kBump},
    {Row::Bottom, Cells::Both, course::TileSwitch2, 0, Effect::None, kLand},
    {Row::Top, Cells::Both, course::TileSoft, kAnyState, Effect::None, kBumpSoft},
    {Row::Bottom, Cells::Both, course::TileSoft, kAnyState, Effect::None, kLandSoft},
    {Row::Top, Cells::Both, course::TileBlock, kAnyState, Effect::None, kBump},
    {Row::Bottom, Cells::Both, course::TileBlock, kAnyState, Effect::None, kLand},
    {Row::Top, Cells::Both, course::TileSpring, kAnyState, Effect::None, kBumpSpring},
    {Row::Bottom, Cells::Both, course::TileSpring, kAnyState, Effect::None, kLandSpring},
    {Row::Top, Cells::Both, course::TileBreakable, kAnyState, Effect::None, kBump},
    {Row::Top, Cells::Both, course::TileGoal, kAnyState, Effect::None, kBump},
    {Row::Top, Cells::Both, course::TileSinking, kAnyState, Effect::None, kBump},
}};

struct Response {
  int row_offset;  // added to the top row for the snap
  float speed_y;
};
// Indexed by HitKind; kNone leaves the ball alone.
constexpr std::array<Response, 7> kResponses{
    {{0, 0}, {0, -10}, {0, -5}, {0, -14}, {1, 1}, {1, 3}, {1, 5}}};

// Every coordinate is taken afresh at each look-up: Hosei may move the ball during the tests.
int RowOf(const World& w, Row row) {
  return row == Row::Top ? course::TileIndex(w.ball.BallY) : course::FarTileIndex(w.ball.BallY);
}
int LeftColumn(const World& w) { return course::TileIndex(w.ball.BallX); }
int RightColumn(const World& w) { return course::FarTileIndex(w.ball.BallX); }

// A row outside the map or a column left of it cannot be looked up; past column 44 there is
// no tile.
char CellAt(const World& w, int row, int column) {
  if (row < 0 || row >= course::kRows || column < 0) throw StepFailure{};
  return w.course.Tile(column, row);
}

void Sink(World& w, int row, int column) {
  w.course.SetTile(column, row, course::TileEmpty);
  if (row + 1 < course::kRows) w.course.SetTile(column, row + 1, course::TileSinking);
}

// The switch blocks' redraw is the game's, once the step has reported the flip: nothing is
// drawn between here and there, so the playfield ends up the same.
void Flip(World& w, StepReport& report) {
  w.SwitchState = static_cast<std::int16_t>(~w.SwitchState);
  report.flipped = true;
  Hosei(w);
}

// A one-cell test's effect falls on its own cell; a two-cell test matches when either cell
// does, with both looked up.
bool Matches(World& w, const TileTest& test, StepReport& report) {
  if (test.switch_state != kAnyState && w.SwitchState != test.switch_state) return false;
  if (test.cells != Cells::Both) {
    const int row = RowOf(w, test.row);
    const int column = test.cells == Cells::Left ? LeftColumn(w) : RightColumn(w);
    if (CellAt(w, row, column) != test.tile) return false;
    if (test.effect == Effect::Break) w.course.SetTile(column, row, course::TileEmpty);
    if (test.effect == Effect::Sink) Sink(w, row, column);
    return true;
  }
  const char right = CellAt(w, RowOf(w, test.row), RightColumn(w));
  const char left = CellAt(w, RowOf(w, test.row), LeftColumn(w));
  if (right != test.tile && left != test.tile) return false;
  if (test.effect == Effect::Flip) Flip(w, report);
  return true;
}

// The tile tests, the response and the goal test; a failure throws.
bool TestsResponseAndGoal(World& w, StepReport& report) {
  HitKind hit = kNone;
  for (const TileTest& test : kTileTests)
    if (Matches(w, test, report)) hit = test.hit;
  if (hit != kNone) {
    const Response& r = kResponses[static_cast<std::size_t>(hit)];
    w.ball.BallY =
        static_cast<float>(course::kTile * (course::TileIndex(w.ball.BallY) + r.row_offset));
    w.ball.SpeedY = r.speed_y;
  }
  const int bottom = course::FarTileIndex(w.ball.BallY);
  const char right = CellAt(w, bottom, RightColumn(w));
  const char left = CellAt(w, bottom, LeftColumn(w));
  return right == course::TileGoal || left == course::TileGoal;
}

}  // namespace

StepReport Jumps(World& w) {
  Ball& b = w.ball;
  b.SpeedY = b.SpeedY + kGravity;
  if (b.SpeedY > kFastestFall) b.SpeedY = kFastestFall;
  b.PrevY = b.BallY;
  b.BallY = b.BallY + b.SpeedY;
  StepReport report;
  try {
    if (TestsResponseAndGoal(w, report)) report.end = StepEnd::Goal;
  } catch (const std::exception&) {
    report.end = StepEnd::Miss;
  }
  return report;
}

}  // namespace physics
