// A measurement made from the menu stands in the sketch as its caption, laid
// out to a box that a click selects, as with any object; the next one is
// placed below it.

#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/command_execution.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kLengthCommandRow = 34;

using MeasurementCaptionTest = ShellTest;

TEST_F(MeasurementCaptionTest, ANewMeasurementIsSelectedByItsCaptionAndTheNextGoesBelowIt) {
  Use(kSegmentTool);
  Click({100, 100});
  Click({300, 150});
  Use(kMoveArrowTool);
  Settle();
  {
    // The new segment is selected: Measure > Length takes it.
    FrontSketchScope front;
    ASSERT_NE(Page()->selectionHead, nullptr);
    ASSERT_EQ(Page()->selectionHead->kind, kStraightKind);
    ASSERT_TRUE(ExecuteCommandRow(kLengthCommandRow));
  }
  Settle();
  ASSERT_EQ(Objects(kMeasurementKind).size(), 1u);
  GObj* length = Objects(kMeasurementKind)[0];
  const Rect16 box = length->bounds;
  ASSERT_GT(box.right - box.left, 10) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
  ASSERT_GT(box.bottom - box.top, 5);

  Click({300, 400});  // on nothing: the selection goes
  {
    FrontSketchScope front;
    EXPECT_EQ(Page()->selectionHead, nullptr);
  }
  Click(QPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  {
    FrontSketchScope front;
    EXPECT_EQ(Page()->selectionHead, length);
  }

  // A second measurement goes below the first, not over it.
  Click({300, 400});
  Click({200, 125});
  {
    FrontSketchScope front;
    ASSERT_NE(Page()->selectionHead, nullptr);
    ASSERT_EQ(Page()->selectionHead->kind, kStraightKind);
    ASSERT_TRUE(ExecuteCommandRow(kLengthCommandRow));
  }
  Settle();
  ASSERT_EQ(Objects(kMeasurementKind).size(), 2u);
  const Rect16 second = Objects(kMeasurementKind)[1]->bounds;
  EXPECT_EQ(second.left, box.left);
  EXPECT_GT(second.top, box.bottom - 1);
}

}  // namespace
}  // namespace vgp::testing
