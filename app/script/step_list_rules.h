#pragma once
// The step list's rules that need no window: where a dragged given lands and
// how many single moves take it there, and which line becomes the top one
// when a line is to be kept in sight. Lines are given by what the script
// model says of them, heights by the list's measured items.

#include <cstdint>
#include <functional>
#include <vector>

namespace vgp {

struct StepLineInfo {
  bool hasObject = false;    // a given or step, not a heading or rule
  bool reorderable = false;  // a given that may be moved
};
// Line n counted from 1; lines outside the list have nothing.
using StepLineQuery = std::function<StepLineInfo(int32_t line)>;

// Where the pointer is for a drop: over the item at an index, above the
// list's top, or elsewhere (below the last item, beside the list).
struct DropPoint {
  int32_t itemUnder = -1;  // -1: no item under the point
  bool aboveTop = false;
};

struct DropMoves {
  int32_t moves = 0;
  bool crossedHeader = false;  // a heading or rule lies between source and drop
};

// The index before which a given dragged from the source index would be put
// (-1: none), and when asked the single moves that take it there.
int32_t FindDropLine(int32_t source, DropPoint point, int32_t lineCount, const StepLineQuery& line,
                     DropMoves* moves = nullptr);

// The top line (from 1) that shows line n, or 0 when the list stays as it is.
// heights[i] is the height of line i + 1; a line past the last counts 0.
// constructing: a construction-tool operation is under way (the line is
// centred instead of aligned at the bottom).
int32_t StepTopLineFor(int32_t n, int32_t topLine, int32_t clientHeight, const std::vector<int32_t>& heights,
                       bool constructing);

}  // namespace vgp
