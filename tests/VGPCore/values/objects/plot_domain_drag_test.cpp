// Dragging the free ends of a plot of y = x / 2: the hit test finds the end
// marks, the dragged end follows the pointer's way along the curve, an end
// dragged past the other exchanges them, and undo and redo swap the domain
// back and forth exactly.

#include <cmath>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/kinds/plots/plot_domain_drag.h"
#include "function_plot_fixture.h"

namespace vgp::testing {
namespace {

class PlotDomainDragTest : public FunctionPlotTest {
 protected:
  void SetUp() override {
    FunctionPlotTest::SetUp();
    plot_ = Make(kFunctionPlotRow, {Function({}, {token::kVariable, token::kDivide, 2}), System()});
    ASSERT_TRUE(plot_ && plot_->defined);
    // Solving keeps the domain in ascending order: -10 .. 10, so the start
    // sample is at (200, 250) and the end sample at (400, 150).
    ASSERT_EQ(Array().rangeStart, -10);
    ASSERT_EQ(Array().rangeEnd, 10);
    ASSERT_EQ(Array().startEndState, kEndStateContinues);
    ASSERT_EQ(Array().endEndState, kEndStateContinues);
  }
  void TearDown() override {
    PlotDomainDrag_Free();
    FunctionPlotTest::TearDown();
  }
  const PointArrayObject& Array() const { return *PointArrayOf(plot_); }
  static SketchPoint At(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }
  void ExpectSampledOver(double start, double end) {
    const auto samples = Samples(plot_);
    EXPECT_EQ(samples.front().t, start);
    EXPECT_EQ(samples.back().t, end);
    EXPECT_NEAR(samples.back().x, 300 + 10 * end, 1e-9);
  }

  GObj* plot_ = nullptr;
};

TEST_F(PlotDomainDragTest, TheEndMarksAreHitWithinFourPixels) {
  struct Case {
    SketchPoint point;
    int32_t end;
  };
  const Case cases[] = {
      {At(200, 250), kPlotDomainStart}, {At(204, 246), kPlotDomainStart}, {At(196, 254), kPlotDomainStart},
      {At(400, 150), kPlotDomainEnd},   {At(404, 154), kPlotDomainEnd},   {At(205, 250), kPlotDomainNoEnd},
      {At(400, 145), kPlotDomainNoEnd}, {At(300, 200), kPlotDomainNoEnd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlotDomain_HitTestEnd(plot_, c.point), c.end) << c.point.x << "," << c.point.y;
  }
  // An end that does not continue is not offered.
  PointArrayOf(plot_)->endEndState = kEndStateNone;
  EXPECT_EQ(PlotDomain_HitTestEnd(plot_, At(400, 150)), kPlotDomainNoEnd);
  EXPECT_FALSE(PlotDomain_BeginDrag(plot_, At(400, 150)));
  EXPECT_FALSE(PlotDomain_IsDragging());
}

TEST_F(PlotDomainDragTest, TheEndFollowsThePointerAlongTheCurveAndUndoPutsItBack) {
  ASSERT_TRUE(PlotDomain_BeginDrag(plot_, At(400, 150)));
  ASSERT_TRUE(PlotDomain_IsDragging());
  // Nothing happens while the pointer stays at the press.
  PlotDomain_Drag(At(400, 150));
  EXPECT_EQ(Array().rangeEnd, 10);
  // Along the curve outward: 22 and 11 pixels are 2.2 units of x.
  PlotDomain_Drag(At(422, 139));
  EXPECT_NEAR(Array().rangeEnd, 12.2, 1e-9);
  EXPECT_EQ(Array().rangeStart, -10);
  ExpectSampledOver(-10, Array().rangeEnd);
  // Each move measures from the press, not from the last move; inward
  // shrinks the domain.
  PlotDomain_Drag(At(380, 160));
  EXPECT_NEAR(Array().rangeEnd, 8, 1e-9);
  PlotDomainDrag_Free();
  EXPECT_FALSE(PlotDomain_IsDragging());
  const double dragged = Array().rangeEnd;

  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(Array().rangeStart, -10);
  EXPECT_EQ(Array().rangeEnd, 10);
  ExpectSampledOver(-10, 10);
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(Array().rangeEnd, dragged);
  ExpectSampledOver(-10, dragged);
}

TEST_F(PlotDomainDragTest, AnEndDraggedPastTheOtherExchangesThem) {
  ASSERT_TRUE(PlotDomain_BeginDrag(plot_, At(400, 150)));
  // 250 and 125 pixels back: 25 units, so the end goes to -15.
  PlotDomain_Drag(At(150, 275));
  EXPECT_NEAR(Array().rangeStart, -15, 1e-9);
  EXPECT_EQ(Array().rangeEnd, -10);
  ExpectSampledOver(Array().rangeStart, -10);
  PlotDomainDrag_Free();

  // The start end drags the same way: toward the growing parameter it moves
  // in.
  ASSERT_EQ(UndoOrRedo(true), 0);
  ASSERT_TRUE(PlotDomain_BeginDrag(plot_, At(200, 250)));
  PlotDomain_Drag(At(220, 240));
  EXPECT_NEAR(Array().rangeStart, -8, 1e-9);
  EXPECT_EQ(Array().rangeEnd, 10);
}

}  // namespace
}  // namespace vgp::testing
