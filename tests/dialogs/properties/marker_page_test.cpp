// The marker page: the angle mark's template with its form and arrow, the
// tick mark's with its shape and the direction an arrow offers, the list of
// stroke counts and a count the list cannot show.

#include <QAbstractButton>
#include <QComboBox>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_sweep.h"
#include "VGPCore/kinds/marks/mark_defaults.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

constexpr int32_t kTickMarkRow = 120;

// Accepting the marker page also changes the defaults for new marks, which are shared by the whole
// program. SetUp and TearDown therefore save and restore them, so that no test depends on the ones
// run before it.
class MarkerPageTest : public PropertySheetTest {
 protected:
  void SetUp() override {
    PropertySheetTest::SetUp();
    // The functions return references to the live defaults. The members hold copies, which later
    // changes do not touch.
    savedAngle_ = AngleMarkDefaults();
    savedTick_ = TickMarkDefaults();
  }
  void TearDown() override {
    AngleMarkDefaults() = savedAngle_;
    TickMarkDefaults() = savedTick_;
    PropertySheetTest::TearDown();
  }
  // The mark starts in the smaller form with its flags at 0, so without an arrow. The tests
  // compare against this state.
  GObj* AngleMark(int32_t strokes) {
    AngleMarkParameters parameters{strokes, 0};
    return Make(kAngleMarkSmallerRow, {Point(100, 10), Point(10, 10), Point(60, 80)}, &parameters);
  }
  // Only the place on the segment is set. Shape and stroke count keep the initial values of the
  // struct, which are plain strokes and a count of 1.
  GObj* TickMark() {
    GObj* segment = Make(kSegmentRow, {Point(10, 10), Point(110, 10)});
    TickMarkParameters parameters;
    parameters.t = 0.5;
    return Make(kTickMarkRow, {segment}, &parameters);
  }
  static QStringList Items(QComboBox* combo) {
    QStringList items;
    // A null combo box gives an empty list, so a missing control shows up as a failed comparison
    // instead of a crash.
    for (int i = 0; combo && i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  static void Click(CPropDlg& sheet, int id) {
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropMarker, id), Qt::LeftButton);
  }

  AngleMarkParameters savedAngle_;
  TickMarkParameters savedTick_;
};

TEST_F(MarkerPageTest, AnAngleMarkTakesItsFormStrokesAndArrowAndTheyBecomeTheDefaults) {
  GObj* mark = AngleMark(2);
  ASSERT_NE(mark, nullptr);
  Open(mark, kPropMarker, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropMarker);
    // Both kinds of mark share one aspect but use different templates: 293 here and 302 for the
    // tick mark.
    EXPECT_EQ(sheet.PageOfAspect(kPropMarker)->TemplateId(), 293);
    EXPECT_EQ(sheet.PageOfAspect(kPropMarker)->windowTitle(), QStringLiteral("标记笔"));
    auto* strokes = ControlOf<QComboBox>(sheet, kPropMarker, 1384);
    EXPECT_EQ(Items(strokes), (QStringList{"1", "2", "3", "4"}));
    // The list starts at 1, so the index is the count less one: 2 strokes are index 1, and index 3
    // chosen below gives 4.
    EXPECT_EQ(strokes->currentIndex(), 1);
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropMarker, 1380)->isChecked());
    EXPECT_EQ(ControlOf<QWidget>(sheet, kPropMarker, 1386), nullptr) << "the shapes are the other template's";
    Click(sheet, 1383);
    strokes->setCurrentIndex(3);
    Click(sheet, 1385);
    sheet.accept();
  });
  // The form is kept as the object's constraint row, not among its parameters, so undo has to
  // bring back both.
  EXPECT_EQ(mark->constraint, kAngleMarkPositiveRow);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 4);
  EXPECT_EQ(AngleMarkOf(mark)->flags & kAngleMarkArrowFlag, kAngleMarkArrowFlag);
  EXPECT_EQ(AngleMarkDefaults().strokeCount, 4);
  EXPECT_EQ(AngleMarkDefaults().flags & kAngleMarkArrowFlag, kAngleMarkArrowFlag);
  // The change is one step the user can take back and make again.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(mark->constraint, kAngleMarkSmallerRow);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 2);
  EXPECT_EQ(AngleMarkOf(mark)->flags & kAngleMarkArrowFlag, 0);
  // The argument true takes the step back and false makes it again. Zero means success.
  ASSERT_EQ(UndoOrRedo(false), 0);
  EXPECT_EQ(mark->constraint, kAngleMarkPositiveRow);
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 4);
}

