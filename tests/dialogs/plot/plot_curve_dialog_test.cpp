// The plot-curve dialog: each picked function fills the focused button and
// the focus moves to the other one or to OK; the captions follow the form;
// the domain goes to the record on OK.

#include "dialogs/plot/plot_curve_dialog.h"

#include <QPushButton>
#include <QRadioButton>

#include "dialogs/widgets/smart_edit.h"
#include "plot_dialog_fixture.h"

namespace vgp::testing {
namespace {

class PlotCurveDialogTest : public PlotDialogTest {
 protected:
  // The dialog takes whatever the core's pick session gives it; the session
  // offers functions only, which the dialog does not tell apart.
  static void Pick(CPlotCurve& dialog, PlotCurveModel& model, GObj* object) {
    PickHandler handler = nullptr;
    PlotCurve_Pick(object, nullptr, PickSessionMode(), reinterpret_cast<uintptr_t>(&model), &handler);
    dialog.ApplyPickedHandler(handler ? SketchPickHandler(handler) : SketchPickHandler());
    QApplication::processEvents();
  }
};

TEST_F(PlotCurveDialogTest, PicksFillBothFunctionsAndThenOkTakesTheFocus) {
  GObj* f = Length(u"f", 30);
  GObj* g = Length(u"g", 40);
  PlotCurveModel model;
  const PlotPickSession session(model);
  const bool answer = Run<CPlotCurve>(kDialogPlotCurve, &model, nullptr, [&](CPlotCurve& dialog) {
    ASSERT_TRUE(dialog.FunctionButton(0)->hasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotCurvePickFirst);
    EXPECT_FALSE(dialog.control(kIdOk)->isEnabled());
    Pick(dialog, model, f);
    EXPECT_EQ(model.functions[0], f);
    EXPECT_TRUE(dialog.FunctionButton(1)->hasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotCurvePickSecond);
    Pick(dialog, model, g);
    EXPECT_EQ(model.functions[1], g);
    EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
    EXPECT_TRUE(dialog.control(kIdOk)->hasFocus());
    EXPECT_EQ(PickSessionMode(), kPlotPickNone);
    // A function picked again into the first button sends the focus to OK,
    // the other one being filled.
    dialog.FunctionButton(0)->setFocus();
    QApplication::processEvents();
    Pick(dialog, model, g);
    EXPECT_EQ(model.functions[0], g);
    EXPECT_TRUE(dialog.control(kIdOk)->hasFocus());
    qobject_cast<SmartEdit*>(dialog.control(CPlotCurve::kMinimum))->TypeText(QStringLiteral("-2"));
    qobject_cast<SmartEdit*>(dialog.control(CPlotCurve::kMaximum))->TypeText(QStringLiteral("3"));
    qobject_cast<QPushButton*>(dialog.control(kIdOk))->click();
  });
  EXPECT_TRUE(answer);
  EXPECT_DOUBLE_EQ(model.range[0], -2);
  EXPECT_DOUBLE_EQ(model.range[1], 3);
}

// A function stands for one coordinate of the curve, so each button shows it
// applied to the curve's parameter, whatever the function's own variable.
TEST_F(PlotCurveDialogTest, EachPickedFunctionShowsAppliedToTheParameter) {
  GObj* f = CreateFreeFunction({token::kVariable, token::kMultiply, token::kVariable});
  GObj* r = CreateFreeFunction({token::kVariable});
  ASSERT_TRUE(f && r);
  SetUserLabel(f, u"f", false);
  SetUserLabel(r, u"r", false);
  ValueObjectOf(r)->expressionClass = kFormPolarOfTheta;
  PlotCurveModel model;
  const PlotPickSession session(model);
  Run<CPlotCurve>(kDialogPlotCurve, &model, nullptr, [&](CPlotCurve& dialog) {
    Pick(dialog, model, f);
    Pick(dialog, model, r);
    ASSERT_EQ(model.functions[0], f);
    ASSERT_EQ(model.functions[1], r);
    EXPECT_EQ(dialog.FunctionButton(0)->PlainText(), QStringLiteral("f(t)"));
    EXPECT_EQ(dialog.FunctionButton(1)->PlainText(), QStringLiteral("r(t)"));
    // The caption follows a renamed function when the dialog reloads.
    SetUserLabel(f, u"h", false);
    qobject_cast<QRadioButton*>(dialog.control(CPlotCurve::kPolar))->click();
    QApplication::processEvents();
    EXPECT_EQ(dialog.FunctionButton(0)->PlainText(), QStringLiteral("h(t)"));
  });
}

TEST_F(PlotCurveDialogTest, TheNameCaptionFollowsTheCoordinateForm) {
  PlotCurveModel model;
  Run<CPlotCurve>(kDialogPlotCurve, &model, nullptr, [&](CPlotCurve& dialog) {
    EXPECT_EQ(dialog.NameCaption()->PlainText(), QStringLiteral("绘制(x，y)"));
    qobject_cast<QRadioButton*>(dialog.control(CPlotCurve::kPolar))->click();
    QApplication::processEvents();
    EXPECT_EQ(model.mode, 0);
    EXPECT_EQ(dialog.NameCaption()->PlainText(), QStringLiteral("绘制(r，θ)"));
  });
}

TEST_F(PlotCurveDialogTest, DeleteOnAFunctionClearsItAndOkWaitsAgain) {
  GObj* f = Length(u"f", 30);
  GObj* g = Length(u"g", 40);
  PlotCurveModel model;
  model.functions[0] = f;
  model.functions[1] = g;
  Run<CPlotCurve>(kDialogPlotCurve, &model, nullptr, [&](CPlotCurve& dialog) {
    EXPECT_TRUE(dialog.control(kIdOk)->isEnabled());
    dialog.FunctionButton(1)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(dialog.FunctionButton(1), Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_EQ(model.functions[1], nullptr);
    EXPECT_EQ(dialog.FunctionButton(1)->Tree(), nullptr);
    EXPECT_FALSE(dialog.control(kIdOk)->isEnabled());
  });
}

}  // namespace
}  // namespace vgp::testing
