// Scrolling a view with its bars as a user does: each thumb sits where the
// view's origin lies in the scroll range and follows the pointer's way, and
// the range reaches every object with the margin around the content.

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "VGPCore/construction/drawing/line_margin.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/dirty_areas.h"
#include "VGPCore/construction/sketch/object_kind_services.h"
#include "VGPCore/construction/sketch/spatial_index.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "app/shell_fixture.h"

namespace vgp::testing {
namespace {

// The content's margin in view pixels on each side.
constexpr int kContentMargin = 5;

class ViewScrollingTest : public ShellTest {
 protected:
  QScrollBar* Bar(Qt::Orientation orientation) const {
    for (QScrollBar* bar : child_->findChildren<QScrollBar*>()) {
      if (bar->orientation() == orientation) return bar;
    }
    return nullptr;
  }
  // The track between the arrows, as the style lays it out.
  static QRect Groove(QScrollBar* bar) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.pageStep = bar->pageStep();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
  }
  // Where the thumb is drawn along the bar's middle: the run of pixels
  // darker than halfway between the lightest and the darkest of the track,
  // as an eye tells the thumb from the track. Empty when there is none.
  static std::pair<int, int> DrawnThumb(QScrollBar* bar) {
    const QImage image = bar->grab().toImage();
    const QRect groove = Groove(bar);
    const bool across = bar->orientation() == Qt::Horizontal;
    const int first = across ? groove.left() : groove.top();
    const int last = across ? groove.right() : groove.bottom();
    const int middle = across ? image.height() / 2 : image.width() / 2;
    auto grey = [&](int at) { return qGray(across ? image.pixel(at, middle) : image.pixel(middle, at)); };
    int lightest = 0;
    int darkest = 255;
    for (int at = first; at <= last; ++at) {
      lightest = std::max(lightest, grey(at));
      darkest = std::min(darkest, grey(at));
    }
    if (lightest - darkest < 16) return {0, -1};
    const int threshold = (lightest + darkest) / 2;
    int begin = -1;
    int finish = -1;
    for (int at = first; at <= last; ++at) {
      if (grey(at) >= threshold) continue;
      if (begin < 0) begin = at;
      finish = at;
    }
    return {begin - first, last - finish};
  }
  // A point near the view's corner and one beyond its opposite corner, by
  // the given distance.
  GObj* ContentBeyondTheView(double beyondX = 400, double beyondY = 300) {
    Use(kPointTool);
    Click({100, 100});
    Click({200, 150});
    Use(kMoveArrowTool);
    const std::vector<GObj*> points = Objects(kPointKind);
    EXPECT_EQ(points.size(), 2u);
    if (points.size() != 2) return nullptr;
    {
      SketchScope current(Page());
      ObjectKindServicesInUse().SetPointPosition(points[1],
                                                 PointD{view_->width() + beyondX, view_->height() + beyondY});
      RecomputeDependents(points[1]);
      // Moved by hand rather than by an undoable step: the content is
      // measured again as a drawn change would have it.
      RefreshContentRect();
    }
    Document()->UpdateScrollExtent();
    Settle();
    return points[1];
  }
  // What the spatial index answers for each tile of 64 pixels over the
  // content: the objects with their categories, in the order their places in
  // the lists give (the places themselves are numbers with room between
  // them, which an index kept through edits and one made afresh lay apart).
  using Answer = std::vector<std::pair<GObj*, int32_t>>;
  std::vector<Answer> IndexAnswers() {
    SketchScope current(Page());
    const Rect16 content = ComputeObjectsExtent(false, true, false);
    std::vector<Answer> answers;
    for (int x = content.left - 64; x <= content.right; x += 64) {
      for (int y = content.top - 64; y <= content.bottom; y += 64) {
        const Rect16 tile{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 63),
                          static_cast<int16_t>(y + 63)};
        std::vector<SpatialCandidate> found;
        EXPECT_TRUE(SpatialIndex_Collect(Page(), tile, found));
        Answer& answer = answers.emplace_back();
        for (size_t i = 0; i < found.size(); ++i) {
          const SpatialCandidate& c = found[i];
          if (i > 0 && found[i - 1].category == c.category) {
            EXPECT_LT(found[i - 1].place, c.place);
          }
          answer.emplace_back(c.object, c.category);
        }
      }
    }
    return answers;
  }
  // The client position of an object of the kind that lies in the view, away
  // from its edges; none when no such object does.
  std::optional<QPoint> InView(int32_t kind) const {
    for (GObj* o : Objects(kind)) {
      const QPoint at(o->bounds.left - OriginX(), o->bounds.top - OriginY());
      if (QRect(40, 40, view_->width() - 80, view_->height() - 80).contains(at)) return at;
    }
    return std::nullopt;
  }
  int OriginX() const { return view_->Mapping().originX; }
  int OriginY() const { return view_->Mapping().originY; }
};

