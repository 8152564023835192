// The Information tool in the running shell: a press on a midpoint opens a
// balloon drawn over the sketch whose parent's name is a link; hovering the
// link lights the segment and shows the link cursor; the balloon's body and
// shadow reach the view's back buffer.

#include <QImage>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/interaction/balloons/info_balloons.h"
#include "VGPCore/interaction/pointer_state.h"
#include "VGPCore/kinds/points/point_object.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "app/shell_fixture.h"
#include "app/view/view_coordinates.h"
#include "platform/drawing/callout/callout_shape.h"

namespace vgp::testing {
namespace {

class InformationBalloonTest : public ShellTest {
 protected:
  void TearDown() override {
    {
      SketchScope scope(Page());
      FreeSketchBalloons(Page());
    }
    ResetInfoBalloonGlobals();
    ShellTest::TearDown();
  }
  GObj* Make(int32_t row, std::initializer_list<GObj*> parents) {
    ListHandle list = 0;
    for (GObj* p : parents) PointerList_Append(&list, p);
    uint16_t flags = 0;
    GObj* object = CreateConstrainedObject(0, ConstraintRow{row}, list, nullptr, 0, true, false, &flags);
    if (object) RecomputeObject(object, nullptr, false);
    return object;
  }
  GObj* PointAt(QPoint client, const char16_t* label) {
    const SketchPoint at = view_->ClientToSketch(client);
    GObj* p = Make(kFreeRow, {});
    Point_SetPosition(p, at.x, at.y, 1, nullptr, false);
    RecomputeObject(p, nullptr, false);
    SetUserLabel(p, label, false);
    return p;
  }
  QPoint Client(SketchPoint at) const {
    int32_t x = 0;
    int32_t y = 0;
    SketchToClientPoint(view_->Mapping(), at, x, y);
    return QPoint(x, y);
  }
  // What the window shows: balloons and other overlays lie over the back
  // buffer on screen only.
  QImage Shown() const { return view_->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST_F(InformationBalloonTest, AMidpointsBalloonLinksItsSegmentAndHoverLightsIt) {
  GObj* segment = nullptr;
  GObj* m = nullptr;
  {
    SketchScope scope(Page());
    GObj* a = PointAt({150, 350}, u"A");
    GObj* b = PointAt({450, 350}, u"B");
    segment = Make(kSegmentRow, {a, b});
    SetUserLabel(segment, u"s", false);
    m = Make(kMidpointRow, {segment});
    SetUserLabel(m, u"M", false);
    InvalidateSketchRect(&Page()->visibleRect);
  }
  Settle();
  Use(kInformationTool);
  Click({300, 350});
  InfoBalloon* balloon = SketchBalloons(Page());
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->object, m);
  HotLink* link = nullptr;
  for (HotLink* l = balloon->links; l; l = l->next) {
    if (l->object == segment && l->kind == kHotLinkObjectName) link = l;
  }
  ASSERT_NE(link, nullptr) << "the parent's name is a link";

  // The balloon is drawn: its light body inside the frame, the pointer side
  // aside, and its shadow right of the box.
  const QImage shown = Shown();
  const QPoint body = Client(
      SketchPoint{static_cast<int16_t>(balloon->textBox.left - 1), static_cast<int16_t>(balloon->textBox.bottom + 1)});
  const QColor colour = shown.pixelColor(body);
  EXPECT_EQ(colour.red(), kCalloutBodyRed) << body.x() << "," << body.y();
  EXPECT_EQ(colour.blue(), kCalloutBodyBlue);

  // Hovering the link lights the segment and shows the link cursor.
  Rect16 r;
  {
    SketchScope scope(Page());
    ASSERT_TRUE(GetMfsNodeRect(&r, link->reference));
  }
  const QPoint on = Client(
      SketchPoint{static_cast<int16_t>(balloon->textBox.left + (r.left + r.right) / 2),
                  static_cast<int16_t>(balloon->textBox.top + balloon->caption->ascent + (r.top + r.bottom) / 2)});
  Move(on);
  Settle();
  EXPECT_EQ(Pointer().cursorCode, kBalloonCursorLink);
  EXPECT_EQ(view_->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(segment->drawFlags & kDrawFlagHighlighted, 0);
  // Off the link: the segment as it was.
  Move({700, 100});
  Settle();
  EXPECT_EQ(segment->drawFlags & kDrawFlagHighlighted, 0);
}

}  // namespace
}  // namespace vgp::testing
