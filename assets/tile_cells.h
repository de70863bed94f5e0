#pragma once
// The tile sheet's cells, 16×16 side by side, and which cell pictures each tile: the one table
// that the sheet's drawing, the playfield's drawing and the contact sheet all go by.

#include <cstdint>

#include "course/map.h"

namespace assets {

enum TileCell : int {
  kBallImageCell,
  kBallMaskCell,
  kBlockCell,
  kEmptyCell,
  kSpringCell,
  kSoftCell,
  kBreakableCell,
  kGoalCell,
  kSinkingCell,
  kSwitch1SolidCell,
  kSwitch1OpenCell,
  kSwitch2SolidCell,
  kSwitch2OpenCell,
  kSwitchCell,
  kTileCells  // how many cells the sheet has
};

// The cell that pictures a tile, or -1 for a character that is no tile. The switch blocks take
// their solid or their open cell from SwitchState.
constexpr int CellOf(char tile, std::int16_t SwitchState) {
  switch (tile) {
    case course::TileEmpty:
      return kEmptyCell;
    case course::TileBlock:
      return kBlockCell;
    case course::TileSpring:
      return kSpringCell;
    case course::TileSoft:
      return kSoftCell;
    case course::TileBreakable:
      return kBreakableCell;
    case course::TileGoal:
      return kGoalCell;
    case course::TileSinking:
      return kSinkingCell;
    case course::TileSwitch:
      return kSwitchCell;
    case course::TileSwitch1:
      return SwitchState == -1 ? kSwitch1SolidCell : kSwitch1OpenCell;
    case course::TileSwitch2:
      return SwitchState == -1 ? kSwitch2OpenCell : kSwitch2SolidCell;
    default:
      return -1;
  }
}

}  // namespace assets
