#pragma once
// The Information tool over a sketch of real objects whose captions are
// built and measured on a recording port, with the balloons' program-wide
// state put back after each test.

#include <gtest/gtest.h>

#include "../pointer_fixture.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/interaction/balloons/info_balloons.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "support/recording_port.h"

namespace vgp::testing {

class BalloonTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    ResetInfoBalloonGlobals();
    Port() = &measuring_;
    SetMeasuringPortSource({[] { return static_cast<GraphicsPort*>(Port()); }, nullptr});
    RegisterObjectCaptions();
  }
  void TearDown() override {
    FreeSketchBalloons(sketch_);
    UnregisterObjectCaptions();
    SetMeasuringPortSource({});
    ResetInfoBalloonGlobals();
    PointerTest::TearDown();
  }
  static RecordingPort*& Port() {
    static RecordingPort* port = nullptr;
    return port;
  }
  // A segment AB and its midpoint M.
  void BuildMidpoint() {
    a = Point(100, 300);
    b = Point(300, 300);
    SetUserLabel(a, u"A", false);
    SetUserLabel(b, u"B", false);
    segment = Segment(a, b);
    SetUserLabel(segment, u"s", false);
    m = Build(kMidpointRow, {segment});
    SetUserLabel(m, u"M", false);
  }
  InfoBalloon* Balloons() const { return SketchBalloons(sketch_); }
  int BalloonCount() const {
    int n = 0;
    for (InfoBalloon* x = Balloons(); x; x = x->next) ++n;
    return n;
  }
  static HotLink* LinkTo(InfoBalloon* balloon, const GObj* object, int32_t kind = kHotLinkObjectName) {
    for (HotLink* l = balloon->links; l; l = l->next) {
      if (l->object == object && l->kind == kind) return l;
    }
    return nullptr;
  }
  // A point inside the link's text, in sketch coordinates.
  static SketchPoint PointOn(InfoBalloon* balloon, HotLink* link) {
    Rect16 r;
    EXPECT_TRUE(GetMfsNodeRect(&r, link->reference));
    return SketchPoint{static_cast<int16_t>(balloon->textBox.left + (r.left + r.right) / 2),
                       static_cast<int16_t>(balloon->textBox.top + balloon->caption->ascent + (r.top + r.bottom) / 2)};
  }
  // Runs ticks, the clock moving on between them, until nothing animates.
  void TickUntilStill(int limit = 100) {
    for (int i = 0; i < limit; ++i) {
      platform_.AdvanceMilliseconds(50);
      if (!TickInfoBalloons(sketch_)) return;
    }
  }

  RecordingPort measuring_;
  GObj* a = nullptr;
  GObj* b = nullptr;
  GObj* segment = nullptr;
  GObj* m = nullptr;
};

}  // namespace vgp::testing
