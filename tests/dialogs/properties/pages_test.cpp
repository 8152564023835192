// The pages that edit while the user works: the label follows each
// keystroke in the sketch, the opacity keeps to what the object allows and
// its trackbar follows the field, the value page renumbers the label
// choices, the parameter page shows its discrete choice, and the axis page.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <numbers>

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/sketch/worker_pool.h"
#include "VGPCore/interaction/custom_tools/script_state.h"
#include "VGPCore/kinds/loci/locus_create.h"
#include "VGPCore/kinds/loci/point_array.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/values/objects/parameters.h"
#include "VGPCore/values/records/value_records.h"
#include "dialogs/properties/layer_page.h"
#include "dialogs/properties/slider_edit.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/smart_edit.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

// Ids are looked up together with a page's aspect, because the same number can stand on more than
// one page: 1159 is the boundary box on the layer page and the live box on the table page, and
// 1266 is a button on both the value and the parameter page.
constexpr int kLabelEdit = 1064;
constexpr int kShowLabelBox = 1065;
constexpr int kUseLabelBox = 1100;
constexpr int kOpacityEdit = 1440;
constexpr int kTrackbar = 1286;
constexpr int kBoundaryBox = 1159;
// Unlike the numbers above, this is no control id: it goes to Make as the row of the object to
// build.
constexpr int kSegmentLengthRow = 43;

// The tests share one pattern: build an object, open its sheet on one aspect, work the controls
// inside the callback, then check the object itself once Open has returned. Checks inside the
// callback see the live edit; those after it see what OK or Cancel left behind. A failed ASSERT in
// the callback leaves only the callback, so the rest of the test body still runs.
class PropertyPagesTest : public PropertySheetTest {
 protected:
  // The corners run round the outline in order, so the sides do not cross. Each call makes new
  // points, and callers check the result for null before using it.
  GObj* Square() {
    GObj* a = Point(0, 0);
    GObj* b = Point(100, 0);
    GObj* c = Point(100, 100);
    GObj* d = Point(0, 100);
    return Make(kPolygonRow, {a, b, c, d});
  }
  // Keys go in at the caret or replace the selection, so callers select everything first when they
  // want a new value and not an addition. Pending events are run before returning, so that the
  // caller's next line sees their effect.
  static void Type(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
    QApplication::processEvents();
  }
  // A failed read is reported but does not stop the test. The starting -1 lies outside the ranges
  // used here (0 to 100 and 0 to 360), so if it is left unchanged it cannot pass for a real
  // result.
  static double Value(SmartEdit* field) {
    double value = -1.0;
    EXPECT_TRUE(field->GetValue(value, nullptr));
    return value;
  }
  // The event is delivered directly and handled before this returns, so a correction made on
  // leaving can be checked on the next line. The application's real keyboard focus does not move.
  static void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
  }
};

TEST_F(PropertyPagesTest, EachKeystrokeInTheLabelRenamesThePointInTheSketch) {
  GObj* a = Named(Point(10, 20), u"A");
  Open(a, kPropLabel, [&](CPropDlg& sheet) {
    auto* edit = ControlOf<QLineEdit>(sheet, kPropLabel, kLabelEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("A"));
    // With the old name selected, P replaces A. The second key is typed without selecting again,
    // so it is added and the name becomes P2.
    edit->selectAll();
    Type(edit, QStringLiteral("P"));
    EXPECT_EQ(LabelTextOf(a), u"P");
    Type(edit, QStringLiteral("2"));
    EXPECT_EQ(LabelTextOf(a), u"P2");
    EXPECT_EQ(edit->cursorPosition(), 2) << "the caret stays where the user types";
    sheet.accept();
  });
  EXPECT_EQ(LabelTextOf(a), u"P2");
  EXPECT_EQ(a->label.level, kLabelLevelUser);
  EXPECT_NE(a->label.shown, 0);
}

