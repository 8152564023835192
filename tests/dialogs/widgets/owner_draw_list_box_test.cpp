// The owner-drawn list bases: rows counted in with the first selected, the
// default row size, the highlight and focus painted before the content, and
// styled-text rows measured once each.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "dialogs/widgets/mfs_list_box.h"
#include "dialogs/widgets/owner_draw_list_box.h"
#include "support/qt_widget_application.h"
#include "support/recording_platform.h"

namespace vgp {
namespace {

// Notes the rows that get as far as their content and paints nothing, so the pixels a test reads
// are the base's own highlight and background.
class CountingRows final : public COwnerDrawListBox {
 public:
  void DrawItemContent(DrawItemRecord& record) override { drawn.push_back(record.item); }
  std::vector<int> drawn;
};

class CountingStyledRows final : public CMFSListBox {
 public:
  std::vector<int> laidOut;
  std::vector<int> drawn;

 protected:
  // Each row gets a size of its own, 40 by 10 for row 0 up to 43 by 13 for row 3, so a size taken
  // from the wrong row shows.
  void LayoutItemText(TextDrawState& state, int item, ItemSize& size) override {
    EXPECT_NE(state.port, nullptr);
    laidOut.push_back(item);
    size.width = static_cast<int16_t>(40 + item);
    size.height = static_cast<int16_t>(10 + item);
  }
  void DrawItemText(TextDrawState& state, int item, const Rect16& rect) override {
    EXPECT_NE(state.port, nullptr);
    drawn.push_back(item);
    // Holds the rectangle of the latest row only, which belongs to drawn.back().
    lastRect = rect;
  }

 public:
  Rect16 lastRect;
};

class OwnerDrawListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureWidgetApplication(); }
  // As a member the platform is in place before SetUp runs and outlives the lists that the tests
  // make.
  testing::ScopedRecordingPlatform platform_;
};

TEST_F(OwnerDrawListBoxTest, RowsAreCountedInWithTheFirstSelectedAndAreHundredByTwelve) {
  CountingRows list;
  list.setSelectionMode(QAbstractItemView::MultiSelection);
  list.SetItemCount(3);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.SelectedRows(), QList<int>{0});
  EXPECT_EQ(list.LastInsertIndex(), -1);
  MeasureItemRecord measure;
  measure.item = 2;
  // Nothing here sets a row size, so the record comes back with the default.
  list.MeasureItem(measure);
  EXPECT_EQ(measure.width, 100);
  EXPECT_EQ(measure.height, 12);
  list.SetItemCount(0);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.SelectedRows().isEmpty());
}

TEST_F(OwnerDrawListBoxTest, ASelectedFocusedRowShowsTheHighlightThenItsContent) {
  CountingRows list;
  list.SetItemCount(2);
  // The list is never shown; DrawItem paints straight onto this surface through the record.
  QImage surface(60, 20, QImage::Format_ARGB32_Premultiplied);
  surface.fill(Qt::black);
  QPainter painter(&surface);
  DrawItemRecord record;
  record.painter = &painter;
  record.rect = QRect(0, 0, 60, 20);
  record.item = 1;
  record.selected = true;
  record.focused = true;
  list.DrawItem(record);
  DrawItemRecord plain = record;
  plain.rect = QRect(0, 0, 60, 10);
  plain.item = -1;
  plain.selected = false;
  plain.focused = false;
  // Only one painter may be active on an image, so this one ends before the pixels are read and
  // the second one starts. The record copied into plain still points at it and is given the new
  // painter below.
  painter.end();
  // Read in the middle of the row, away from its edges where a focus frame would run.
  EXPECT_EQ(QColor(surface.pixel(30, 10)), list.palette().color(QPalette::Highlight));
  EXPECT_EQ(list.drawn, std::vector<int>{1});
  // The empty list's focus row gets its background and no content.
  QPainter again(&surface);
  plain.painter = &again;
  list.DrawItem(plain);
  again.end();
  // The second rectangle covers the upper ten lines only, so the sample moves up to y 5; the old
  // highlight there must be painted over.
  EXPECT_EQ(QColor(surface.pixel(30, 5)), list.palette().color(QPalette::Base));
  EXPECT_EQ(list.drawn, std::vector<int>{1});
}

TEST_F(OwnerDrawListBoxTest, StyledRowsAreLaidOutOnceAndMeasuredWithRoom) {
  CountingStyledRows list;
  list.SetItemCount(0);
  EXPECT_TRUE(list.laidOut.empty());
  list.SetItemCount(4);
  // The layout happens as the rows are counted in, before the list is shown or asked for a size.
  EXPECT_EQ(list.laidOut, (std::vector<int>{0, 1, 2, 3}));
  MeasureItemRecord measure;
  measure.item = 3;
  list.MeasureItem(measure);
  // Row 3 was laid out as 43 by 13 and is measured two larger each way, 45 by 15.
  EXPECT_EQ(measure.width, 45);
  EXPECT_EQ(measure.height, 15);
  // Showing and drawing the rows lays nothing out again.
  list.resize(200, 200);
  list.show();
  list.doItemsLayout();
  // Grabbing renders the list at once, so the rows have been drawn when the checks below run.
  const QPixmap shown = list.grab();
  EXPECT_FALSE(shown.isNull());
  EXPECT_EQ(list.laidOut.size(), 4u);
  ASSERT_FALSE(list.drawn.empty());
  // The text rectangle is the row shrunk by two on every side.
  const QRect row = list.visualItemRect(list.item(list.drawn.back()));
  // The rectangle is in the row's own coordinates: left and top are 2 wherever the row stands in
  // the list.
  EXPECT_EQ(list.lastRect.left, 2);
  EXPECT_EQ(list.lastRect.top, 2);
  EXPECT_EQ(list.lastRect.right, row.width() - 2);
  EXPECT_EQ(list.lastRect.bottom, row.height() - 2);
}

}  // namespace
}  // namespace vgp
