// The state of an absent whiteboard.

#include "platform/services/whiteboard_state.h"

namespace vgp {

namespace {

WhiteboardState g_state;

}  // namespace

bool IsBoardConnected() { return g_state.boardConnected; }

bool GetWhiteboardToolColor(uint32_t& color) {
  if (!g_state.penToolActive) return false;
  color = g_state.toolColor;
  return true;
}

void SetWhiteboardStateForTesting(const WhiteboardState& state) { g_state = state; }

}  // namespace vgp
