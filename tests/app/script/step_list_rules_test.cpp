// Where a dragged given lands and how many single moves take it there, and
// which line becomes the top one when a line is to be kept in sight.

#include "app/script/step_list_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vgp::testing {
namespace {

// A list written as letters: H heading, - rule (no object), G a given that
// may move, g a given that may not, S a step.
StepLineQuery Lines(std::string lines) {
  return [lines](int32_t line) {
    StepLineInfo info;
    if (line < 1 || line > static_cast<int32_t>(lines.size())) return info;
    const char c = lines[static_cast<size_t>(line - 1)];
    info.hasObject = c == 'G' || c == 'g' || c == 'S';
    info.reorderable = c == 'G';
    return info;
  };
}

struct DropCase {
  const char* lines;
  int32_t source;
  DropPoint point;
  int32_t drop;
  int32_t moves;
  bool crossed;
};

TEST(StepListRulesTest, TheDropLineAndItsMovesFollowTheLinesBetween) {
  const DropCase cases[] = {
      // On its own line: no move.
      {"HGG-HSS", 1, {1, false}, 1, 0, false},
      // Below the second given (over the rule): one move down, across the rule.
      {"HGG-HSS", 1, {3, false}, 3, 1, true},
      // The second given onto the first: one move up.
      {"HGG-HSS", 2, {1, false}, 1, 1, false},
      // On a step: just after the nearest given above it.
      {"HGG-HSS", 1, {6, false}, 3, 1, true},
      // Above the list: the first line with an object.
      {"HGG-HSS", 1, {-1, true}, 1, 0, false},
      // Below the last line: counts as the last line, which lands after the last given.
      {"HGG-HSS", 2, {-1, false}, 3, 0, false},
      // From the required group over the heading into the assumed one: a change
      // of group, then a swap.
      {"HG-HGG-HS", 4, {1, false}, 1, 2, true},
      // A given that may not move stops the search like a step.
      {"HGGg-HS", 1, {3, false}, 3, 1, false},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(std::string(c.lines) + " from " + std::to_string(c.source) + " at " +
                 std::to_string(c.point.itemUnder));
    DropMoves moves;
    const auto count = static_cast<int32_t>(std::string(c.lines).size());
    EXPECT_EQ(FindDropLine(c.source, c.point, count, Lines(c.lines), &moves), c.drop);
    EXPECT_EQ(moves.moves, c.moves);
    EXPECT_EQ(moves.crossedHeader, c.crossed);
    // Without the moves asked for, the same line.
    EXPECT_EQ(FindDropLine(c.source, c.point, count, Lines(c.lines)), c.drop);
  }
}

TEST(StepListRulesTest, NoSourceOrNoLinesGiveNoDropLine) {
  EXPECT_EQ(FindDropLine(-1, DropPoint{1, false}, 7, Lines("HGG-HSS")), -1);
  EXPECT_EQ(FindDropLine(0, DropPoint{-1, false}, 0, Lines("")), -1);
}

struct ScrollCase {
  int32_t n;
  int32_t top;
  std::vector<int32_t> heights;
  bool constructing;
  int32_t expected;  // 0: stays
};

TEST(StepListRulesTest, TheTopLineKeepsTheAskedLineInSight) {
  const std::vector<int32_t> ten(10, 10);
  const ScrollCase cases[] = {
      {2, 1, ten, false, 0},   // already visible
      {1, 1, ten, false, 0},   // the top line itself
      {5, 1, ten, false, 4},   // below: aligned at the bottom with the next line shown
      {2, 4, ten, false, 1},   // above, and the start of the list fits: the list's start
      {8, 10, ten, false, 8},  // above, far down: centred (no room to centre in 3 lines)
      {6, 1, ten, true, 6},    // below while constructing: centred
      {2, 1, {10, 100, 10}, false, 2},
      // The last line: the line after it does not exist and counts 0 (it was
      // read past the end of the table).
      {10, 1, ten, false, 8},
      {10, 1, ten, true, 10},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " from " + std::to_string(c.top));
    EXPECT_EQ(StepTopLineFor(c.n, c.top, 30, c.heights, c.constructing), c.expected);
  }
}

}  // namespace
}  // namespace vgp::testing