TEST_F(ViewScrollingTest, EachThumbSitsWhereTheOriginLiesAndFollowsThePointersWay) {
  ASSERT_NE(ContentBeyondTheView(), nullptr);
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
    QScrollBar* bar = Bar(orientation);
    ASSERT_NE(bar, nullptr);
    const bool across = orientation == Qt::Horizontal;
    auto origin = [&] { return across ? OriginX() : OriginY(); };
    // Scrolled fully to the start, the thumb is drawn at the start of its track.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    Settle();
    EXPECT_EQ(origin(), bar->minimum());
    EXPECT_LE(origin(), 0);
    EXPECT_LT(bar->minimum(), bar->maximum());
    const int start = origin();
    const auto [before, after] = DrawnThumb(bar);
    EXPECT_LE(before, 2);
    EXPECT_GT(after, 20);
    // Dragging the thumb towards the end scrolls towards the end.
    const QRect groove = Groove(bar);
    const QPoint grip = across ? QPoint(groove.left() + before + 6, bar->height() / 2)
                               : QPoint(bar->width() / 2, groove.top() + before + 6);
    const QPoint onward = grip + (across ? QPoint(40, 0) : QPoint(0, 40));
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(onward), QPointF(bar->mapToGlobal(onward)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, onward);
    Settle();
    const int dragged = origin();
    // (The range then starts at the origin or the content, whichever is lower.)
    EXPECT_GT(dragged, start);
    EXPECT_LT(dragged, bar->maximum());
    EXPECT_EQ(dragged, bar->value());
    // The arrow step goes the same way, 8 pixels.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Settle();
    EXPECT_EQ(origin(), dragged + 8);
    // At the far end the thumb is drawn at the end of its track.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    Settle();
    EXPECT_EQ(origin(), bar->maximum());
    const auto [beforeEnd, afterEnd] = DrawnThumb(bar);
    EXPECT_GT(beforeEnd, 20);
    EXPECT_LE(afterEnd, 2);
  }
}

TEST_F(ViewScrollingTest, TheRangeReachesEveryObjectWithTheContentMargin) {
  GObj* far = ContentBeyondTheView();
  ASSERT_NE(far, nullptr);
  Rect16 content;
  {
    SketchScope current(Page());
    content = ComputeObjectsExtent(false, true, true);
  }
  ASSERT_GT(content.right, view_->width());
  ASSERT_GT(content.bottom, view_->height());
  QScrollBar* horizontal = Bar(Qt::Horizontal);
  QScrollBar* vertical = Bar(Qt::Vertical);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  horizontal->triggerAction(QAbstractSlider::SliderToMaximum);
  vertical->triggerAction(QAbstractSlider::SliderToMaximum);
  Settle();
  // The far point's whole mark lies inside the view with the margin beyond:
  // a point's bounds are its centre, and its mark reaches the line margin.
  const int reach = kScreenLineMargin + kContentMargin;
  EXPECT_EQ(OriginX() + view_->width(), content.right + reach);
  EXPECT_EQ(OriginY() + view_->height(), content.bottom + reach);
  const Rect16 shown = Page()->visibleRect;
  EXPECT_GE(shown.right, far->bounds.right + reach);
  EXPECT_GE(shown.bottom, far->bounds.bottom + reach);
  // The mark is drawn whole: the view's last columns show it.
  const QImage picture = view_->grab().toImage();
  int dark = 0;
  const int cx = far->bounds.left - OriginX();
  const int cy = far->bounds.top - OriginY();
  for (int y = cy - 3; y <= cy + 3; ++y) {
    for (int x = cx + 1; x <= cx + 3; ++x) dark += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
  }
  EXPECT_GT(dark, 0);
  // Back at the start, the first object shows with its margin too.
  horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
  vertical->triggerAction(QAbstractSlider::SliderToMinimum);
  Settle();
  EXPECT_LE(OriginX(), content.left - reach);
  EXPECT_LE(OriginY(), content.top - reach);
}

