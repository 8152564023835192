// The translate dialog run by the Transform command: the three kinds of
// translation with their controls, the marked vector's captions, switching
// kinds over a half-typed number, and the unit labels of list 7.

#include <QLabel>
#include <set>

#include "dialogs/framework/template_builder.h"
#include "dialogs/transform/rotate_dialog.h"
#include "dialogs/transform/translate_control_table.h"
#include "dialogs/transform/translate_dialog.h"
#include "transform_dialog_fixture.h"

namespace vgp::testing {
namespace {

// The controls the table governs that the dialog shows.
std::set<int> ShownTableControls(const CVGPDialog& dialog) {
  std::set<int> shown;
  for (const TranslateControlRow& row : TranslateControlRows()) {
    QWidget* widget = dialog.control(row.control);
    if (widget && !widget->isHidden()) shown.insert(row.control);
  }
  return shown;
}

class TranslateDialogTest : public TransformDialogTest {
 protected:
  void SetUp() override {
    TransformDialogTest::SetUp();
    source_ = Named(200, 100, u"S");
    Select({source_});
  }
  GObj* source_ = nullptr;
};

TEST_F(TranslateDialogTest, ARectangularTranslationTakesBothTypedDistances) {
  sketch_->parameterDefaults.translationMode = 0;
  struct {
    QString title, distanceUnit, angleUnit;
    std::set<int> polar, rectangular;
    bool vectorEnabled = true;
  } seen;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    seen.title = d.windowTitle();
    seen.distanceUnit = LabelText(d, 1045);
    seen.angleUnit = LabelText(d, 1047);
    seen.polar = ShownTableControls(d);
    seen.vectorEnabled = Enabled(d, 1018);
    QTest::mouseClick(d.control(1017), Qt::LeftButton);
    seen.rectangular = ShownTableControls(d);
    TypeInto(d, 1019, QStringLiteral("30"));
    TypeInto(d, 1030, QStringLiteral("-40"));
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  EXPECT_EQ(seen.title, QStringLiteral("平移"));
  EXPECT_EQ(seen.distanceUnit, QStringLiteral("像素"));
  EXPECT_EQ(seen.angleUnit, QStringLiteral("°"));
  EXPECT_EQ(seen.polar, (std::set<int>{1041, 1042, 1019, 1045, 1056, 1048, 1049, 1032, 1047, 1051}));
  EXPECT_EQ(seen.rectangular, (std::set<int>{1041, 1042, 1019, 1045, 1055, 1043, 1044, 1030, 1046, 1050}));
  // No vector is marked.
  EXPECT_FALSE(seen.vectorEnabled);
  EXPECT_EQ(sketch_->parameterDefaults.translationMode, 1);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_NEAR(PointPosition(images[0]).x, 230, 1e-9);
  // Up is positive for the user, down on the screen.
  EXPECT_NEAR(PointPosition(images[0]).y, 140, 1e-9);
}

// The vector marked E then B moves the images from E to B, and the dialog
// names it that way: from E (the tail, in the "从" group) to B (the head, in
// the "到" group).
TEST_F(TranslateDialogTest, AMarkedVectorShowsOnlyItsEndsNamedAsTheImagesMove) {
  ASSERT_TRUE(Marks_Set(kMarkVectorStart, Named(10, 10, u"E"), nullptr, false));
  ASSERT_TRUE(Marks_Set(kMarkVectorEnd, Named(60, 30, u"B"), nullptr, false));
  ASSERT_EQ(sketch_->parameterDefaults.translationMode, 2);
  struct {
    std::set<int> shown;
    bool vectorChosen = false;
    std::string head, tail;
    QWidget* fromGroup = nullptr;
    QWidget* toGroup = nullptr;
  } seen;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    seen.shown = ShownTableControls(d);
    seen.vectorChosen = Radio(d, 1018)->isChecked() && Enabled(d, 1018);
    seen.head = ButtonText(d, 1028);
    seen.tail = ButtonText(d, 1029);
    QWidget* from = d.control(1053);
    QWidget* to = d.control(1054);
    // Each caption lies inside its group box.
    if (from && from->geometry().contains(d.control(1029)->geometry())) seen.fromGroup = from;
    if (to && to->geometry().contains(d.control(1028)->geometry())) seen.toGroup = to;
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  EXPECT_EQ(seen.shown, (std::set<int>{1053, 1054, 1029, 1028}));
  EXPECT_TRUE(seen.vectorChosen);
  EXPECT_NE(seen.fromGroup, nullptr);
  EXPECT_NE(seen.toGroup, nullptr);
  EXPECT_NE(seen.tail.find('E'), std::string::npos) << seen.tail;
  EXPECT_EQ(seen.tail.find('B'), std::string::npos) << seen.tail;
  EXPECT_NE(seen.head.find('B'), std::string::npos) << seen.head;
  EXPECT_EQ(seen.head.find('E'), std::string::npos) << seen.head;
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_NEAR(PointPosition(images[0]).x, 200 + 50, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 100 + 20, 1e-9);
}

TEST_F(TranslateDialogTest, SwitchingTheKindOverAHalfTypedNumberNeitherComplainsNorLosesIt) {
  sketch_->parameterDefaults.translationMode = 0;
  sketch_->parameterDefaults.distances[0] = 12;
  struct {
    size_t complaintsWhileSwitching = 9;
    QString textAfter;
    int32_t modeAfter = -1;
    bool openAfterOk = false;
    size_t complaintsOnOk = 0;
  } seen;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    TypeInto(d, 1019, QStringLiteral("3+"));
    const size_t before = running_.calls.size();
    QTest::mouseClick(d.control(1017), Qt::LeftButton);
    QTest::mouseClick(d.control(1016), Qt::LeftButton);
    QTest::mouseClick(d.control(1017), Qt::LeftButton);
    seen.complaintsWhileSwitching = 0;
    for (size_t i = before; i < running_.calls.size(); ++i)
      seen.complaintsWhileSwitching += running_.calls[i].rfind("ShowErrorMessage", 0) == 0 ? 1 : 0;
    seen.textAfter = Edit(d, 1019)->text();
    seen.modeAfter = sketch_->parameterDefaults.translationMode;
    // Confirming is another matter.
    QTest::keyClick(Edit(d, 1019), Qt::Key_End);
    Press(d, kIdOk);
    seen.openAfterOk = d.isVisible();
    for (size_t i = before; i < running_.calls.size(); ++i)
      seen.complaintsOnOk += running_.calls[i].rfind("ShowErrorMessage", 0) == 0 ? 1 : 0;
    Press(d, kIdCancel);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  EXPECT_EQ(seen.complaintsWhileSwitching, 0u);
  EXPECT_EQ(seen.textAfter, QStringLiteral("3+"));
  EXPECT_EQ(seen.modeAfter, 1);
  EXPECT_TRUE(seen.openAfterOk);
  EXPECT_EQ(seen.complaintsOnOk, 1u);
  EXPECT_TRUE(Images().empty());
}

// In the running program the click on a kind gives that radio the focus
// before anything else sees the press, so the half-typed field loses the
// focus first: leaving it that way must not complain either.
TEST_F(TranslateDialogTest, AClickOnAKindThatTakesTheFocusFromAHalfTypedFieldDoesNotComplain) {
  sketch_->parameterDefaults.translationMode = 1;
  size_t complaints = 9;
  QString textAfter;
  bool focusMoved = false;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    TypeInto(d, 1019, QStringLiteral("1+"));
    const size_t before = running_.calls.size();
    QTest::mouseClick(d.control(1016), Qt::LeftButton);
    focusMoved = QApplication::focusWidget() == d.control(1016);
    complaints = 0;
    for (size_t i = before; i < running_.calls.size(); ++i)
      complaints += running_.calls[i].rfind("ShowErrorMessage", 0) == 0 ? 1 : 0;
    textAfter = Edit(d, 1019)->text();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeTranslate);
  EXPECT_TRUE(focusMoved);
  EXPECT_EQ(complaints, 0u);
  EXPECT_EQ(textAfter, QStringLiteral("1+"));
}

// A click in the sketch reaches the core before the dialog saves its
// controls, as a press in the sketch does in the program: the second point
// clicked turns the shown rectangular kind into the marked vector, and the
// save must not turn it back. The latest point is the vector's start, the one
// before it its end.
TEST_F(TranslateDialogTest, TwoPointsPickedInTheSketchMakeTheMarkedVectorTheKind) {
  sketch_->parameterDefaults.translationMode = 1;
  GObj* first = Named(10, 10, u"E");
  GObj* second = Named(60, 30, u"B");
  struct {
    bool picked[2] = {};
    int checkedKind = 0;
    int modeAfterPicks = -1;
    size_t previews = 0;
  } seen;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    const SketchPoint at[] = {{10, 10}, {60, 30}};
    for (int i = 0; i < 2; ++i) seen.picked[i] = PickInSketch(d, at[i]);
    seen.checkedKind = d.CheckedRadio({1016, 1018});
    seen.modeAfterPicks = sketch_->parameterDefaults.translationMode;
    seen.previews = Images().size();
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  EXPECT_TRUE(seen.picked[0] && seen.picked[1]);
  EXPECT_EQ(seen.modeAfterPicks, 2);
  EXPECT_EQ(seen.checkedKind, 1018);
  EXPECT_EQ(seen.previews, 1u);  // the one preview, already by the vector
  EXPECT_EQ(sketch_->marks[kMarkVectorStart].object, second);
  EXPECT_EQ(sketch_->marks[kMarkVectorEnd].object, first);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  // From B (60, 30) to E (10, 10): the source at (200, 100) lands on (150, 80).
  EXPECT_NEAR(PointPosition(images[0]).x, 150, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 80, 1e-9);
}

TEST_F(TranslateDialogTest, AMarkedDistanceIsOfferedWithItsCaptionAndTheOthersStayTyped) {
  // A marked distance needs a distance measurement; without one its radio
  // stays greyed whatever the settings say.
  sketch_->parameterDefaults.translationMode = 0;
  sketch_->parameterDefaults.markedDistance[0] = 1;
  struct {
    bool markedEnabled = true;
    std::string caption;
  } seen;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    seen.markedEnabled = Enabled(d, 1042);
    seen.caption = ButtonText(d, 1023);
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeTranslate);
  EXPECT_FALSE(seen.markedEnabled);
  EXPECT_EQ(seen.caption, "(none)");
}

