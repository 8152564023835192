#pragma once
// The interactive whiteboard as the core sees it. No whiteboard library is
// ever loaded here, so a board is never connected and no pen colour is ever
// picked up; the core's rules that ask (the pick radius grows while a board
// is connected, the default ink mode) read the answers of an absent board.

#include <cstdint>

namespace vgp {

struct WhiteboardState {
  bool boardConnected = false;
  bool penToolActive = false;
  uint32_t toolColor = 0;
};

bool IsBoardConnected();
// The colour of the pen tool in use; false while no pen tool is active.
bool GetWhiteboardToolColor(uint32_t& color);

// Test seam: the state a connected board would leave.
void SetWhiteboardStateForTesting(const WhiteboardState& state);

}  // namespace vgp
