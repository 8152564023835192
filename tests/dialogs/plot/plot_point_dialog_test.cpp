// The plot-point dialog: fields that hold a typed number or a picked value,
// the pick mode following the focus, the focus moving on after a pick,
// typing over and deleting a picked value, plotting one point after another,
// and the closing label of the coordinate form.

#include "dialogs/plot/plot_point_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "VGPCore/construction/sketch/idle_scheduler.h"
#include "VGPCore/text/captions/value_caption.h"
#include "dialogs/framework/template_builder.h"
#include "plot_dialog_fixture.h"

namespace vgp::testing {
namespace {

class PlotPointDialogTest : public PlotDialogTest {
 protected:
  // What the core's callback saw each time Plot asked for a point.
  struct Plotted {
    int32_t mode;
    double numbers[2];
    GObj* values[2];
  };

  DialogCompletion Recorder() {
    return [this](void* record, int) {
      auto& model = *static_cast<PlotPointModel*>(record);
      ++callbacks_;
      if (model.applyRequest) {
        plotted_.push_back(
            {model.mode, {model.first.number, model.second.number}, {model.first.value, model.second.value}});
        // As the core does after plotting.
        model.applyRequest = 0;
        model.first.value = nullptr;
        model.second.value = nullptr;
      }
      return 0;
    };
  }

  // A click on the object in the sketch, as the pick session hands it on.
  static bool Pick(CPlotPoint& dialog, PlotPointModel& model, GObj* object) {
    const auto data = reinterpret_cast<uintptr_t>(&model);
    if (!PlotPoint_CanPick(object, PickSessionMode(), data)) return false;
    PickHandler handler = nullptr;
    PlotPoint_Pick(object, nullptr, PickSessionMode(), data, &handler);
    dialog.ApplyPickedHandler(handler ? SketchPickHandler(handler) : SketchPickHandler());
    QApplication::processEvents();
    return true;
  }

  static QPushButton* Button(CPlotPoint& dialog, int id) { return qobject_cast<QPushButton*>(dialog.control(id)); }

  int callbacks_ = 0;
  std::vector<Plotted> plotted_;
};

TEST_F(PlotPointDialogTest, PicksFillTheFocusedFieldAndMoveTheFocusOnToPlot) {
  GObj* x = Length(u"a", 30);
  GObj* y = Length(u"b", 40);
  PlotPointModel model;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    ASSERT_TRUE(dialog.Field(0).HasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotPickFirst);
    EXPECT_TRUE(Pick(dialog, model, x));
    EXPECT_EQ(model.first.value, x);
    // The first field shows the value's caption; the focus went on.
    EXPECT_TRUE(dialog.Field(0).ObjectButton()->isVisible());
    EXPECT_FALSE(dialog.Field(0).Edit()->isVisible());
    ASSERT_NE(dialog.Field(0).ObjectButton()->Tree(), nullptr);
    EXPECT_TRUE(dialog.Field(1).HasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotPickSecond);
    // The value already in a field is not offered to it again.
    EXPECT_TRUE(Pick(dialog, model, y));
    EXPECT_EQ(model.second.value, y);
    EXPECT_TRUE(Button(dialog, CPlotPoint::kPlot)->hasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotPickNone);
    EXPECT_TRUE(Button(dialog, CPlotPoint::kPlot)->isEnabled());
    EXPECT_TRUE(Button(dialog, CPlotPoint::kPlot)->isDefault());
    // With the focus on Plot, a click in the sketch fills nothing.
    EXPECT_FALSE(Pick(dialog, model, x));
  });
  EXPECT_EQ(model.first.value, x);
  EXPECT_EQ(model.second.value, y);
}

// The refresh the sketch schedules after a hover or pick change makes the
// picked value's caption again (here after the value was renamed) on the
// idle pass, and refits the row to it.
TEST_F(PlotPointDialogTest, TheIdleRefreshRemakesThePickedCaptions) {
  GObj* x = Length(u"a", 30);
  PlotPointModel model;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    ASSERT_TRUE(Pick(dialog, model, x));
    while (IdleTask_RunDue()) {
    }
    CMFSGObjWnd* button = dialog.Field(0).ObjectButton();
    const MfsNode* before = button->Tree();
    ASSERT_NE(before, nullptr);
    SetUserLabel(x, u"a much longer name for the length", false);
    EXPECT_EQ(button->Tree(), before) << "nothing changes before the refresh";
    PlotDialog_Refresh(nullptr, x, kPlotPickFirst, reinterpret_cast<uintptr_t>(&model));
    while (IdleTask_RunDue()) {
    }
    EXPECT_NE(button->Tree(), before) << "the caption was made again";
    EXPECT_FALSE(PlotDialog_RefreshPending());
  });
}

