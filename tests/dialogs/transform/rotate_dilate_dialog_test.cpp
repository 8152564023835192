// The rotate and dilate dialogs run by the Transform command: typed and
// marked values, the marked centre required by every saving exchange, the
// styled captions of marks, unit labels, keys, picks in the sketch and the
// one place both open at.

#include <cmath>
#include <set>

#include "dialogs/transform/dilate_dialog.h"
#include "dialogs/transform/rotate_dialog.h"
#include "transform_dialog_fixture.h"

namespace vgp::testing {
namespace {

// Opens the rotate and dilate dialogs over a sketch with a selected point S and a centre O, works
// their controls as a user would, and checks the stored defaults and the image points. Most tests
// queue an action with WhenOpen, then call Command_Transform, which runs the dialog until the
// action presses OK or Cancel. What the action sees is kept in a local struct and checked after
// the command returns. The dialogs and the command share the sketch's marks and parameterDefaults,
// so tests set these before the dialog opens.
constexpr double kPi = 3.14159265358979323846;

// S lies 100 to the right of O, which keeps the expected images easy to work out. The centre is
// created but not marked here, so that a test can also run without one.
class RotateDilateDialogTest : public TransformDialogTest {
 protected:
  void SetUp() override {
    TransformDialogTest::SetUp();
    source_ = Named(200, 100, u"S");
    centre_ = Named(100, 100, u"O");
    Select({source_});
  }
  void MarkCentre() { ASSERT_TRUE(Marks_Set(kMarkCentre, centre_, nullptr, false)); }
  // A right angle P Q R with its vertex at Q.
  void MarkRightAngle() {
    // Marks 6, 7 and 8 take the angle's points in order, the vertex in 7. From Q, P lies at (50,
    // 0) and R at (0, -50), which makes 90 degrees.
    ASSERT_TRUE(Marks_Set(6, Named(300, 200, u"P"), nullptr, false));
    ASSERT_TRUE(Marks_Set(7, Named(250, 200, u"Q"), nullptr, false));
    ASSERT_TRUE(Marks_Set(8, Named(250, 150, u"R"), nullptr, false));
  }