// The arrows move the view a line whatever the range, as the range follows
// the view: at the end of a small overhang below content that starts well
// down the sketch, the up arrow leads back to where the view was, line by
// line, and the down arrow goes on past the last object.
TEST_F(ViewScrollingTest, TheArrowsLeadBackFromTheEndOfASmallOverhang) {
  Use(kPointTool);
  Click({200, 200});
  Click({260, view_->height() - 6});
  Use(kMoveArrowTool);
  Settle();
  QScrollBar* vertical = Bar(Qt::Vertical);
  ASSERT_NE(vertical, nullptr);
  ASSERT_EQ(OriginY(), 0);
  ASSERT_GT(vertical->maximum(), 0) << "no overhang to scroll";
  vertical->triggerAction(QAbstractSlider::SliderToMaximum);
  Settle();
  const int end = OriginY();
  ASSERT_GT(end, 0);
  QStyleOptionSlider option;
  option.initFrom(vertical);
  option.orientation = Qt::Vertical;
  option.minimum = vertical->minimum();
  option.maximum = vertical->maximum();
  option.pageStep = vertical->pageStep();
  const QRect up =
      vertical->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, vertical);
  const QRect down =
      vertical->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, vertical);
  ASSERT_FALSE(up.isEmpty());
  for (int click = 1; end - 8 * click > -16; ++click) {
    QTest::mouseClick(vertical, Qt::LeftButton, Qt::NoModifier, up.center());
    Settle();
    EXPECT_EQ(OriginY(), end - 8 * click) << "click " << click;
  }
  EXPECT_LT(OriginY(), 0) << "the view went back to where it was and above";
  const int top = OriginY();
  QTest::mouseClick(vertical, Qt::LeftButton, Qt::NoModifier, down.center());
  Settle();
  EXPECT_EQ(OriginY(), top + 8);
}

// A scroll moves the view, not the objects: the spatial index, kept in the
// sketch's own coordinates, is not made again after scrolls far beyond the
// view and back, by steps or by pages, with drags between them, and answers
// as an index made afresh then would.
TEST_F(ViewScrollingTest, ScrollsAndDragsBetweenThemKeepTheSpatialIndexAsAFreshOneWouldBe) {
  ASSERT_NE(ContentBeyondTheView(3.0 * view_->width(), 2.0 * view_->height()), nullptr);
  Use(kSegmentTool);
  Drag({160, 120}, {320, 220});
  Drag({480, 90}, {420, 330});
  Use(kMoveArrowTool);
  // Every label shown, so that each scroll's paint draws them too.
  {
    SketchScope current(Page());
    for (GObj* o : Objects()) ShowObjectLabel(o, true, nullptr, true);
  }
  const std::vector<GObj*> objects = Objects();
  EXPECT_GE(std::count_if(objects.begin(), objects.end(), [](const GObj* o) { return o->label.shown != 0; }), 4);
  Settle();
  // The pointer over the view: its hit test makes the index, once.
  Move({600, 500});
  Settle();
  const uint64_t made = SpatialIndexMakings();
  QScrollBar* horizontal = Bar(Qt::Horizontal);
  QScrollBar* vertical = Bar(Qt::Vertical);
  ASSERT_NE(horizontal, nullptr);
  ASSERT_NE(vertical, nullptr);
  const QAbstractSlider::SliderAction scrolls[] = {
      QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderPageStepSub,   QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderPageStepAdd,
      QAbstractSlider::SliderToMaximum, QAbstractSlider::SliderToMinimum,
  };
  int drags = 0;
  for (const QAbstractSlider::SliderAction scroll : scrolls) {
    SCOPED_TRACE(static_cast<int>(scroll));
    const QPoint origin(OriginX(), OriginY());
    horizontal->triggerAction(scroll);
    vertical->triggerAction(scroll);
    Settle();
    EXPECT_NE(QPoint(OriginX(), OriginY()), origin);
    Move({300, 250});
    if (const std::optional<QPoint> at = InView(kPointKind)) {
      Drag(*at, *at + QPoint(23, -17));
      ++drags;
    }
    EXPECT_EQ(SpatialIndexMakings(), made);
  }
  EXPECT_GE(drags, 4);
  const std::vector<Answer> kept = IndexAnswers();
  EXPECT_EQ(SpatialIndexMakings(), made);
  DropSpatialIndex(Page());
  const std::vector<Answer> fresh = IndexAnswers();
  EXPECT_EQ(SpatialIndexMakings(), made + 1);
  ASSERT_EQ(kept.size(), fresh.size());
  size_t found = 0;
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i], fresh[i]) << "tile " << i;
    found += fresh[i].size();
  }
  EXPECT_GT(found, Objects().size());
}

}  // namespace
}  // namespace vgp::testing