TEST_F(PlotPointDialogTest, AValueAlreadyInTheFocusedFieldIsNotPickedAgain) {
  GObj* x = Length(u"a", 30);
  PlotPointModel model;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    ASSERT_TRUE(Pick(dialog, model, x));
    dialog.Field(0).Focus();
    QApplication::processEvents();
    EXPECT_EQ(PickSessionMode(), kPlotPickFirst);
    EXPECT_FALSE(PlotPoint_CanPick(x, PickSessionMode(), reinterpret_cast<uintptr_t>(&model)));
    // The other field takes it.
    dialog.Field(1).Focus();
    QApplication::processEvents();
    EXPECT_TRUE(PlotPoint_CanPick(x, PickSessionMode(), reinterpret_cast<uintptr_t>(&model)));
  });
}

TEST_F(PlotPointDialogTest, TypingADigitOverAPickedValueReplacesItByTheDigit) {
  GObj* x = Length(u"a", 30);
  PlotPointModel model;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    ASSERT_TRUE(Pick(dialog, model, x));
    dialog.Field(0).Focus();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.Field(0).ObjectButton()->hasFocus());
    Type(dialog.Field(0).ObjectButton(), '3');
    EXPECT_EQ(model.first.value, nullptr);
    SmartEdit* edit = dialog.Field(0).Edit();
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(dialog.Field(0).ObjectButton()->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
    EXPECT_EQ(edit->cursorPosition(), 1);
    // The typed number is what the record gets.
    ASSERT_TRUE(dialog.ExchangeAndNotify(true));
    EXPECT_DOUBLE_EQ(model.first.number, 3.0);
  });
}

TEST_F(PlotPointDialogTest, DeleteOnAPickedValueClearsItAndBringsTheNumberBack) {
  GObj* y = Length(u"b", 40);
  PlotPointModel model;
  model.second.number = 7;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    dialog.Field(1).Focus();
    QApplication::processEvents();
    ASSERT_TRUE(Pick(dialog, model, y));
    dialog.Field(1).Focus();
    QApplication::processEvents();
    ASSERT_TRUE(dialog.Field(1).ObjectButton()->hasFocus());
    QTest::keyClick(dialog.Field(1).ObjectButton(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(model.second.value, nullptr);
    EXPECT_TRUE(dialog.Field(1).Edit()->isVisible());
    EXPECT_FALSE(dialog.Field(1).ObjectButton()->isVisible());
    double shown = 0;
    ASSERT_TRUE(dialog.Field(1).Edit()->GetValue(shown, nullptr));
    EXPECT_DOUBLE_EQ(shown, 7.0);
    EXPECT_FALSE(dialog.Field(1).Edit()->text().isEmpty());
  });
}

TEST_F(PlotPointDialogTest, PlotHandsTheFieldsToTheCoreAndTheDialogStaysOpenForTheNext) {
  GObj* x = Length(u"a", 30);
  PlotPointModel model;
  model.second.number = 2.5;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    QPushButton* close = Button(dialog, kIdCancel);
    EXPECT_EQ(close->text(), QStringLiteral("取消"));
    ASSERT_TRUE(Pick(dialog, model, x));
    Button(dialog, CPlotPoint::kPlot)->click();
    QApplication::processEvents();
    ASSERT_EQ(plotted_.size(), 1u);
    EXPECT_EQ(plotted_[0].values[0], x);
    EXPECT_EQ(plotted_[0].values[1], nullptr);
    EXPECT_DOUBLE_EQ(plotted_[0].numbers[1], 2.5);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.Plotted());
    EXPECT_EQ(close->text(), QStringLiteral("完成"));
    // Both fields are empty again, so Plot waits for new content.
    EXPECT_FALSE(dialog.Field(0).HasContent());
    EXPECT_FALSE(dialog.Field(1).HasContent());
    EXPECT_FALSE(Button(dialog, CPlotPoint::kPlot)->isEnabled());
    EXPECT_TRUE(close->isDefault());
    EXPECT_TRUE(dialog.Field(0).HasFocus());
    // A second point from typed numbers.
    Type(dialog.Field(0).Edit(), '4');
    dialog.Field(1).Focus();
    Type(dialog.Field(1).Edit(), '5');
    ASSERT_TRUE(Button(dialog, CPlotPoint::kPlot)->isEnabled());
    Button(dialog, CPlotPoint::kPlot)->click();
    QApplication::processEvents();
    ASSERT_EQ(plotted_.size(), 2u);
    EXPECT_DOUBLE_EQ(plotted_[1].numbers[0], 4);
    EXPECT_DOUBLE_EQ(plotted_[1].numbers[1], 5);
    EXPECT_EQ(plotted_[1].values[0], nullptr);
    close->click();
  });
  EXPECT_EQ(plotted_.size(), 2u);
}