TEST_F(PropertyPagesTest, CancellingPutsTheOldNameBackAndTypingOnAnUnlabelledPointShowsItsLabel) {
  GObj* a = Named(Point(10, 20), u"A");
  Open(a, kPropLabel, [&](CPropDlg& sheet) {
    auto* edit = ControlOf<QLineEdit>(sheet, kPropLabel, kLabelEdit);
    edit->selectAll();
    Type(edit, QStringLiteral("Q"));
    // Seeing Q in the sketch first shows that the A found after Cancel was put back, and not
    // merely never changed.
    EXPECT_EQ(LabelTextOf(a), u"Q");
    sheet.reject();
  });
  EXPECT_EQ(LabelTextOf(a), u"A");

  GObj* plain = Point(30, 30);
  // The point must start with its label off; otherwise the ticked box further down would prove
  // nothing about typing.
  ASSERT_EQ(plain->label.shown, 0);
  Open(plain, kPropLabel, [&](CPropDlg& sheet) {
    auto* edit = ControlOf<QLineEdit>(sheet, kPropLabel, kLabelEdit);
    auto* shown = ControlOf<QAbstractButton>(sheet, kPropLabel, kShowLabelBox);
    EXPECT_FALSE(shown->isChecked());
    Type(edit, QStringLiteral("M"));
    EXPECT_TRUE(shown->isChecked()) << "the box follows a label typed where there was none";
    EXPECT_NE(plain->label.shown, 0) << "and the sketch shows it at once";
    sheet.reject();
  });
  // Cancel has to undo the display of the label as well, which the typing switched on as a side
  // effect.
  EXPECT_EQ(plain->label.shown, 0);
}

// The use-label box takes the caption of the sketch it is in; in a tool's
// script the longer ones ("在绘图中使用标签") are shown whole, not cut at the
// template's width.
TEST_F(PropertyPagesTest, TheUseLabelBoxShowsItsScriptCaptionWhole) {
  GObj* segment = Make(kSegmentRow, {Point(0, 0), Point(80, 0)});
  ASSERT_NE(segment, nullptr);
  // The script state outlives this test, so the old value is kept and put back after the sheet
  // closes. Nothing in the test body between the two assignments can return early.
  Sketch* const savedScript = Script().script;
  Script().script = CurrentSketch();  // the sketch shown as a tool's script
  Open(segment, kPropLabel, [&](CPropDlg& sheet) {
    auto* box = ControlOf<QAbstractButton>(sheet, kPropLabel, kUseLabelBox);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text().contains(QStringLiteral("绘图"))) << box->text().toStdString();
    // The size hint is the width the button asks for to show its whole caption, so a narrower box
    // would mean cut text.
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_TRUE(box->isEnabled());
  });
  Script().script = savedScript;
}