  GObj* source_ = nullptr;
  GObj* centre_ = nullptr;
};

TEST_F(RotateDilateDialogTest, ATypedAngleRotatesAboutTheMarkedCentre) {
  MarkCentre();
  // The flags start opposite to the expected values, so an action that did not run cannot pass.
  struct {
    QString title, unit;
    bool angleShown = false, markedShown = true, markedEnabled = true;
    std::string markedText, centreText;
  } seen;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    // The values are assigned by position and must keep the order of the struct's fields.
    seen = {d.windowTitle(),  LabelText(d, 1033),  Shown(d, 1032),     Shown(d, 1034),
            Enabled(d, 1031), ButtonText(d, 1034), ButtonText(d, 1035)};
    TypeInto(d, 1032, QStringLiteral("90"));
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_EQ(seen.title, QStringLiteral("旋转"));
  EXPECT_EQ(seen.unit, QStringLiteral("度"));
  EXPECT_TRUE(seen.angleShown);
  EXPECT_FALSE(seen.markedShown);
  // With no marked angle only the fixed angle is offered.
  EXPECT_FALSE(seen.markedEnabled);
  EXPECT_EQ(seen.markedText, "(none)");
  EXPECT_EQ(seen.centreText.rfind("关于中心", 0), 0u) << seen.centreText;
  EXPECT_NE(seen.centreText.find('O'), std::string::npos) << seen.centreText;
  // Each keystroke was previewed through the callback.
  EXPECT_GE(running_.callbacks, 2);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  // S is (100, 0) from O; turned by 90 degrees that becomes (0, -100), so the image lies at (100,
  // 0).
  EXPECT_NEAR(PointPosition(images[0]).x, 100, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 0, 1e-9);
  // The angle is typed in degrees but stored in radians: 90 becomes pi / 2.
  EXPECT_NEAR(sketch_->parameterDefaults.angles[1], kPi / 2, 1e-12);
}

// The centre's caption stands at the dialog's own size, not made smaller to
// fit a button of the template's least width: a centre with a longer name
// shrank it to a size smaller than every other text of the dialog.
TEST_F(RotateDilateDialogTest, TheCentresCaptionIsDrawnAtItsOwnSize) {
  ASSERT_TRUE(Marks_Set(kMarkCentre, Named(100, 100, u"Centre"), nullptr, false));
  int levels = -1;
  QRect caption, help;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    auto* button = qobject_cast<CMfsButton*>(d.control(1035));
    ASSERT_NE(button, nullptr);
    (void)d.grab();
    // The level is known only after the button has been painted, which the grab above brings
    // about; 0 stands for a caption drawn without being made smaller.
    levels = button->LastDrawnLevels();
    caption = button->geometry();
    help = d.control(57670)->geometry();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeRotate);
  EXPECT_EQ(levels, 0);
  EXPECT_EQ(caption.right(), help.right()) << "the caption's row reaches across the dialog";
}

TEST_F(RotateDilateDialogTest, ChoosingTheMarkedAngleStoresItAtOnceAndShowsItsCaption) {
  MarkCentre();
  MarkRightAngle();
  // Starting from the fixed angle, a stored 1 can come only from the click below.
  sketch_->parameterDefaults.markedAngle[1] = 0;
  struct {
    bool enabled = false, markedAfter = false, fieldAfter = true;
    int32_t storedAfterClick = -1;
    int callbacksAfterClick = 0;
    std::string caption;
  } seen;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    seen.enabled = Enabled(d, 1031);
    seen.caption = ButtonText(d, 1034);
    QTest::mouseClick(d.control(1031), Qt::LeftButton);
    // Read before OK is pressed, since the choice is to be stored by the click and not by closing.
    seen.storedAfterClick = sketch_->parameterDefaults.markedAngle[1];
    seen.callbacksAfterClick = running_.callbacks;
    seen.markedAfter = Shown(d, 1034) && Radio(d, 1031)->isChecked();
    // The number field and its unit both give way to the caption of the marked angle.
    seen.fieldAfter = Shown(d, 1032) || Shown(d, 1033);
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_TRUE(seen.enabled);
  // The angle's three points, last point first.
  const size_t r = seen.caption.find('R'), q = seen.caption.find('Q'), p = seen.caption.find('P');
  // All three must be found first: npos is the largest value and would spoil the comparisons of
  // order below.
  ASSERT_TRUE(r != std::string::npos && q != std::string::npos && p != std::string::npos) << seen.caption;
  EXPECT_LT(r, q);
  EXPECT_LT(q, p);
  EXPECT_EQ(seen.storedAfterClick, 1);
  // The click turns one radio button on and the other off, yet the host hears of it once.
  EXPECT_EQ(seen.callbacksAfterClick, 1);
  EXPECT_TRUE(seen.markedAfter);
  EXPECT_FALSE(seen.fieldAfter);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->constraint, 34);  // rotation by an angle of three points
}