// Return in a field presses the default button: Plot once both fields hold
// something; the dialog stays for the next point.
TEST_F(PlotPointDialogTest, ReturnInAFieldPressesPlotWhenBothFieldsHoldSomething) {
  PlotPointModel model;
  const PlotPickSession session(model);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    for (const auto& [x, y] : {std::pair{'4', '5'}, std::pair{'1', '2'}}) {
      dialog.Field(0).Focus();
      dialog.Field(0).Edit()->selectAll();
      Type(dialog.Field(0).Edit(), x);
      dialog.Field(1).Focus();
      dialog.Field(1).Edit()->selectAll();
      Type(dialog.Field(1).Edit(), y);
      ASSERT_TRUE(Button(dialog, CPlotPoint::kPlot)->isDefault());
      QTest::keyClick(dialog.Field(1).Edit(), x == '4' ? Qt::Key_Return : Qt::Key_Enter,
                      x == '4' ? Qt::NoModifier : Qt::KeypadModifier);
      QApplication::processEvents();
      ASSERT_FALSE(plotted_.empty());
      EXPECT_DOUBLE_EQ(plotted_.back().numbers[0], x - '0');
      EXPECT_DOUBLE_EQ(plotted_.back().numbers[1], y - '0');
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_TRUE(dialog.Field(0).HasFocus()) << "ready for the next point";
    }
    EXPECT_EQ(plotted_.size(), 2u);
  });
}

TEST_F(PlotPointDialogTest, APlotWithABadNumberIsRefusedAndNothingIsPlotted) {
  PlotPointModel model;
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    dialog.Field(0).Edit()->TypeText(QStringLiteral("2+"));
    QApplication::processEvents();
    EXPECT_FALSE(dialog.Field(0).HasContent());
    EXPECT_FALSE(Button(dialog, CPlotPoint::kPlot)->isEnabled());
    // Pressed anyway (a stale enabled state): the exchange refuses it.
    Button(dialog, CPlotPoint::kPlot)->setEnabled(true);
    Button(dialog, CPlotPoint::kPlot)->click();
    QApplication::processEvents();
  });
  EXPECT_TRUE(plotted_.empty());
}

struct ClosingCase {
  const char* name;
  int32_t mode;
  int32_t angleUnit;
  const char16_t* closing;
};

TEST_F(PlotPointDialogTest, TheClosingLabelFollowsTheFormAndTheAngleUnit) {
  const ClosingCase cases[] = {
      {"rectangular", kPlotCartesian, kAngleRadians, u")"},
      {"polar in radians", kPlotPolar, kAngleRadians, u"弧度)"},
      {"polar in degrees", kPlotPolar, kAngleDegrees, u"° )"},
  };
  for (const ClosingCase& c : cases) {
    SCOPED_TRACE(c.name);
    sketch_->preferences.angleUnit = c.angleUnit;
    PlotPointModel model;
    model.mode = model.previousMode = c.mode;
    Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
      auto* closing = qobject_cast<QLabel*>(dialog.control(CPlotPoint::kClosing));
      ASSERT_NE(closing, nullptr);
      EXPECT_EQ(closing->text(), QString::fromUtf16(c.closing));
      auto* rectangular = qobject_cast<QRadioButton*>(dialog.control(CPlotPoint::kRectangular));
      EXPECT_EQ(rectangular->isChecked(), c.mode == kPlotCartesian);
    });
  }
}

// The template sizes the closing label for ")"; the polar forms' longer
// texts must not be cut when the user switches to them.
TEST_F(PlotPointDialogTest, TheClosingLabelShowsWholeAfterSwitchingToPolar) {
  for (const int32_t unit : {kAngleRadians, kAngleDegrees}) {
    SCOPED_TRACE(unit);
    sketch_->preferences.angleUnit = unit;
    PlotPointModel model;
    Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
      QTest::mouseClick(dialog.control(CPlotPoint::kPolar), Qt::LeftButton);
      QApplication::processEvents();
      auto* closing = qobject_cast<QLabel*>(dialog.control(CPlotPoint::kClosing));
      ASSERT_NE(closing, nullptr);
      EXPECT_EQ(closing->text(), unit == kAngleDegrees ? QStringLiteral("° )") : QStringLiteral("弧度)"));
      EXPECT_GE(closing->width(), NeededTextWidth(closing));
      EXPECT_TRUE(dialog.rect().contains(closing->geometry()));
    });
  }
}

