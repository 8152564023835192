// The construction row of every way of transforming, from the type, the
// translation mode, the typed or marked sources and the marks the sketch
// holds: each of the 22 rows once, and the settings that find no mark.

#include "VGPCore/interaction/transform/transform_rows.h"

#include <initializer_list>
#include <set>

#include "VGPCore/construction/graph/marks.h"
#include "VGPCore/interaction/interaction_fixture.h"

namespace vgp::testing {
namespace {

// Checks how ChooseTransformRow turns settings and marks into a construction row. The first test
// runs a table: for every case it empties the sketch's marks, fills the listed slots, copies the
// source columns into fresh ParameterDefaults and compares the row returned. Several cases fill
// two slots at once to fix which mark wins. The second test shows that a slot naming an object
// counts only if its state says the mark is present.
struct RowCase {
  const char* what;
  int32_t type;
  int32_t mode;
  // Sources: polar angle, first distance, second distance, rotation angle, ratio.
  int32_t polarAngle, first, second, rotation, ratio;
  // The arrays behind these lists live as long as kCases, whose initialiser they are written in; a
  // RowCase copied elsewhere would still point at them.
  std::initializer_list<int32_t> marked;  // slots holding a marked object
  // 0 when the source is set to marked but no mark supplies it, as in rotation and dilation; polar
  // translation falls back to 26 instead.
  int32_t row;
};

// 2 stands for "typed" beside 0: any value but 1 is typed.
const RowCase kCases[] = {
    {"vector", 0, 2, 0, 0, 0, 0, 0, {}, 20},
    {"rectangular typed", 0, 1, 0, 0, 0, 0, 0, {}, 21},
    {"rectangular, vertical marked", 0, 1, 0, 2, 1, 0, 0, {}, 22},
    {"rectangular, horizontal marked", 0, 1, 0, 1, 0, 0, 0, {}, 23},
    {"rectangular both marked", 0, 1, 0, 1, 1, 0, 0, {}, 24},
    {"polar typed", 0, 0, 0, 0, 0, 0, 0, {kMarkAngleMeasurement}, 25},
    {"polar, angle by three points", 0, 0, 1, 0, 0, 0, 0, {kMarkAngleByPoints}, 26},
    {"polar, angle value", 0, 0, 1, 2, 0, 0, 0, {kMarkAngleMeasurement, kMarkAngleMark}, 27},
    {"polar, angle mark", 0, 0, 1, 0, 0, 0, 0, {kMarkAngleMark}, 28},
    {"polar typed, distance marked", 0, 0, 2, 1, 0, 0, 0, {}, 29},
    {"polar three points, distance marked", 0, 0, 1, 1, 0, 0, 0, {}, 30},
    {"polar value, distance marked", 0, 0, 1, 1, 0, 0, 0, {kMarkAngleMeasurement}, 31},
    {"polar mark, distance marked", 0, 0, 1, 1, 0, 0, 0, {kMarkAngleMark}, 32},
    {"rotate typed", 1, 0, 0, 0, 0, 0, 0, {kMarkAngleMeasurement}, 33},
    {"rotate three points", 1, 0, 0, 0, 0, 1, 0, {kMarkAngleByPoints, kMarkAngleMark}, 34},
    {"rotate value", 1, 0, 0, 0, 0, 1, 0, {kMarkAngleByPoints, kMarkAngleMeasurement}, 35},
    {"rotate angle mark", 1, 0, 0, 0, 0, 1, 0, {kMarkAngleMark}, 36},
    {"dilate typed", 2, 0, 0, 0, 0, 0, 2, {kMarkRatioValue}, 37},
    {"dilate two segments", 2, 0, 0, 0, 0, 0, 1, {kMarkRatioOfLines, kMarkRatioOfPoints}, 38},
    {"dilate three points", 2, 0, 0, 0, 0, 0, 1, {kMarkRatioOfPoints}, 39},
    {"dilate value", 2, 0, 0, 0, 0, 0, 1, {kMarkRatioValue, kMarkRatioOfLines}, 40},
    {"reflect", 3, 0, 0, 0, 0, 0, 0, {}, 41},
    {"rotate marked, no mark", 1, 0, 0, 0, 0, 1, 0, {}, 0},
    {"dilate marked, no mark", 2, 0, 0, 0, 0, 0, 1, {kMarkCentre}, 0},
    {"polar marked, no mark", 0, 0, 1, 0, 0, 0, 0, {}, 26},
};

class TransformRowsTest : public InteractionTest {};

TEST_F(TransformRowsTest, EachRowIsChosenByItsSettingsAndMarks) {
  GObj stand{};
  std::set<int32_t> rows;
  for (const RowCase& c : kCases) {
    // Marks left from the case before would change the choice: a leftover angle measurement beats
    // an angle by three points in rotation, giving 35 where 34 is due.
    for (MarkEntry& entry : sketch_->marks) entry = MarkEntry{};
    for (int32_t slot : c.marked) sketch_->marks[slot] = MarkEntry{&stand, kMarkPresent};
    ParameterDefaults words;
    words.translationMode = c.mode;
    words.markedAngle[0] = c.polarAngle;
    words.markedDistance[0] = c.first;
    words.markedDistance[1] = c.second;
    words.markedAngle[1] = c.rotation;
    words.markedRatio = c.ratio;
    const TransformSettings settings{&words, c.type, 0, 0};
    // For example, type 0 in mode 1 with first distance 2 and second distance 1 has only the
    // second one marked, which gives row 22.
    EXPECT_EQ(ChooseTransformRow(settings), c.row) << c.what;
    if (c.row) rows.insert(c.row);
  }
  // The entries point at stand, a local, and must not outlast it in the sketch.
  for (MarkEntry& entry : sketch_->marks) entry = MarkEntry{};
  // Of the 25 cases two give 0 and one repeats row 26, which leaves 22 different rows.
  EXPECT_EQ(rows.size(), 22u);
}

TEST_F(TransformRowsTest, AMarkDeletedIntoTheHistoryDoesNotCount) {
  GObj stand{};
  // State 1 instead of kMarkPresent, with the object still set. If this entry counted, the
  // measurement would win and the row would be 35; passing over it leaves the angle mark and row
  // 36.
  sketch_->marks[kMarkAngleMeasurement] = MarkEntry{&stand, 1};
  sketch_->marks[kMarkAngleMark] = MarkEntry{&stand, kMarkPresent};
  ParameterDefaults words;
  // Makes the rotation angle a marked one; a typed angle would give row 33 without regard to the
  // marks.
  words.markedAngle[1] = 1;
  EXPECT_EQ(ChooseTransformRow(TransformSettings{&words, kTransformTypeRotate, 0, 0}), 36);
  for (MarkEntry& entry : sketch_->marks) entry = MarkEntry{};
}

}  // namespace
}  // namespace vgp::testing
