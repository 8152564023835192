// The domain a new function plot takes from its coordinate system and the
// view, stored in the plot's record.

#include <numbers>

#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/coordinate_fixture.h"
#include "VGPCore/kinds/loci/point_array.h"

namespace vgp::testing {
namespace {

class PlotDomainTest : public CoordinateTest {
 protected:
  // A plot of a stand-in function over the frame; its solver belongs to the
  // plot sampling, so only the record is looked at.
  GObj* Plot(const Frame& frame) { return Build(kFunctionPlotRow, {Value(0), frame.system}); }
};

TEST_F(PlotDomainTest, ANewPlotSpansTheVisibleWidthOfItsSystem) {
  int view = 0;
  sketch_->view = &view;
  sketch_->visibleRect = {0, 0, 800, 600};
  // The origin at (400, 300), 50 pixels a unit: the view spans -8 .. 8.
  const Frame frame = MakeFrame(400, 300, 50);
  GObj* plot = Plot(frame);
  ASSERT_NE(plot, nullptr);
  const PointArrayObject& array = *PointArrayOf(plot);
  EXPECT_DOUBLE_EQ(array.rangeStart, -8);
  EXPECT_DOUBLE_EQ(array.rangeEnd, 8);
  EXPECT_EQ(array.plotForm, kPlotFormYOfX);
  EXPECT_EQ(array.endType, kPathEndLine);
  EXPECT_EQ(array.sampledKind, kPointKind);
  // A polar form takes one turn.
  DefaultPlotDomain(plot, kPlotFormPolarRadius);
  EXPECT_DOUBLE_EQ(array.rangeStart, 0);
  EXPECT_DOUBLE_EQ(array.rangeEnd, 2 * std::numbers::pi);
  EXPECT_EQ(array.plotForm, kPlotFormPolarRadius);
  sketch_->view = nullptr;
}

TEST_F(PlotDomainTest, WithoutAViewThePlotTakesTheFixedDomain) {
  GObj* plot = Plot(MakeFrame(400, 300, 50));
  ASSERT_NE(plot, nullptr);
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeStart, 10);
  EXPECT_DOUBLE_EQ(PointArrayOf(plot)->rangeEnd, -10);
}

}  // namespace
}  // namespace vgp::testing
