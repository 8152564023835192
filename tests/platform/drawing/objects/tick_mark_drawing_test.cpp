// The draw slots of tick marks as shape calls on a recording port: strokes
// across the path, open, hollow and filled arrowheads pointing either way,
// all within the mark's four corners, and the selection over those corners.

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

// With the stroke vector D = (7.5, 0) and D' = (0, 7.5) across it: strokes
// half a length apart, 1.5 lengths long, the group a quarter length behind
// the mark's place; arrowheads are right angles whose arms reach one length
// back and one across, open ones half a length apart, hollow and filled ones
// a whole length, the group centred half a length ahead; a hollow head is
// filled with the background, a filled one with the mark's colour.
TEST_F(TickMarkDrawingTest, StrokesAndArrowheadsByStyleAndDirection) {
  const std::vector<DrawCase> cases{
      {"one stroke a quarter length behind the place",
       1,
       kTickMarkStrokes,
       1,
       {"shape-polyline 48.125,44.375 48.125,55.625 pen FF0000FF w1 solid"}},
      {"two strokes half a length apart",
       2,
       kTickMarkStrokes,
       1,
       {"shape-polyline 46.25,44.375 46.25,55.625 pen FF0000FF w1 solid",
        "shape-polyline 50,44.375 50,55.625 pen FF0000FF w1 solid"}},
      {"an open arrow pointing on",
       1,
       kTickMarkArrow,
       1,
       {"shape-polyline 44.375,57.5 51.875,50 44.375,42.5 pen FF0000FF w1 solid"}},
      {"two open arrows half a length apart",
       2,
       kTickMarkArrow,
       1,
       {"shape-polyline 42.5,57.5 50,50 42.5,42.5 pen FF0000FF w1 solid",
        "shape-polyline 46.25,57.5 53.75,50 46.25,42.5 pen FF0000FF w1 solid"}},
      {"a filled arrow pointing back",
       1,
       kTickMarkFilledArrow,
       0,
       {"shape-fill-polygon 57.5,42.5 50,50 57.5,57.5 brush FF0000FF",
        "shape-polygon 57.5,42.5 50,50 57.5,57.5 pen FF0000FF w1 solid"}},
      {"two hollow arrows a length apart",
       2,
       kTickMarkHollowArrow,
       1,
       {"shape-fill-polygon 38.75,57.5 46.25,50 38.75,42.5 brush FFFFFFFF",
        "shape-polygon 38.75,57.5 46.25,50 38.75,42.5 pen FF0000FF w1 solid",
        "shape-fill-polygon 46.25,57.5 53.75,50 46.25,42.5 brush FFFFFFFF",
        "shape-polygon 46.25,57.5 53.75,50 46.25,42.5 pen FF0000FF w1 solid"}},
  };
  for (const DrawCase& c : cases) {
    GObj* object = Mark(c.count, c.style, c.direction);
    port.calls.clear();
    TickMarkObject_Draw(object, &port);
    EXPECT_EQ(port.calls, c.calls) << c.what;
  }
}

// Whatever its style, count and direction, everything a mark draws lies in
// the four corners that its hit test and bounds use.
TEST_F(TickMarkDrawingTest, EveryStrokeLiesWithinTheMarksShape) {
  for (int32_t style = 0; style < 4; ++style) {
    for (int32_t count = 1; count <= 4; ++count) {
      for (int32_t direction = 0; direction < 2; ++direction) {
        Mark(count, style, direction);
        const Rect16& box = mark.shape.bounds;
        for (const auto& stroke : TickMark_DrawnStrokes(mark)) {
          for (const PointD& p : stroke) {
            EXPECT_TRUE(p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom)
                << "style " << style << ", " << count << " strokes, direction " << direction << ": " << p.x << ","
                << p.y;
          }
        }
      }
    }
  }
}

// The selection washes the four corners in the highlight colour at a quarter
// opacity, outlines them half a pixel wide, and draws the mark again on top.
TEST_F(TickMarkDrawingTest, SelectionWashesAndOutlinesTheFourCornersUnderTheMark) {
  GObj* object = Mark(1, kTickMarkStrokes, 1);
  port.calls.clear();
  TickMarkObject_DrawSelected(object, &port);
  ASSERT_EQ(port.calls.size(), 3u);
  EXPECT_EQ(port.calls[0].rfind("shape-fill-polygon 41,61 59,61 59,40 41,40 brush 3F", 0), 0u) << port.calls[0];
  EXPECT_EQ(port.calls[1].rfind("shape-polygon 41,61 59,61 59,40 41,40 pen FF", 0), 0u) << port.calls[1];
  EXPECT_NE(port.calls[1].find(" w0.5 solid"), std::string::npos) << port.calls[1];
  // The wash and its outline are one colour.
  EXPECT_EQ(port.calls[0].substr(port.calls[0].size() - 6), port.calls[1].substr(port.calls[1].find(" pen FF") + 7, 6));
  EXPECT_EQ(port.calls[2], "shape-polyline 48.125,44.375 48.125,55.625 pen FF0000FF w1 solid");
}

}  // namespace
}  // namespace vgp