// Builds the dialog itself instead of going through the command, so the result of DoModal and the
// open dialog can be checked directly. Both OK and the change of radio button save the controls,
// and both must be refused without a centre.
TEST_F(RotateDilateDialogTest, WithoutACentreEverySavingExchangeSaysSoAndKeepsThePreviousState) {
  MarkRightAngle();
  sketch_->parameterDefaults.markedAngle[1] = 0;
  // A typed 60 would be stored as about 1.05 radians, so a value still at 45 shows that nothing
  // was written.
  sketch_->parameterDefaults.angles[1] = 45;
  // The dialog takes the address of these settings, so they are declared first and outlive it.
  TransformSettings settings = SettingsOfCurrentSketch(kTransformTypeRotate);
  CRotateDlg dialog(nullptr, &settings, false);
  struct {
    size_t afterOk = 0, afterRadio = 0;
    bool openAfterOk = false, fixedStill = false;
  } seen;
  QTimer::singleShot(0, [&] {
    TypeInto(dialog, 1032, QStringLiteral("60"));
    Press(dialog, kIdOk);
    seen.afterOk = MessagesOf(kNoCentreMessage);
    seen.openAfterOk = dialog.isVisible();
    QTest::mouseClick(dialog.control(1031), Qt::LeftButton);
    // The count runs on from the press of OK: one message then, two after the radio button.
    seen.afterRadio = MessagesOf(kNoCentreMessage);
    // The refused choice is taken back on screen too: the fixed angle is checked again and its
    // field is shown.
    seen.fixedStill = Radio(dialog, 1030)->isChecked() && !Radio(dialog, 1031)->isChecked() && Shown(dialog, 1032);
    Press(dialog, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(seen.afterOk, 1u);
  EXPECT_TRUE(seen.openAfterOk);
  EXPECT_EQ(seen.afterRadio, 2u);
  EXPECT_TRUE(seen.fixedStill);
  EXPECT_EQ(sketch_->parameterDefaults.markedAngle[1], 0);
  EXPECT_EQ(sketch_->parameterDefaults.angles[1], 45);
}

TEST_F(RotateDilateDialogTest, APickInTheSketchReloadsTheDialogWithTheNewMark) {
  MarkCentre();
  struct {
    bool before = true, after = false;
    std::string caption;
  } seen;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    seen.before = Enabled(d, 1031);
    // The handler sets the marks while the dialog applies the pick, so the controls read after
    // this call must already follow them. Before it there was no marked angle and 1031 was
    // disabled.
    d.ApplyPickedHandler([this](void*) {
      MarkRightAngle();
      return 1;
    });
    seen.after = Enabled(d, 1031);
    seen.caption = ButtonText(d, 1034);
    Press(d, kIdCancel);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeRotate), 0);
  EXPECT_FALSE(seen.before);
  EXPECT_TRUE(seen.after);
  EXPECT_NE(seen.caption.find('Q'), std::string::npos) << seen.caption;
  EXPECT_TRUE(Images().empty());
}

TEST_F(RotateDilateDialogTest, AccessKeysChooseTheAngleAndTabReachesEveryControlThatTakesInput) {
  MarkCentre();
  MarkRightAngle();
  sketch_->parameterDefaults.markedAngle[1] = 0;
  struct {
    int32_t afterM = -1, afterF = -1;
    std::set<int> reached;
  } seen;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    d.control(1030)->setFocus();
    QTest::keyClick(d.control(1030), Qt::Key_M);
    seen.afterM = sketch_->parameterDefaults.markedAngle[1];
    // The first key changes the choice, so the second is sent to whatever holds the focus by then.
    QTest::keyClick(d.focusWidget(), Qt::Key_F);
    seen.afterF = sketch_->parameterDefaults.markedAngle[1];
    // Twelve steps are more than the six stops expected, so the focus gets round the dialog at
    // least once. The fixed angle was chosen last, which leaves field 1032 shown and able to take
    // the focus.
    for (int i = 0; i < 12; ++i) {
      QWidget* focus = d.focusWidget();
      if (focus && focus->parentWidget() == &d) seen.reached.insert(ControlIdOf(focus));
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeRotate);
  EXPECT_EQ(seen.afterM, 1);
  EXPECT_EQ(seen.afterF, 0);
  for (int id : {1035, 1032, kIdOk, kIdCancel, kIdHelp}) EXPECT_TRUE(seen.reached.count(id)) << id;
  // Radio buttons of one group share a single Tab stop, so reaching either of them is enough.
  EXPECT_TRUE(seen.reached.count(1030) || seen.reached.count(1031));
}

TEST_F(RotateDilateDialogTest, ATypedFractionDilatesAndABadNumeratorKeepsTheDialogOpen) {
  MarkCentre();
  // The defaults of 1 and 2 differ from the typed 3 and 5, so it can be told which numbers have
  // been stored.
  sketch_->parameterDefaults.scalars[0] = 1;
  sketch_->parameterDefaults.scalars[1] = 2;
  struct {
    QString title;
    bool openAfterBad = false, barShown = false, markedEnabled = true;
    double denominatorAfterBad = 0;
    size_t errors = 0;
  } seen;
  WhenOpen<CDilateDlg>([&](CDilateDlg& d) {
    seen.title = d.windowTitle();
    seen.barShown = Shown(d, 1283);
    seen.markedEnabled = Enabled(d, 1037);
    // While the numerator is no number, the denominator typed after it is
    // not taken, even by the live preview.
    TypeInto(d, 1038, QStringLiteral("3*"));
    TypeInto(d, 1042, QStringLiteral("5"));
    seen.denominatorAfterBad = sketch_->parameterDefaults.scalars[1];
    // Only calls made from here on are counted, which leaves out whatever the typing itself
    // caused.
    const size_t before = running_.calls.size();
    Press(d, kIdOk);
    seen.openAfterBad = d.isVisible();
    for (size_t i = before; i < running_.calls.size(); ++i)
      seen.errors += running_.calls[i].rfind("ShowErrorMessage", 0) == 0 ? 1 : 0;
    // Only the numerator is typed again; the 5 is still in its field, and OK now takes both.
    TypeInto(d, 1038, QStringLiteral("3"));
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeDilate), 0);
  EXPECT_EQ(seen.title, QStringLiteral("缩放"));
  EXPECT_TRUE(seen.barShown);
  EXPECT_FALSE(seen.markedEnabled);
  EXPECT_TRUE(seen.openAfterBad);
  EXPECT_EQ(seen.errors, 1u);
  // The denominator is read only after a good numerator.
  EXPECT_EQ(seen.denominatorAfterBad, 2);
  EXPECT_EQ(sketch_->parameterDefaults.scalars[0], 3);
  EXPECT_EQ(sketch_->parameterDefaults.scalars[1], 5);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  // (200, 100) scaled by 3/5 about (100, 100).
  EXPECT_NEAR(PointPosition(images[0]).x, 160, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 100, 1e-9);
}

TEST_F(RotateDilateDialogTest, AMarkedRatioOfTwoSegmentsIsOfferedWithItsFraction) {
  MarkCentre();
  GObj* a = Named(0, 200, u"A");
  GObj* b = Named(30, 200, u"B");
  GObj* c = Named(0, 250, u"C");
  GObj* d = Named(60, 250, u"D");
  // Mark 16 holds the first segment of the ratio, 30 long, and mark 17 the second, 60 long.
  ASSERT_TRUE(Marks_Set(16, Segment(a, b), nullptr, false));
  ASSERT_TRUE(Marks_Set(17, Segment(c, d), nullptr, false));
  // Stored before the command runs, so the dialog must open on the marked ratio without a click.
  sketch_->parameterDefaults.markedRatio = 1;
  struct {
    bool markedChosen = false, fixedHidden = false;
    std::string caption;
  } seen;
  WhenOpen<CDilateDlg>([&](CDilateDlg& dialog) {
    seen.markedChosen = Radio(dialog, 1037)->isChecked() && Enabled(dialog, 1037);
    // Numerator, denominator and bar are hidden together, and the caption of the marked ratio is
    // shown.
    seen.fixedHidden = !Shown(dialog, 1038) && !Shown(dialog, 1042) && !Shown(dialog, 1283) && Shown(dialog, 1039);
    seen.caption = ButtonText(dialog, 1039);
    Press(dialog, kIdCancel);
  });
  Command_Transform(kTransformTypeDilate);
  EXPECT_TRUE(seen.markedChosen);
  EXPECT_TRUE(seen.fixedHidden);
  EXPECT_NE(seen.caption, "(none)");
  // The first segment over the second, as the image divides them.
  ASSERT_NE(seen.caption.find('A'), std::string::npos) << seen.caption;
  ASSERT_NE(seen.caption.find('C'), std::string::npos) << seen.caption;
  EXPECT_LT(seen.caption.find('A'), seen.caption.find('C')) << seen.caption;
}

// Segments clicked in the sketch while the fixed ratio is shown: the second
// one makes the ratio marked, and saving the controls around the pick must
// not make it fixed again. The latest segment is the first of the ratio.
TEST_F(RotateDilateDialogTest, TwoSegmentsPickedInTheSketchMakeTheRatioMarked) {
  MarkCentre();
  sketch_->parameterDefaults.markedRatio = 0;
  GObj* shorter = Segment(Named(0, 200, u"A"), Named(30, 200, u"B"));
  GObj* longer = Segment(Named(0, 250, u"C"), Named(60, 250, u"D"));
  struct {
    bool picked[2] = {};
    bool markedChosen = false;
    int32_t storedAfterPicks = -1;
  } seen;
  WhenOpen<CDilateDlg>([&](CDilateDlg& d) {
    // The middles of the two segments, well away from their end points, so that the press picks
    // the segment and not a point. The shorter one is picked first.
    const SketchPoint at[] = {{15, 200}, {30, 250}};
    for (int i = 0; i < 2; ++i) seen.picked[i] = PickInSketch(d, at[i]);
    seen.markedChosen = Radio(d, 1037)->isChecked();
    // Read before OK, so the 1 comes from the picks. It started as 0, and each pick saves the
    // controls while the fixed ratio may still be the one shown.
    seen.storedAfterPicks = sketch_->parameterDefaults.markedRatio;
    Press(d, kIdOk);
  });
  EXPECT_EQ(Command_Transform(kTransformTypeDilate), 0);
  EXPECT_TRUE(seen.picked[0] && seen.picked[1]);
  EXPECT_EQ(seen.storedAfterPicks, 1);
  EXPECT_TRUE(seen.markedChosen);
  // The longer segment was picked last and stands in mark 16, which makes the ratio 60 over 30 and
  // not 30 over 60.
  EXPECT_EQ(sketch_->marks[16].object, longer);
  EXPECT_EQ(sketch_->marks[17].object, shorter);
  const std::vector<GObj*> images = Images();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->constraint, 38);  // by the ratio of two segments
  // 60 over 30 about O (100, 100): S (200, 100) lands on (300, 100).
  EXPECT_NEAR(PointPosition(images[0]).x, 300, 1e-9);
  EXPECT_NEAR(PointPosition(images[0]).y, 100, 1e-9);
}