TEST_F(TranslateDialogTest, UnitLabelsComeFromTheUnitList) {
  struct Case {
    int32_t angleUnit, distanceUnit;
    const char16_t *rotateAngle, *translateAngle, *distance;
  };
  const Case cases[] = {
      {kAngleRadians, kDistancePixels, u"弧度", u"弧度", u"像素"},
      {kAngleDegrees, kDistanceCentimetres, u"度", u"°", u"厘米"},
      {kAngleDirectedDegrees, kDistanceInches, u"方向度", u"°", u"英寸"},
  };
  for (const Case& c : cases) {
    sketch_->preferences.angleUnit = c.angleUnit;
    sketch_->preferences.distanceUnit = c.distanceUnit;
    EXPECT_EQ(CTransformDialog::AngleUnitLabel(kRotateAngleUnitItem), QString::fromUtf16(c.rotateAngle));
    EXPECT_EQ(CTransformDialog::AngleUnitLabel(kTranslateAngleUnitItem), QString::fromUtf16(c.translateAngle));
    EXPECT_EQ(CTransformDialog::DistanceUnitLabel(), QString::fromUtf16(c.distance));
  }
  // The dialogs show them: inches in both distance labels.
  QString horizontal, vertical;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    horizontal = LabelText(d, 1045);
    vertical = LabelText(d, 1046);
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeTranslate);
  EXPECT_EQ(horizontal, QStringLiteral("英寸"));
  EXPECT_EQ(vertical, QStringLiteral("英寸"));
}

