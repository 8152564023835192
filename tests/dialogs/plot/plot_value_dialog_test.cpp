// The plot-value dialog: a picked path or value fills its own field and
// moves the focus on, the range text below the row follows the value, and
// OK follows the core's verdict.

#include "dialogs/plot/plot_value_dialog.h"

#include <QPushButton>
#include <QTest>

#include "plot_dialog_fixture.h"

namespace vgp::testing {
namespace {

class PlotValueDialogTest : public PlotDialogTest {
 protected:
  static DialogCompletion Refresh() {
    return [](void* record, int) {
      PlotValue_UpdateRangeText(*static_cast<PlotValueModel*>(record));
      return 0;
    };
  }
  static bool Pick(CPlotValue& dialog, PlotValueModel& model, GObj* object) {
    const auto data = reinterpret_cast<uintptr_t>(&model);
    if (!PlotValue_CanPick(object, PickSessionMode(), data)) return false;
    PickHandler handler = nullptr;
    PlotValue_Pick(object, nullptr, PickSessionMode(), data, &handler);
    dialog.ApplyPickedHandler(handler ? SketchPickHandler(handler) : SketchPickHandler());
    QApplication::processEvents();
    return true;
  }
  GObj* Segment(double length) { return Make(kSegmentRow, {Point(0, 0), Point(length, 0)}); }
};

TEST_F(PlotValueDialogTest, APickedPathAndValueFillTheirFieldsAndTheFocusMovesOn) {
  GObj* path = Segment(100);
  GObj* value = Length(u"v", 30);
  PlotValueModel model;
  const PlotPickSession session(model);
  Run<CPlotValue>(kDialogPlotValue, &model, Refresh(), [&](CPlotValue& dialog) {
    // No path yet: the path field has the focus and OK waits.
    EXPECT_TRUE(dialog.PathButton()->hasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotValuePickPath);
    EXPECT_FALSE(dialog.control(kIdOk)->isEnabled());
    ASSERT_TRUE(Pick(dialog, model, path));
    EXPECT_EQ(model.path, path);
    ASSERT_NE(dialog.PathButton()->Tree(), nullptr);
    // The typed 0.5 lies on the segment: OK takes the focus.
    EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
    EXPECT_TRUE(dialog.control(kIdOk)->hasFocus());
    ASSERT_NE(dialog.RangeCaption()->Tree(), nullptr);
    EXPECT_TRUE(dialog.RangeCaption()->PlainText().startsWith(QStringLiteral("范围")))
        << dialog.RangeCaption()->PlainText().toStdString();
    // A value picked while OK has the focus still goes to the value field,
    // which then hands the focus to the path field.
    ASSERT_TRUE(Pick(dialog, model, value));
    EXPECT_EQ(model.value, value);
    EXPECT_TRUE(dialog.Value().ObjectButton()->isVisible());
    EXPECT_TRUE(dialog.PathButton()->hasFocus());
    // The same path is not offered again.
    EXPECT_FALSE(PlotValue_CanPick(path, PickSessionMode(), reinterpret_cast<uintptr_t>(&model)));
  });
}

TEST_F(PlotValueDialogTest, ATypedNumberOffThePathDisablesOkAndSaysSo) {
  GObj* path = Segment(100);
  PlotValueModel model;
  model.path = path;
  PlotValue_UpdateRangeText(model);
  Run<CPlotValue>(kDialogPlotValue, &model, Refresh(), [&](CPlotValue& dialog) {
    ASSERT_TRUE(dialog.Value().HasFocus());
    EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
    dialog.Value().Edit()->TypeText(QStringLiteral("1.5"));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(model.number, 1.5);
    EXPECT_FALSE(dialog.control(kIdOk)->isEnabled());
    EXPECT_TRUE(dialog.RangeCaption()->PlainText().startsWith(QStringLiteral("该值不在")));
    dialog.Value().Edit()->TypeText(QStringLiteral("0.25"));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
    qobject_cast<QPushButton*>(dialog.control(kIdOk))->click();
  });
  EXPECT_DOUBLE_EQ(model.number, 0.25);
}

// Return in the value field presses Plot, the default button, as a click
// on it does; with the value off the path Plot is disabled and Return does
// nothing.
TEST_F(PlotValueDialogTest, ReturnInTheValueFieldPressesPlot) {
  GObj* path = Segment(100);
  PlotValueModel model;
  model.path = path;
  PlotValue_UpdateRangeText(model);
  bool accepted = false;
  const bool answer = Run<CPlotValue>(kDialogPlotValue, &model, Refresh(), [&](CPlotValue& dialog) {
    ASSERT_TRUE(dialog.Value().HasFocus());
    dialog.Value().Edit()->TypeText(QStringLiteral("1.5"));
    QApplication::processEvents();
    QTest::keyClick(dialog.Value().Edit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "a value off the path is not plotted";
    dialog.Value().Edit()->TypeText(QStringLiteral("0.75"));
    QApplication::processEvents();
    QTest::keyClick(dialog.Value().Edit(), Qt::Key_Return);
    QApplication::processEvents();
    accepted = !dialog.isVisible();
  });
  EXPECT_TRUE(accepted) << "Return pressed Plot";
  EXPECT_TRUE(answer);
  EXPECT_DOUBLE_EQ(model.number, 0.75);
}

TEST_F(PlotValueDialogTest, TheRangeTextSitsBelowTheRowAndTheButtonsBelowIt) {
  GObj* path = Segment(100);
  PlotValueModel model;
  model.path = path;
  PlotValue_UpdateRangeText(model);
  Run<CPlotValue>(kDialogPlotValue, &model, Refresh(), [&](CPlotValue& dialog) {
    const QRect range = dialog.RangeCaption()->geometry();
    EXPECT_GE(range.top(), dialog.PathButton()->geometry().bottom());
    EXPECT_GE(range.height(), dialog.RangeCaption()->GetContentSize().height());
    EXPECT_GT(dialog.control(kIdOk)->y(), range.bottom());
    EXPECT_LE(range.right(), dialog.width());
  });
}

}  // namespace
}  // namespace vgp::testing