// An interior without its boundary keeps a trace of itself (10 %); with
// the boundary shown it can be made fully transparent.
TEST_F(PropertyPagesTest, OpacityStopsAtTheObjectsMinimumAndTheTrackbarFollowsTheField) {
  GObj* square = Square();
  ASSERT_NE(square, nullptr);
  // Bit 0 is the shown boundary: it is cleared before the sheet opens so that the page starts with
  // the 10 % minimum, and it is read back as 1 after the box is clicked and OK pressed.
  square->flags &= ~1;
  Open(square, kPropLayer, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropLayer);
    auto* page = static_cast<PropLayerPage*>(sheet.PageOfAspect(kPropLayer));
    CSliderEdit* field = page->SliderEdit();
    auto* trackbar = ControlOf<QAbstractSlider>(sheet, kPropLayer, kTrackbar);
    ASSERT_TRUE(field && trackbar);
    EXPECT_EQ(page->Control(kOpacityEdit), field);
    // The trackbar keeps its full range of 0 to 100 even while the object's minimum is 10, so the
    // limit tested below does not come from the slider's own range.
    EXPECT_EQ(trackbar->minimum(), 0);
    EXPECT_EQ(trackbar->maximum(), 100);
    EXPECT_DOUBLE_EQ(field->Minimum(), 10.0);

    field->selectAll();
    Type(field, QStringLiteral("50"));
    EXPECT_EQ(trackbar->value(), 50);
    // The field and the trackbar count in percent while the object holds a fraction: 50 becomes
    // 0.5.
    EXPECT_FLOAT_EQ(square->opacity, 0.5f) << "the sketch follows the field";

    field->selectAll();
    Type(field, QStringLiteral("3"));
    // The checks come after the field is left: the typed 3 then reads 10, the trackbar stands at
    // 10 and the object holds 0.1.
    Leave(field);
    EXPECT_DOUBLE_EQ(Value(field), 10.0) << "below the minimum the field is corrected";
    EXPECT_EQ(trackbar->value(), 10);
    EXPECT_FLOAT_EQ(square->opacity, 0.1f);

    trackbar->setValue(2);
    EXPECT_EQ(trackbar->value(), 10) << "the trackbar stops at the minimum too";

    auto* boundary = ControlOf<QAbstractButton>(sheet, kPropLayer, kBoundaryBox);
    ASSERT_NE(boundary, nullptr);
    // Showing the boundary lowers the minimum from 10 to 0 while the sheet is open, so the
    // trackbar can now go all the way down.
    QTest::mouseClick(boundary, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(field->Minimum(), 0.0);
    trackbar->setValue(0);
    EXPECT_DOUBLE_EQ(Value(field), 0.0);
    EXPECT_FLOAT_EQ(square->opacity, 0.0f);

    // 40 differs from every value tried before it, so the 0.4 found after OK can only be this last
    // setting.
    trackbar->setValue(40);
    sheet.accept();
  });
  EXPECT_FLOAT_EQ(square->opacity, 0.4f);
  EXPECT_EQ(square->flags & 1, 1);
}

TEST_F(PropertyPagesTest, CancellingTheOpacityPageGivesTheOldOpacityBack) {
  GObj* square = Square();
  const float before = square->opacity;
  Open(square, kPropLayer, [&](CPropDlg& sheet) {
    auto* trackbar = ControlOf<QAbstractSlider>(sheet, kPropLayer, kTrackbar);
    trackbar->setValue(70);
    // The object must really have changed before Cancel, or finding the old opacity afterwards
    // would say nothing.
    EXPECT_FLOAT_EQ(square->opacity, 0.7f);
    sheet.reject();
  });
  EXPECT_FLOAT_EQ(square->opacity, before);
}

// The core's modes 0, 1 and 3 sit on the three buttons; mode 2 has none and
// stays when the page is saved.
TEST_F(PropertyPagesTest, TheValuePageRenumbersItsLabelChoices) {
  struct Case {
    int32_t mode;
    int checkedButton;  // 0 none
    int click;          // 0 none
    int32_t after;
  };
  // The first four rows save without a click and must keep their mode, 2 included. The last two
  // click: from mode 2, where nothing is checked, button 1268 gives 3, and from mode 3 button 1266
  // gives 0.
  const Case cases[] = {
      {0, 1266, 0, 0}, {1, 1267, 0, 1}, {3, 1268, 0, 3}, {2, 0, 0, 2}, {2, 0, 1268, 3}, {3, 1268, 1266, 0},
  };
  for (const Case& c : cases) {
    // A new measurement for each case keeps the mode saved by one from reaching the next.
    GObj* length = Make(kSegmentLengthRow, {Make(kSegmentRow, {Point(0, 0), Point(30, 40)})});
    ValuePartOf(length)->displayMode = c.mode;
    Open(length, kPropValue, [&](CPropDlg& sheet) {
      ASSERT_EQ(sheet.ActiveAspect(), kPropValue);
      for (int id : {1266, 1267, 1268}) {
        auto* button = ControlOf<QAbstractButton>(sheet, kPropValue, id);
        ASSERT_NE(button, nullptr);
        // For mode 2 the expected button is 0, which matches none of the ids, so all three must be
        // unchecked.
        EXPECT_EQ(button->isChecked(), id == c.checkedButton) << "mode " << c.mode << " button " << id;
      }
      if (c.click) QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropValue, c.click), Qt::LeftButton);
      auto* precision = ControlOf<QComboBox>(sheet, kPropValue, 1078);
      EXPECT_EQ(precision->count(), 6);
      EXPECT_EQ(precision->itemText(0), QStringLiteral("单位"));
      // Visibility is asked relative to the page, so the answer depends on the control being
      // hidden and not on whether the sheet itself is on screen.
      EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropValue, 1252)->isVisibleTo(sheet.PageOfAspect(kPropValue)))
          << "only a parameter shows its value";
      sheet.accept();
    });
    EXPECT_EQ(ValuePartOf(length)->displayMode, c.after) << "mode " << c.mode << " click " << c.click;
  }
}