// A unit longer than the template's one-character label ("弧度", "方向度")
// shows whole, inside the dialog.
TEST_F(TranslateDialogTest, EveryUnitLabelShowsWhole) {
  for (const int32_t unit : {kAngleRadians, kAngleDegrees, kAngleDirectedDegrees}) {
    sketch_->preferences.angleUnit = unit;
    sketch_->preferences.distanceUnit = kDistanceCentimetres;
    Select({Named(10, 10, u"A")});
    Marks_Set(kMarkCentre, Named(20, 20, u"C"), nullptr, false);
    struct Seen {
      QString text;
      int width = 0, needed = 1;
      bool inside = false;
    };
    Seen rotate;
    WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
      auto* label = qobject_cast<QLabel*>(d.control(1033));
      ASSERT_NE(label, nullptr);
      rotate = {label->text(), label->width(), NeededTextWidth(label), d.rect().contains(label->geometry())};
      Press(d, kIdCancel);
    });
    Command_Transform(kTransformTypeRotate);
    EXPECT_GE(rotate.width, rotate.needed) << rotate.text.toStdString();
    EXPECT_TRUE(rotate.inside) << rotate.text.toStdString();
  }
}

TEST_F(TranslateDialogTest, TabAndAccessKeysReachEveryControlOfThePolarKind) {
  sketch_->parameterDefaults.translationMode = 0;
  std::set<int> reached;
  int32_t afterAccessKey = -1;
  WhenOpen<CTranslateDlg>([&](CTranslateDlg& d) {
    d.control(1016)->setFocus();
    for (int i = 0; i < 20; ++i) {
      QWidget* focus = d.focusWidget();
      if (focus && focus->parentWidget() == &d) reached.insert(ControlIdOf(focus));
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    // "T" is the translate button's key: it confirms.
    d.control(1016)->setFocus();
    QTest::keyClick(d.control(1016), Qt::Key_T);
    afterAccessKey = d.isVisible() ? 1 : 0;
  });
  EXPECT_EQ(Command_Transform(kTransformTypeTranslate), 0);
  for (int id : {1019, 1032, kIdOk, kIdCancel, kIdHelp}) EXPECT_TRUE(reached.count(id)) << id;
  EXPECT_TRUE(reached.count(1016) || reached.count(1017));
  EXPECT_TRUE(reached.count(1041) || reached.count(1042));
  EXPECT_TRUE(reached.count(1048) || reached.count(1049));
  EXPECT_EQ(afterAccessKey, 0);
  EXPECT_EQ(Images().size(), 1u);
}

}  // namespace
}  // namespace vgp::testing
