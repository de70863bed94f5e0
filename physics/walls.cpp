// The horizontal step and the side walls.

#include <cmath>

#include "course/lookup.h"
#include "physics/ball.h"

namespace physics {

namespace {

constexpr float kSteer = 0.5f;
constexpr float kSpeedLimit = 6;
constexpr float kKickThreshold = 0.5f;
constexpr float kKickSpeedY = -5;

bool Held(std::int16_t key_state) { return key_state == -1; }

// Open ground for the ball's side: empty space and the switch block that is open now. A cell
// outside the map has no tile and is a wall, like the right edge of the playfield.
bool Passable(const World& w, int row, int column) {
  if (row < 0 || row >= course::kRows || column < 0) return false;
  const char tile = w.course.Tile(column, row);
  const char open_switch = w.SwitchState == -1 ? course::TileSwitch2 : course::TileSwitch1;
  return tile == course::TileEmpty || tile == open_switch;
}

bool ColumnFree(const World& w, float y, int column) {
  return Passable(w, course::TileIndex(y), column) && Passable(w, course::FarTileIndex(y), column);
}

// -SpeedX/3, worked out in double and stored as float.
float Bounced(float speed) { return static_cast<float>(-static_cast<double>(speed) / 3.0); }

void Kick(World& w, bool sets_speed_y) {
  w.ball.SpeedX = w.ball.SpeedX * 3.0f;
  if (sets_speed_y) w.ball.SpeedY = kKickSpeedY;
}

// Both walls at the rows of y. Neither looks at the direction of motion, so a ball pressed into
// a corner snaps twice and keeps a ninth of its speed.
void SideWalls(World& w, float y, bool kick_sets_speed_y) {
  Ball& b = w.ball;
  if (!ColumnFree(w, y, course::TileIndex(b.BallX))) {
    b.BallX = static_cast<float>(course::kTile * (course::TileIndex(b.BallX) + 1));
    b.SpeedX = Bounced(b.SpeedX);
    if (std::abs(b.SpeedX) >= kKickThreshold && Held(w.RightKey)) Kick(w, kick_sets_speed_y);
  }
  if (ColumnFree(w, y, course::FarTileIndex(b.BallX))) return;
  b.BallX = static_cast<float>(course::kTile * course::TileIndex(b.BallX));
  b.SpeedX = Bounced(b.SpeedX);
  if (std::abs(b.SpeedX) >= kKickThreshold && Held(w.LeftKey)) Kick(w, kick_sets_speed_y);
}

}  // namespace

void Keys(World& w) {
  Ball& b = w.ball;
  const bool left = Held(w.LeftKey);
  const bool right = Held(w.RightKey);
  if (left == right) {
    const double speed = b.SpeedX;
    b.SpeedX = static_cast<float>(speed - speed / 30.0);
  } else if (right) {
    b.SpeedX = b.SpeedX + kSteer;
  } else {
    b.SpeedX = b.SpeedX - kSteer;
  }
  if (b.SpeedX > kSpeedLimit) b.SpeedX = kSpeedLimit;
  if (b.SpeedX < -kSpeedLimit) b.SpeedX = -kSpeedLimit;
  b.BallX = b.BallX + b.SpeedX;
  SideWalls(w, b.BallY, true);
}

void Hosei(World& w) { SideWalls(w, w.ball.PrevY, false); }

}  // namespace physics