// The first label choice names where the caption comes from; a parameter
// has no such source to go back to.
TEST_F(PropertyPagesTest, TheValuePagesSourceButtonNamesACalculationAndIsOffTheParameter) {
  GObj* number = FreeValue({3});
  // The calculation is built on the parameter, so the two cases differ in kind: one has a source
  // for its caption, the other is a free value.
  GObj* sum = Calculation({number}, {P(0), token::kAdd, 1});
  struct Case {
    GObj* object;
    QString caption;
    bool enabled;
  };
  const Case cases[] = {{sum, QStringLiteral("原计算"), true}, {number, QStringLiteral("原标签"), false}};
  for (const Case& c : cases) {
    Open(c.object, kPropValue, [&](CPropDlg& sheet) {
      auto* source = ControlOf<QAbstractButton>(sheet, kPropValue, 1266);
      ASSERT_NE(source, nullptr);
      EXPECT_EQ(source->text(), c.caption);
      EXPECT_EQ(source->isEnabled(), c.enabled) << c.caption.toStdString();
    });
  }
}

TEST_F(PropertyPagesTest, AParameterPageShowsItsDiscreteChoiceAndOkKeepsTheOtherOne) {
  GObj* number = FreeValue({3});
  ASSERT_TRUE(IsParameter(number));
  // The test does not rely on which choice is the default: it reads the current one, clicks the
  // other, and expects the opposite after OK.
  const bool wasContinuous = GetParameterSettings(number, false).continuous;
  Open(number, kPropParameter, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropParameter);
    auto* continuous = ControlOf<QAbstractButton>(sheet, kPropParameter, 1266);
    auto* discrete = ControlOf<QAbstractButton>(sheet, kPropParameter, 1267);
    auto* unit = ControlOf<QLabel>(sheet, kPropParameter, 1308);
    ASSERT_TRUE(continuous && discrete && unit);
    EXPECT_EQ(continuous->isChecked(), wasContinuous);
    EXPECT_EQ(discrete->isChecked(), !wasContinuous);
    QTest::mouseClick(wasContinuous ? discrete : continuous, Qt::LeftButton);
    EXPECT_EQ(unit->text(), QStringLiteral("单位 每"));
    sheet.accept();
  });
  EXPECT_EQ(GetParameterSettings(number, false).continuous, !wasContinuous);
}

TEST_F(PropertyPagesTest, TheTablePageStopsTheLastRowFollowingTheValues) {
  GObj* table = Make(kTableRow, {FreeValue({2})});
  ASSERT_NE(TableObjectOf(table), nullptr);
  // The table must start out live, so that the single click below turns the setting off and not
  // on.
  ASSERT_EQ(TableObjectOf(table)->live, 1);
  Open(table, kPropTable, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropTable);
    EXPECT_EQ(sheet.PageOfAspect(kPropTable)->windowTitle(), QStringLiteral("表格"));
    auto* live = ControlOf<QAbstractButton>(sheet, kPropTable, 1159);
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->isChecked());
    QTest::mouseClick(live, Qt::LeftButton);
    sheet.accept();
  });
  EXPECT_EQ(TableObjectOf(table)->live, 0);
}

