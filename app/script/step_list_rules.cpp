// Drop positions, move counts and scroll positions of the step list.

#include "app/script/step_list_rules.h"

namespace vgp {

namespace {

int32_t HeightOf(const std::vector<int32_t>& heights, int32_t line) {
  // Lines before the first or after the last have no height.
  return line >= 1 && line <= static_cast<int32_t>(heights.size()) ? heights[static_cast<size_t>(line - 1)] : 0;
}

}  // namespace

// Indexes count from 0 but lines from 1, so line(n + 1) describes item n and line(n) the item
// before it.
int32_t FindDropLine(int32_t source, DropPoint point, int32_t lineCount, const StepLineQuery& line, DropMoves* moves) {
  if (source < 0 || lineCount <= 0) return -1;
  int32_t n = point.itemUnder;
  if (n < 0 || n >= lineCount) n = point.aboveTop ? 0 : lineCount - 1;
  const bool down = n > source;
  StepLineInfo next = line(n + 1);
  bool settled = false;
  if (!next.hasObject) {
    if (n == 0) {
      while (n < lineCount - 1 && !line(n + 1).hasObject) ++n;
    } else {
      // Over a heading the drop goes in front of it, or in front of the item before when that has
      // no object either.
      if (!line(n).hasObject) --n;
      settled = true;
    }
    next = line(n + 1);
  }
  // Over a step that cannot be moved, the search goes back to the nearest reorderable given and
  // drops just after it.
  if (!settled && next.hasObject && !next.reorderable) {
    while (n > 0 && !(line(n + 1).hasObject && line(n + 1).reorderable)) --n;
    ++n;
  }
  if (moves) {
    *moves = DropMoves{};
    // Going down, the source's own place is not crossed: from index 2 to 5 takes two moves, past
    // items 3 and 4. If item 4 is a heading, it uses up a step without a move, leaving one.
    const int32_t start = source + (down ? 1 : 0);
    const int32_t d = down ? 1 : -1;
    int32_t remaining = (n - start) * d;
    int32_t position = start + 1;
    while (remaining > 0) {
      ++moves->moves;
      --remaining;
      position += d;
      if (!line(position).hasObject) {
        position += d;
        --remaining;
        moves->crossedHeader = true;
      }
    }
  }
  return n;
}

int32_t StepTopLineFor(int32_t n, int32_t topLine, int32_t clientHeight, const std::vector<int32_t>& heights,
                       bool constructing) {
  const int32_t hN = HeightOf(heights, n);
  const int32_t hNext = HeightOf(heights, n + 1);
  int32_t before = 0;
  for (int32_t i = 1; i < n; ++i) before += HeightOf(heights, i);
  int32_t above = 0;
  for (int32_t i = 1; i < topLine; ++i) above += HeightOf(heights, i);
  bool centre = false;
  int32_t free = 0;
  if (n < topLine) {
    if (before + hN <= clientHeight) return 1;
    centre = true;
  } else if (n == topLine) {
    return 0;
  } else {
    if (before + hN <= above + clientHeight) return 0;
    if (constructing) {
      centre = true;
    } else {
      free = clientHeight - hN - hNext;
    }
  }
  if (centre) free = (clientHeight - hN - hNext) / 2 - hN;
  int32_t t = n;
  while (free > 0 && t > 0) {
    --t;
    free -= HeightOf(heights, t);
  }
  // Lines above the first do not exist: the list cannot start before it.
  return t < 1 ? 1 : t;
}

}  // namespace vgp
