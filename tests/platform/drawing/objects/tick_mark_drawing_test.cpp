// The draw slots of tick marks as shape calls on a recording port: strokes
// across the path, open, hollow and filled arrowheads pointing either way,
// and the selection outline of the mark's four corners.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "platform/drawing/objects/object_draw_slots.h"
#include "platform/drawing/objects/object_style_metrics.h"
#include "support/recording_port.h"

namespace vgp {
namespace {

using testing::RecordingPort;
using Calls = std::vector<std::string>;
constexpr int32_t kTickMarkGenus = 75;

class TickMarkDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScaleObjectStyleMetrics(1.0);
    SketchColorScheme scheme;
    scheme.background = 0xFFFFFF;
    scheme.contrast = 0x000000;
    scheme.accent = 0x0505FA;
    scheme.second = 0x808080;
    port.SetColorScheme(scheme);
    port.clipRect = {0, 0, 100, 100};
  }

  // A mark at (50, 50) on a path running right, with half stroke length 7.5.
  GObj* Mark(int32_t count, int32_t style, int32_t direction) {
    mark.header.kind = kTickMarkKind;
    mark.header.genus = kTickMarkGenus;
    mark.header.style[0] = 1;
    mark.header.style[1] = kPenSolid;
    mark.header.color = 0xFF0000;
    mark.header.opacity = 1.0f;
    mark.parameters = {0.5, count, style, direction, 0};
    mark.shape = TickMark_ComputeShape({50, 50}, {1, 0}, 1, mark.parameters);
    return &mark.header;
  }

  RecordingPort port;
  TickMarkObject mark{};
};

struct DrawCase {
  const char* what;
  int32_t count, style, direction;
  Calls calls;
};

TEST_F(TickMarkDrawingTest, StrokesAndArrowheadsByStyleAndDirection) {
  const std::vector<DrawCase> cases{
      {"two strokes half a length apart",
       2,
       kTickMarkStrokes,
       1,
       {"shape-polyline 48.125,42.5 48.125,57.5 pen FF0000FF w1 solid",
        "shape-polyline 51.875,42.5 51.875,57.5 pen FF0000FF w1 solid"}},
      {"an open arrow pointing on",
       1,
       kTickMarkArrow,
       1,
       {"shape-polyline 44.375,54.5 51.875,50 44.375,45.5 pen FF0000FF w1 solid"}},
      {"a filled arrow pointing back",
       1,
       kTickMarkFilledArrow,
       0,
       {"shape-fill-polygon 55.625,45.5 48.125,50 55.625,54.5 brush FF0000FF",
        "shape-polygon 55.625,45.5 48.125,50 55.625,54.5 pen FF0000FF w1 solid"}},
      {"two hollow arrows a length apart",
       2,
       kTickMarkHollowArrow,
       1,
       {"shape-polygon 40.625,54.5 48.125,50 40.625,45.5 pen FF0000FF w1 solid",
        "shape-polygon 48.125,54.5 55.625,50 48.125,45.5 pen FF0000FF w1 solid"}},
  };
  for (const DrawCase& c : cases) {
    GObj* object = Mark(c.count, c.style, c.direction);
    port.calls.clear();
    TickMarkObject_Draw(object, &port);
    EXPECT_EQ(port.calls, c.calls) << c.what;
  }
}

TEST_F(TickMarkDrawingTest, SelectionOutlinesTheFourCorners) {
  GObj* object = Mark(1, kTickMarkStrokes, 1);
  port.calls.clear();
  TickMarkObject_DrawSelected(object, &port);
  ASSERT_EQ(port.calls.size(), 1u);
  EXPECT_EQ(port.calls[0].rfind("shape-polygon 41,61 59,61 59,40 41,40 pen", 0), 0u) << port.calls[0];
}

}  // namespace
}  // namespace vgp
