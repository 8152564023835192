// The layout table of resizable windows: anchoring, centring, the shared height
// of two stacked controls and their minimum heights.

#include "dialogs/framework/control_layout.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "dialogs/framework/control_ids.h"
#include "support/qt_widget_application.h"

namespace vgp {
namespace {

class ControlLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureWidgetApplication();
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 150);
  }
  QWidget* Add(int id, QRect rect) {
    auto* control = new QWidget(window_.get());
    SetControlId(control, id);
    control->setGeometry(rect);
    return control;
  }
  std::unique_ptr<QWidget> window_;
};

struct AnchorCase {
  uint16_t flags;
  QRect expected;  // of a control at (50, 40, 20, 10) after growing by (30, 20) to 230 x 170
};

TEST_F(ControlLayoutTest, EachFlagMovesTheEdgesItNames) {
  const AnchorCase cases[] = {
      {0, {50, 40, 20, 10}},
      {kLayoutStretchRight, {50, 40, 50, 10}},
      {kLayoutMoveRight, {80, 40, 20, 10}},
      {kLayoutCenterX, {65, 40, 20, 10}},
      {kLayoutStretchBottom, {50, 40, 20, 30}},
      {kLayoutMoveDown, {50, 60, 20, 10}},
      {kLayoutCenterY, {50, 50, 20, 10}},
      {kLayoutMoveRight | kLayoutMoveDown, {80, 60, 20, 10}},
      // Only the first horizontal and the first vertical bit count.
      {kLayoutStretchRight | kLayoutMoveRight, {50, 40, 50, 10}},
      {kLayoutMoveDown | kLayoutCenterY, {50, 60, 20, 10}},
      {kLayoutStretchBottom | kLayoutMoveDown, {50, 40, 20, 30}},
  };
  for (const AnchorCase& c : cases) {
    QWidget* control = Add(7, QRect(50, 40, 20, 10));
    const ControlLayoutEntry table[] = {{7, c.flags, 0}, {0, 0, 0}};
    QSize base(200, 150);
    LayoutDialogControls(window_.get(), table, base, 230, 170);
    EXPECT_EQ(control->geometry(), c.expected) << "flags " << c.flags;
    EXPECT_EQ(base, QSize(230, 170));
    delete control;
  }
}

TEST_F(ControlLayoutTest, TheLowerGroupKeepsItsMinimumAndTheUpperGivesUpTheRest) {
  // An edit above a list, as in the script view: the edit stretches with the
  // upper group, the list stretches and moves with the lower one.
  QWidget* edit = Add(1253, QRect(5, 5, 100, 30));
  QWidget* list = Add(1293, QRect(5, 40, 100, 50));
  const ControlLayoutEntry table[] = {{1253, 0x81, 18}, {1293, 0x111, 36}, {0, 0, 0}};
  QSize base(200, 150);
  // Shrinking by 30: the list would drop to 20, below its 36; it keeps 36 and the
  // edit shrinks by the rest (the edit's own minimum is not read: no 0x10).
  LayoutDialogControls(window_.get(), table, base, 200, 120);
  EXPECT_EQ(list->height(), 36);
  EXPECT_EQ(edit->height(), 30 - 16);
  EXPECT_EQ(list->y(), 40 - 16);
  EXPECT_EQ(list->geometry().bottom(), 89 - 30);
}

TEST_F(ControlLayoutTest, WithoutAGroupRowBothShareTheWholeChange) {
  QWidget* edit = Add(1, QRect(5, 5, 100, 30));
  QWidget* list = Add(2, QRect(5, 40, 100, 50));
  const ControlLayoutEntry table[] = {
      {1, kLayoutUpperGroup, 0}, {2, kLayoutMoveDown | kLayoutLowerGroup, 0}, {0, 0, 0}};
  QSize base(200, 150);
  LayoutDialogControls(window_.get(), table, base, 200, 160);
  EXPECT_EQ(edit->geometry(), QRect(5, 5, 100, 40));
  // top += upper, bottom += upper + lower: moved by 10 and grown by 10.
  EXPECT_EQ(list->geometry(), QRect(5, 50, 100, 60));
}

TEST_F(ControlLayoutTest, RepeatedOddGrowthKeepsCentredControlsCentred) {
  QWidget* button = Add(3, QRect(90, 10, 20, 10));  // centred in 200
  const ControlLayoutEntry table[] = {{3, kLayoutCenterX, 0}, {0, 0, 0}};
  QSize base(200, 150);
  for (int width : {201, 202, 203, 204, 205, 206, 207, 208, 209}) {
    LayoutDialogControls(window_.get(), table, base, width, 150);
    const int leftGap = button->x();
    const int rightGap = width - (button->x() + button->width());
    EXPECT_LE(std::abs(leftGap - rightGap), 1) << "width " << width;
  }
  EXPECT_EQ(button->x(), 90 + 4);
}

TEST_F(ControlLayoutTest, MissingControlsAndAMissingTableChangeNothing) {
  QWidget* control = Add(4, QRect(10, 10, 20, 20));
  const ControlLayoutEntry table[] = {{99, kLayoutMoveRight, 0}, {4, kLayoutMoveRight, 0}, {0, 0, 0}};
  QSize base(200, 150);
  LayoutDialogControls(window_.get(), table, base, 210, 150);
  EXPECT_EQ(control->x(), 20);
  QSize untouched(200, 150);
  LayoutDialogControls(window_.get(), nullptr, untouched, 400, 400);
  EXPECT_EQ(control->x(), 20);
  EXPECT_EQ(untouched, QSize(200, 150));
}

}  // namespace
}  // namespace vgp