// Numerator, bar and denominator stand in one column beside the choice of
// the fixed ratio, the bar half way between the two numbers.
TEST_F(RotateDilateDialogTest, TheFixedRatioStandsAsOneFractionBesideItsChoice) {
  MarkCentre();
  struct {
    QRect choice, numerator, bar, denominator;
  } seen;
  WhenOpen<CDilateDlg>([&](CDilateDlg& d) {
    const auto at = [&](int id) {
      // Positions are mapped to the dialog so that controls with different parents can be
      // compared.
      QWidget* w = d.control(id);
      return w ? QRect(w->mapTo(&d, QPoint(0, 0)), w->size()) : QRect();
    };
    seen.choice = at(1036);
    seen.numerator = at(1038);
    seen.bar = at(1283);
    seen.denominator = at(1042);
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeDilate);
  // A control that is not found gives an empty rectangle, which must be ruled out before edges are
  // compared.
  ASSERT_FALSE(seen.numerator.isEmpty());
  ASSERT_FALSE(seen.bar.isEmpty());
  ASSERT_FALSE(seen.denominator.isEmpty());
  for (const QRect& r : {seen.numerator, seen.bar, seen.denominator}) {
    EXPECT_GT(r.left(), seen.choice.right()) << "right of the choice";
    EXPECT_EQ(r.left(), seen.numerator.left()) << "one left edge";
  }
  EXPECT_LE(seen.numerator.bottom(), seen.bar.center().y());
  EXPECT_LE(seen.bar.center().y(), seen.denominator.top());
  const int above = seen.bar.center().y() - seen.numerator.bottom();
  const int below = seen.denominator.top() - seen.bar.center().y();
  // bottom() is the last row of pixels inside a rectangle and center() is rounded to whole pixels,
  // so even gaps can differ slightly; 2 allows for that.
  EXPECT_LE(std::abs(above - below), 2) << "the bar half way between";
}

TEST_F(RotateDilateDialogTest, HelpOpensEachDialogsTopicAndDilateHasOneOfItsOwn) {
  MarkCentre();
  int rotateTopic = 0, dilateTopic = 0;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    rotateTopic = d.ShowHelp();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeRotate);
  // The command hands the dilate dialog its own topic.
  WhenOpen<CDilateDlg>([&](CDilateDlg& d) {
    dilateTopic = d.ShowHelp();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeDilate);
  EXPECT_EQ(rotateTopic, kRotateHelpTopic);
  // The rotate dialog answers with its own constant, while the 4 reaches the dilate dialog from
  // the command.
  EXPECT_EQ(dilateTopic, 4);
}

TEST_F(RotateDilateDialogTest, RotateAndDilateOpenWhereTheLastOfThemClosed) {
  MarkCentre();
  QPoint closedAt;
  WhenOpen<CRotateDlg>([&](CRotateDlg& d) {
    // The shift moves the dialog off the place where it opened, so the second dialog cannot match
    // by opening there as well.
    d.move(d.pos() + QPoint(37, 23));
    // Read back after the move instead of computed, so it is the position the window really has.
    closedAt = d.pos();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeRotate);
  QPoint openedAt;
  WhenOpen<CDilateDlg>([&](CDilateDlg& d) {
    openedAt = d.pos();
    Press(d, kIdCancel);
  });
  Command_Transform(kTransformTypeDilate);
  // The first dialog was closed with Cancel, so its place is kept even when no transformation is
  // made.
  EXPECT_EQ(openedAt, closedAt);
}

}  // namespace
}  // namespace vgp::testing