// A locus of a point turned by an angle parameter in a sketch that measures
// in degrees: its range shows in degrees, under a caption naming the unit,
// and goes back in radians.
TEST_F(PropertyPagesTest, ThePlotPageShowsAnAngleRangeInDegreesAndKeepsItInRadians) {
  GlobalPreferences().locusSamples = 21;
  GlobalPreferences().maximumSamples = 250'000;
  // The unit is set before the objects are built and the sheet opens, as the caption and the
  // numbers in the fields depend on it.
  Units(kDistancePixels, kAngleDegrees);
  GObj* angle = FreeValue({3, 0, token::kAngleUnit + 1});
  // The angle is one of the parents, so varying it moves this point, and that path is what the
  // locus follows.
  GObj* turned = Make(35, {Point(150, 100), Point(100, 100), angle});
  int32_t error = -1;
  GObj* locus = Locus_Create(nullptr, turned, angle, false, error);
  ASSERT_NE(locus, nullptr) << error;
  ASSERT_EQ(PointArrayOf(locus)->angleParameter, 1);
  Open(locus, kPropPlot, [&](CPropDlg& sheet) {
    ASSERT_EQ(sheet.ActiveAspect(), kPropPlot);
    auto* range = ControlOf<QGroupBox>(sheet, kPropPlot, 1284);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->title(), QStringLiteral("范围（在度 ）"));
    auto* start = ControlOf<SmartEdit>(sheet, kPropPlot, 1126);
    auto* end = ControlOf<SmartEdit>(sheet, kPropPlot, 1127);
    ASSERT_TRUE(start && end) << "the domain fields are the page's own edits";
    EXPECT_DOUBLE_EQ(Value(start), 0);
    EXPECT_DOUBLE_EQ(Value(end), 360);
    end->selectAll();
    Type(end, QStringLiteral("90"));
    // The field is left before OK, as a user tabbing out would do. The 90 typed here must come
    // back as 90 · π / 180 = π / 2 in the stored range, while the untouched start stays 0.
    Leave(end);
    sheet.accept();
  });
  EXPECT_DOUBLE_EQ(PointArrayOf(locus)->rangeStart, 0);
  EXPECT_DOUBLE_EQ(PointArrayOf(locus)->rangeEnd, std::numbers::pi / 2);
}

// Between the two ends of a domain stands what the domain runs over: a
// plot's own variable by its function's form, a curve's parameter t, or the
// parameter that drives a locus, by its name.
TEST_F(PropertyPagesTest, ThePlotPageNamesWhatItsDomainRunsOverBetweenItsEnds) {
  GlobalPreferences().locusSamples = 21;
  GlobalPreferences().maximumSamples = 250'000;
  GObj* system = SquareSystem(300, 200);
  // Both plots use the same expression, 1 plus the variable, and differ only in the form, so a
  // different name between the ends can come only from the form.
  auto plotOf = [&](uint32_t form) {
    ValueObjectParams params;
    params.expressionClass = form;
    params.tokens = {1, token::kAdd, token::kVariable};
    return Make(kFunctionPlotRow, {Make(kFunctionRow, {}, &params), system});
  };
  GObj* driver = Named(FreeValue({3}), u"k");
  GObj* moved = Make(35, {Point(150, 100), Point(100, 100), driver});
  int32_t error = -1;
  GObj* locus = Locus_Create(nullptr, moved, driver, false, error);
  ASSERT_NE(locus, nullptr) << error;
  const struct {
    GObj* object;
    QString between;
  } cases[] = {
      {plotOf(kFormFunctionOfX), QStringLiteral("≤  x  ≤")},
      {plotOf(kFormPolarOfTheta), QStringLiteral("≤  θ  ≤")},
      {locus, QStringLiteral("≤  k  ≤")},
  };
  for (const auto& c : cases) {
    // The plots are made while the table is being filled, so this is the first place a failed one
    // is noticed.
    ASSERT_NE(c.object, nullptr);
    Open(c.object, kPropPlot, [&](CPropDlg& sheet) {
      ASSERT_EQ(sheet.ActiveAspect(), kPropPlot);
      auto* between = ControlOf<CMfsButton>(sheet, kPropPlot, 1285);
      ASSERT_NE(between, nullptr);
      EXPECT_EQ(between->PlainText(), c.between);
    });
  }
  // The pool is shut down only after the last sheet has closed and no more objects are to be
  // built.
  WorkerPool_Teardown();
}

}  // namespace
}  // namespace vgp::testing
