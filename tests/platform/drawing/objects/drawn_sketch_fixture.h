#pragma once
// A front sketch of real points and lines whose paint goes through the kinds'
// draw slots onto a recording port, so that a test reads the shapes a whole
// drawing pass produced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VGPCore/construction/drawing/draw_sketch.h"
#include "VGPCore/construction/real_kinds_fixture.h"
#include "VGPCore/construction/sketch/style_metrics_scale.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "support/recording_port.h"
#include "support/recording_render_context.h"
#include "test_color_scheme.h"

namespace vgp::testing {

class DrawnSketchTest : public RealKindsTest {
 protected:
  using Calls = std::vector<std::string>;

  void SetUp() override {
    RealKindsTest::SetUp();
    RegisterObjectDrawing();
    ScaleStyleMetrics(1.0);
    port_.SetColorScheme(testing::TestColorScheme());
    port_.clipRect = {0, 0, 200, 200};
  }
  void TearDown() override {
    ScaleStyleMetrics(1.0);
    SetStyleMetricsScaler(nullptr);
    SetStyleSizeSource({});
    RealKindsTest::TearDown();
  }

  // A red style-1 point and a blue weight-1 segment from it to a hidden
  // point at (x + 100, y).
  GObj* PointWithSegment(double x, double y, GObj** segment = nullptr) {
    GObj* a = FreePoint(x, y);
    GObj* b = FreePoint(x + 100, y);
    GObj* line = Segment(a, b);
    for (GObj* p : {a, b}) {
      p->style[2] = 1;
      p->color = 0x0000FF;
      p->opacity = 1.0f;
    }
    b->visibility = 1;
    line->style[0] = 1;
    line->style[1] = kPenSolid;
    line->color = 0xFF0000;
    line->opacity = 1.0f;
    if (segment) *segment = line;
    return a;
  }

  // The shapes one paint of the region draws, in order.
  Calls Draw(const Rect16& region = {0, 0, 200, 200}) {
    port_.calls.clear();
    DrawSketch(context_, region, kDrawPassScreen, nullptr);
    Calls shapes;
    for (const std::string& call : port_.calls) {
      if (call.rfind("shape-", 0) == 0) shapes.push_back(call);
    }
    return shapes;
  }

  RecordingPort port_;
  RecordingRenderContext context_{&port_};
};

}  // namespace vgp::testing