TEST_F(PlotPointDialogTest, SwitchingTheFormSavesTheFieldsAndTheCallbackSeesTheNewMode) {
  PlotPointModel model;
  int32_t seenMode = -1;
  Run<CPlotPoint>(
      kDialogPlotPoint, &model,
      [&](void* record, int) {
        seenMode = static_cast<PlotPointModel*>(record)->mode;
        return 0;
      },
      [&](CPlotPoint& dialog) {
        qobject_cast<QRadioButton*>(dialog.control(CPlotPoint::kPolar))->click();
        QApplication::processEvents();
      });
  EXPECT_EQ(seenMode, kPlotPolar);
  EXPECT_EQ(model.mode, kPlotPolar);
}

TEST_F(PlotPointDialogTest, AWideCaptionGrowsTheDialogUpToItsLimitAndIsThenSqueezed) {
  PlotPointModel model;
  const PlotPickSession session(model);
  GObj* narrow = Length(u"a", 30);
  // Values shown by their label: the caption is the label.
  GObj* wide = Length(std::u16string(16, u'W'), 30);
  GObj* wider = Length(std::u16string(200, u'W'), 30);
  SetValueDisplayMode(wide, kValueShowsValue);
  SetValueDisplayMode(wider, kValueShowsValue);
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    const QSize first = dialog.size();
    const QRect templateRect = dialog.Field(1).FieldRect();
    ASSERT_TRUE(Pick(dialog, model, narrow));
    EXPECT_EQ(dialog.size(), first) << "a caption that fits changes nothing";
    ASSERT_TRUE(Pick(dialog, model, wide));
    const QSize grown = dialog.size();
    EXPECT_GT(grown.width(), first.width());
    EXPECT_LT(dialog.frameGeometry().width(), kPlotDialogMaxWidth);
    // The caption has the room it asked for, and the row's closing label
    // moved right with it.
    EXPECT_GE(dialog.Field(1).ObjectButton()->width(), dialog.PreferredFieldSize(1).width());
    EXPECT_GT(dialog.control(CPlotPoint::kClosing)->x(), dialog.Field(1).ObjectButton()->geometry().right());
    // A caption too wide for 800 pixels is squeezed; the other field keeps
    // its own width.
    dialog.Field(1).Focus();
    QApplication::processEvents();
    ASSERT_TRUE(Pick(dialog, model, wider));
    // The window with its frame.
    EXPECT_EQ(dialog.frameGeometry().width(), kPlotDialogMaxWidth);
    EXPECT_LT(dialog.Field(1).ObjectButton()->width(), dialog.PreferredFieldSize(1).width());
    EXPECT_EQ(dialog.Field(0).ActiveControl()->width(), dialog.Field(0).FieldRect().width());
    EXPECT_LE(dialog.control(CPlotPoint::kClosing)->geometry().right(), dialog.width());
    EXPECT_GE(dialog.Field(1).ObjectButton()->width(), templateRect.width());
    // Clearing the caption shrinks the dialog back to its first size.
    dialog.Field(1).Focus();
    QApplication::processEvents();
    QTest::keyClick(dialog.Field(1).ObjectButton(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), first);
  });
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(PlotPointDialogTest, TheDialogTakesPicksFromTheSketchForAsLongAsItIsUp) {
  QWidget* installedOver = nullptr;
  int removals = 0;
  SetDialogPickingHooks(
      {[&](QWidget* dialog, std::function<void(const SketchPickHandler&)>) { installedOver = dialog; },
       [&](QWidget*) { ++removals; }, nullptr});
  PlotPointModel model;
  CPlotPoint* seen = nullptr;
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    seen = &dialog;
    // Runs beside the main window, which stays usable for picking.
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal);
    EXPECT_EQ(installedOver, &dialog);
  });
  EXPECT_NE(seen, nullptr);
  EXPECT_GE(removals, 1);
}

}  // namespace
}  // namespace vgp::testing

namespace vgp::testing {
namespace {

TEST_F(PlotPointDialogTest, AClickThatActivatesTheMainWindowLeavesTheDialogTakingPicks) {
  int installs = 0;
  int removals = 0;
  SetDialogPickingHooks({[&](QWidget*, std::function<void(const SketchPickHandler&)>) { ++installs; },
                         [&](QWidget*) { ++removals; }, nullptr});
  PlotPointModel model;
  Run<CPlotPoint>(kDialogPlotPoint, &model, Recorder(), [&](CPlotPoint& dialog) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const int installed = installs;
    EXPECT_GE(installed, 1);
    // The window system hands the activation to the main window first.
    QApplication::setActiveWindow(main_.get());
    EXPECT_EQ(removals, 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(removals, 0);
  });
  EXPECT_GE(removals, 1);
}

}  // namespace
}  // namespace vgp::testing