// A damaged count has no line in the list; with nothing chosen the mark must
// keep it rather than come back with a count below the list's first.
TEST_F(MarkerPageTest, ACountTheListCannotShowIsKeptWhenNothingIsChosen) {
  GObj* mark = AngleMark(1);
  // The count is written straight into the mark, since the list offers only 1 to 4.
  AngleMarkOf(mark)->strokeCount = 9;
  Open(mark, kPropMarker, [&](CPropDlg& sheet) {
    // An index of -1 means that no line is chosen. Turned into a count like the others, it would
    // give 0.
    EXPECT_EQ(ControlOf<QComboBox>(sheet, kPropMarker, 1384)->currentIndex(), -1);
    Click(sheet, 1381);
    sheet.accept();
  });
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 9);
  EXPECT_EQ(mark->constraint, kAngleMarkLargerRow) << "the rest of the page still applies";
}

TEST_F(MarkerPageTest, ATickMarkOffersADirectionOnlyForAnArrowAndOkIsOneUndoStep) {
  GObj* mark = TickMark();
  ASSERT_NE(mark, nullptr);
  Open(mark, kPropMarker, [&](CPropDlg& sheet) {
    EXPECT_EQ(sheet.PageOfAspect(kPropMarker)->TemplateId(), 302);
    EXPECT_EQ(PageTitles(sheet), (QStringList{QStringLiteral("对象"), QStringLiteral("标记笔")}));
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropMarker, 1386)->isChecked());
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropMarker, 1340)->isEnabled()) << "plain strokes point nowhere";
    // This click chooses the hollow arrow, which opens the direction choice with 1340 already
    // checked.
    Click(sheet, 1388);
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropMarker, 1388)->isChecked());
    EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropMarker, 1340)->isEnabled());
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropMarker, 1340)->isChecked());
    // The second direction is stored as 0. The shape must stay checked, so the two runs of radio
    // buttons have to be exclusive separately.
    Click(sheet, 1341);
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropMarker, 1388)->isChecked())
        << "the direction is a choice of its own beside the shape";
    // Index 2 stands for 3 strokes.
    ControlOf<QComboBox>(sheet, kPropMarker, 1384)->setCurrentIndex(2);
    sheet.accept();
  });
  const TickMarkParameters& p = TickMarkOf(mark)->parameters;
  EXPECT_EQ(p.style, kTickMarkHollowArrow);
  EXPECT_EQ(p.direction, 0);
  EXPECT_EQ(p.strokeCount, 3);
  // Shape, direction and count were all changed, yet a single undo brings back the plain shape and
  // the count of 1.
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(TickMarkOf(mark)->parameters.style, kTickMarkStrokes);
  EXPECT_EQ(TickMarkOf(mark)->parameters.strokeCount, 1);
}

TEST_F(MarkerPageTest, CancelLeavesTheMarkAsItWas) {
  GObj* mark = AngleMark(3);
  Open(mark, kPropMarker, [&](CPropDlg& sheet) {
    ControlOf<QComboBox>(sheet, kPropMarker, 1384)->setCurrentIndex(0);
    // The callback ends without accept, so neither the new count nor the new form may reach the
    // mark.
    Click(sheet, 1382);
  });
  EXPECT_EQ(AngleMarkOf(mark)->strokeCount, 3);
  EXPECT_EQ(mark->constraint, kAngleMarkSmallerRow);
}

}  // namespace
}  // namespace vgp::testing
