// The colour-by-value dialogs: run by the command for a point and a value,
// the heading by the number of selected objects, every click and keystroke
// stored at once without complaint, the range labels following the typing,
// previews that turn grey with the model and choose their cycle when clicked,
// and the keys that reach every control.

// The fixture comes before Qt, whose "slots" keyword its fake parents use as a name.
#include "VGPCore/interaction/calculate/calculate_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <set>

#include "../framework/dialog_running_host.h"
#include "../framework/shown_main_window.h"
#include "VGPCore/values/objects/value_colors.h"
#include "dialogs/colour/colour_preview.h"
#include "dialogs/colour/tri_colorize_dialog.h"
#include "dialogs/colour/uni_colorize_dialog.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/register_dialogs.h"
#include "platform/bridge/dialog_runners.h"
#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

// Runs the dialogs modally, some through the command and some built directly. The steps a user
// would take are queued with a zero timer before the modal loop starts, and what they saw is
// checked after it returns.
class ColorizeDialogTest : public CalculateTest {
 protected:
  void SetUp() override {
    CalculateTest::SetUp();
    main_ = ShowProgramMainWindow();
    RegisterDialogs();
    // Takes the place of the base fixture's host_, so that dialogs asked for by a command really
    // run and their calls are recorded in running_.
    InstallHostBridge(&running_);
  }
  void TearDown() override {
    // The base fixture's host goes back in first, so nothing reaches running_ while the dialogs
    // and the window are taken down.
    InstallHostBridge(&host_);
    UnregisterDialogs();
    CloseProgramMainWindow(main_);
    CalculateTest::TearDown();
  }

  template <class Dialog>
  static Dialog* Open() {
    // Finds the open dialog by its type. Hidden ones are passed over, and null means that none is
    // showing.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* dialog = qobject_cast<Dialog*>(top); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
  }
  template <class Dialog>
  static void WhenOpen(std::function<void(Dialog&)> action) {
    // The action is moved into the timer's callback because it runs after this function has
    // returned. What a test captures by reference stays alive, since the test is then waiting in
    // the modal loop.
    QTimer::singleShot(0, [action = std::move(action)] {
      Dialog* dialog = Open<Dialog>();
      ASSERT_NE(dialog, nullptr);
      action(*dialog);
    });
  }
  // False as well when the id is missing or belongs to something other than a radio button.
  static bool Checked(const CVGPDialog& d, int id) {
    auto* radio = qobject_cast<QRadioButton*>(d.control(id));
    return radio && radio->isChecked();
  }
  // isHidden asks about the control itself, not about whether the window around it is on screen.
  static bool Shown(const CVGPDialog& d, int id) { return d.control(id) && !d.control(id)->isHidden(); }
  static QString Text(const CVGPDialog& d, int id) {
    if (auto* edit = qobject_cast<QLineEdit*>(d.control(id))) return edit->text();
    return ShownTextOf(d.control(id));
  }
  // Types as a user would, key by key, so the dialog sees every intermediate text. The old text is
  // erased first, which means an empty field is one of the texts it has to bear.
  static void TypeInto(const CVGPDialog& d, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(d.control(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }
  size_t Complaints() const {
    size_t n = 0;
    // rfind with position 0 can match at the start alone, so this counts the calls that begin with
    // the name, whatever arguments follow.
    for (const std::string& call : running_.calls) n += call.rfind("ShowErrorMessage", 0) == 0 ? 1 : 0;
    return n;
  }
  // Walks the sketch's own chain of objects and keeps those built by the colour-by-value
  // constraint.
  std::vector<GObj*> Coloured() const {
    std::vector<GObj*> found;
    for (GObj* o = sketch_->firstObject; o; o = o->nextInOrder) {
      if (o->constraint == kColorByValueRow) found.push_back(o);
    }
    return found;
  }

  std::unique_ptr<QMainWindow> main_;
  DialogRunningHost running_;
};

TEST_F(ColorizeDialogTest, APointColouredByAMeasurementTakesTheDialogsChoices) {
  GObj* point = Point(50, 50);
  GObj* value = Parameter(0.25);
  Select({point, value});
  // Filled in while the dialog is open. The flags start at the opposite of what is expected, so a
  // callback that did not run fails the test.
  struct {
    QString title;
    bool usingHeading = false, otherHeading = true;
    bool colourFirst = false, noCycleFirst = false;
    QString fromLabel, toLabel;
  } seen;
  WhenOpen<CUniColorizeDlg>([&](CUniColorizeDlg& d) {
    seen.title = d.windowTitle();
    seen.usingHeading = Shown(d, kHeadingShowUsing);
    seen.otherHeading = Shown(d, kHeadingShow);
    seen.colourFirst = Checked(d, 1168);
    seen.noCycleFirst = Checked(d, 1171);
    d.control(1168)->setFocus();
    // G is the access key of the grey model, stored as model 1.
    QTest::keyClick(d.control(1168), Qt::Key_G);
    TypeInto(d, kRangeTo, QStringLiteral("2"));
    seen.fromLabel = Text(d, 1225);
    seen.toLabel = Text(d, 1220);
    // A click on this preview chooses cycle 1, as the middle radio would.
    QTest::mouseClick(d.control(1217), Qt::LeftButton);
    // Confirming ends the modal loop; without it Run below would not return.
    qobject_cast<QAbstractButton*>(d.control(kIdOk))->click();
  });
  Run(kColorByValueExecute, 0);
  EXPECT_EQ(seen.title, QStringLiteral("颜色参数"));
  EXPECT_TRUE(seen.usingHeading);
  EXPECT_FALSE(seen.otherHeading);
  EXPECT_TRUE(seen.colourFirst);
  EXPECT_TRUE(seen.noCycleFirst);
  EXPECT_EQ(seen.toLabel, QStringLiteral("2"));
  EXPECT_FALSE(seen.fromLabel.isEmpty());
  // The command asked the host for the dialog by kind and help number, so the path through the
  // registered runners was taken.
  EXPECT_NE(std::find(running_.calls.begin(), running_.calls.end(), "RunDialogOfKind 12 help 46"),
            running_.calls.end());
  // What was confirmed is kept for next time: the grey model, the clicked cycle, the untouched
  // lower end 0 and the typed upper end 2.
  const ColorizeRecord remembered = RememberedColorizeSettings(false);
  EXPECT_EQ(remembered.model, 1);
  EXPECT_EQ(remembered.cycle, 1);
  EXPECT_EQ(remembered.from, 0);
  EXPECT_EQ(remembered.to, 2);
  const std::vector<GObj*> copies = Coloured();
  ASSERT_EQ(copies.size(), 1u);
  // The coloured copy has the point as its first parent.
  EXPECT_EQ(PointerList_At(copies[0]->parents, 0), point);
}

// The "using" heading belongs to a selection of one object plus its values: two selected for one
// value, four for three values. Any other number in the table, more or fewer, shows the plain
// heading.
TEST_F(ColorizeDialogTest, TheHeadingFollowsTheNumberOfSelectedObjects) {
  std::vector<GObj*> points;
  for (int i = 0; i < 5; ++i) points.push_back(Point(10 * i, 10));
  struct Case {
    int selected;
    bool threeValues;
    bool usingHeading;
  };
  const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, true}, {3, false, false}, {4, false, false},
                        {2, true, false},  {3, true, false},  {4, true, true},  {5, true, false}};
  for (const Case& c : cases) {
    Selection_Clear();
    for (int i = 0; i < c.selected; ++i) Selection_Add(points[static_cast<size_t>(i)]);
    // The dialog is given a pointer to this record, so the record is declared first and outlives
    // it.
    ColorizeRecord record;
    std::unique_ptr<CVGPDialog> dialog;
    if (c.threeValues) {
      dialog = std::make_unique<CTriColorizeDlg>(nullptr, &record);
    } else {
      dialog = std::make_unique<CUniColorizeDlg>(nullptr, &record);
    }
    // Both start at the wrong answer, so they pass after the callback has set them and not before.
    bool usingShown = !c.usingHeading, otherShown = c.usingHeading;
    CVGPDialog* d = dialog.get();
    QTimer::singleShot(0, [&] {
      usingShown = Shown(*d, kHeadingShowUsing);
      otherShown = Shown(*d, kHeadingShow);
      d->reject();
    });
    EXPECT_EQ(dialog->DoModal(), kIdCancel);
    EXPECT_EQ(usingShown, c.usingHeading) << c.selected << " three " << c.threeValues;
    // One heading or the other is shown, not both and not neither.
    EXPECT_EQ(otherShown, !c.usingHeading) << c.selected << " three " << c.threeValues;
  }
}

TEST_F(ColorizeDialogTest, EveryEditIsStoredAtOnceAndHalfTypedNumbersPassQuietly) {
  // The fields are model, cycle, lower end and upper end, in that order.
  ColorizeRecord record{0, 0, 0.0, 1.0};
  CUniColorizeDlg dialog(nullptr, &record);
  struct {
    double fromAfterNumber = 0, fromAfterHalf = 0, toUntouched = 0;
    int32_t cycleAfterClick = -1;
    // Starts at a count that cannot pass for zero, in case the callback stops early.
    size_t complaintsWhileTyping = 9;
    std::set<QString> fromLabels, toLabels;
    size_t complaintsOnOk = 0;
    bool openAfterBadOk = false;
  } seen;
  QTimer::singleShot(0, [&] {
    // The cycle radios 1171, 1172 and 1173 stand for cycles 0, 1 and 2, and the record changes
    // with the click, before OK.
    QTest::mouseClick(dialog.control(1173), Qt::LeftButton);
    seen.cycleAfterClick = record.cycle;
    TypeInto(dialog, kRangeFrom, QStringLiteral("1.5"));
    seen.fromAfterNumber = record.from;
    // The text passes through 1.5 on its way to 1.5+. The last step is not a number, so the record
    // keeps 1.5 and nothing is reported.
    TypeInto(dialog, kRangeFrom, QStringLiteral("1.5+"));
    seen.fromAfterHalf = record.from;
    seen.toUntouched = record.to;
    seen.complaintsWhileTyping = Complaints();
    // The labels repeat the text as typed, number or not. Each of them must say the same, so the
    // set holds a single entry.
    for (int id : kFromLabels) seen.fromLabels.insert(Text(dialog, id));
    for (int id : kToLabels) seen.toLabels.insert(Text(dialog, id));
    // OK with 1.5+ in the field is refused: one message, and the dialog stays open. The second
    // attempt, with -1, closes it.
    qobject_cast<QAbstractButton*>(dialog.control(kIdOk))->click();
    seen.complaintsOnOk = Complaints();
    seen.openAfterBadOk = dialog.isVisible();
    TypeInto(dialog, kRangeFrom, QStringLiteral("-1"));
    qobject_cast<QAbstractButton*>(dialog.control(kIdOk))->click();
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(seen.fromAfterNumber, 1.5);
  EXPECT_EQ(seen.fromAfterHalf, 1.5);
  EXPECT_EQ(seen.toUntouched, 1.0);
  EXPECT_EQ(seen.complaintsWhileTyping, 0u);
  EXPECT_EQ(seen.fromLabels, (std::set<QString>{QStringLiteral("1.5+")}));
  EXPECT_EQ(seen.toLabels.size(), 1u);
  EXPECT_EQ(seen.cycleAfterClick, 2);
  // Confirming refuses what is not a number, once.
  EXPECT_EQ(seen.complaintsOnOk, 1u);
  EXPECT_TRUE(seen.openAfterBadOk);
  EXPECT_EQ(record.from, -1);
  EXPECT_EQ(record.to, 1);
  EXPECT_EQ(record.cycle, 2);
}

// Radio 1169 chooses the grey model, and the previews have to follow at once, both in their state
// and in what they paint.
TEST_F(ColorizeDialogTest, PreviewsTurnGreyWithTheModelAndAClickChoosesTheirCycle) {
  ColorizeRecord record{0, 0, 0.0, 1.0};
  CUniColorizeDlg dialog(nullptr, &record);
  struct {
    std::vector<bool> greyBefore, greyAfter;
    QRgb spectrumPixel = 0, greyPixel = 0;
    std::vector<int32_t> cycles;
    std::vector<int32_t> previewCycles;
  } seen;
  QTimer::singleShot(0, [&] {
    ColourPreview* first = dialog.Preview(1218);
    ASSERT_NE(first, nullptr);
    // The same pixel in the middle of the preview is read before and after the change, so the
    // model alone accounts for the difference.
    const int column = first->width() / 2;
    seen.spectrumPixel = first->grab().toImage().pixel(column, first->height() / 2);
    for (int id : kColourPreviews) seen.greyBefore.push_back(dialog.Preview(id)->Grey());
    QTest::mouseClick(dialog.control(1169), Qt::LeftButton);
    for (int id : kColourPreviews) seen.greyAfter.push_back(dialog.Preview(id)->Grey());
    seen.greyPixel = first->grab().toImage().pixel(column, first->height() / 2);
    // Clicked out of order, so that the expected 2, 0, 1 shows each preview choosing its own cycle
    // rather than the next one along.
    for (int id : {1216, 1218, 1217}) {
      QTest::mouseClick(dialog.control(id), Qt::LeftButton);
      seen.cycles.push_back(record.cycle);
    }
    for (int id : kColourPreviews) seen.previewCycles.push_back(dialog.Preview(id)->Cycle());
    dialog.reject();
  });
  dialog.DoModal();
  EXPECT_EQ(seen.greyBefore, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(seen.greyAfter, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(record.model, 1);
  // The middle column is not grey in the spectrum.
  EXPECT_FALSE(qRed(seen.spectrumPixel) == qGreen(seen.spectrumPixel) &&
               qGreen(seen.spectrumPixel) == qBlue(seen.spectrumPixel));
  EXPECT_EQ(qRed(seen.greyPixel), qGreen(seen.greyPixel));
  EXPECT_EQ(qGreen(seen.greyPixel), qBlue(seen.greyPixel));
  EXPECT_EQ(seen.cycles, (std::vector<int32_t>{2, 0, 1}));
  // The previews keep cycles 0, 1 and 2 whichever was clicked; a click changes the record, not the
  // preview.
  EXPECT_EQ(seen.previewCycles, (std::vector<int32_t>{0, 1, 2}));
}

// Each preview has one label for the lower end and one for the upper end, placed under the columns
// where the values 0 and 1 fall.
TEST_F(ColorizeDialogTest, EachRangeLabelStandsUnderItsPreviewsMarker) {
  ColorizeRecord record{0, 0, 0.0, 1.0};
  CUniColorizeDlg dialog(nullptr, &record);
  std::vector<std::string> misplaced;
  QTimer::singleShot(0, [&] {
    for (size_t i = 0; i < kColourPreviews.size(); ++i) {
      const QRect preview = dialog.control(kColourPreviews[i])->geometry();
      const PreviewMarkers markers = PreviewMarkerColumns(preview.width());
      const std::pair<int, int> ends[] = {{kFromLabels[i], markers.atZero}, {kToLabels[i], markers.atOne}};
      for (const auto& [id, marker] : ends) {
        const QRect label = dialog.control(id)->geometry();
        // The marker column counts from the preview's left edge, so that edge is added to compare
        // it within the dialog. One pixel either way is allowed because a rectangle's centre is
        // rounded to a whole pixel.
        const bool under = label.top() > preview.bottom() && label.center().x() - (preview.left() + marker) <= 1 &&
                           (preview.left() + marker) - label.center().x() <= 1;
        if (!under) misplaced.push_back(std::to_string(id));
      }
    }
    dialog.reject();
  });
  dialog.DoModal();
  EXPECT_TRUE(misplaced.empty()) << misplaced.size();
}

// The first half presses the letters, the second walks the focus round with Tab.
TEST_F(ColorizeDialogTest, AccessKeysChooseEveryRadioAndTabReachesTheFieldsAndButtons) {
  struct Case {
    Qt::Key key;
    int32_t model, cycle;
  };
  // Each row holds the whole state after its key, and the state carries over: B sets cycle 2 and
  // leaves model 1 from G, then C sets model 0 and leaves cycle 2. The rows depend on their order.
  const Case keys[] = {{Qt::Key_G, 1, 0}, {Qt::Key_B, 1, 2}, {Qt::Key_C, 0, 2}, {Qt::Key_O, 0, 1}, {Qt::Key_D, 0, 0}};
  ColorizeRecord record{0, 0, 0.0, 1.0};
  CUniColorizeDlg dialog(nullptr, &record);
  std::vector<std::pair<int32_t, int32_t>> after;
  std::set<int> reached;
  QTimer::singleShot(0, [&] {
    for (const Case& c : keys) {
      // The focus goes back to a radio before each letter, since a number field would take the
      // letter as text. Focus alone does not choose the radio: cycle 2 survives the step from B to
      // C.
      dialog.control(1171)->setFocus();
      QTest::keyClick(dialog.focusWidget(), c.key);
      after.emplace_back(record.model, record.cycle);
    }
    dialog.control(1168)->setFocus();
    for (int i = 0; i < 16; ++i) {
      QWidget* focus = dialog.focusWidget();
      // Only direct children of the dialog are noted, by their control id.
      if (focus && focus->parentWidget() == &dialog) reached.insert(ControlIdOf(focus));
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    dialog.reject();
  });
  dialog.DoModal();
  // The count is checked before the rows are compared, so the loop cannot read past the end of
  // keys.
  ASSERT_EQ(after.size(), std::size(keys));
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].first, keys[i].model) << i;
    EXPECT_EQ(after[i].second, keys[i].cycle) << i;
  }
  for (int id : {kRangeFrom, kRangeTo, kIdOk, kIdCancel, kIdHelp}) EXPECT_TRUE(reached.count(id)) << id;
  // Tab stops once in a group of exclusive radios, so one member of each group is enough.
  EXPECT_TRUE(reached.count(1168) || reached.count(1169));
  EXPECT_TRUE(reached.count(1171) || reached.count(1172) || reached.count(1173));
}

// This dialog shares the cycle and range controls but has its own two models. The record starts at
// values other than the defaults used above, so they must have come from it.
TEST_F(ColorizeDialogTest, ThreeValuesChooseTheirModelAndKeepTheRange) {
  ColorizeRecord record{0, 1, 2.0, 4.0};
  CTriColorizeDlg dialog(nullptr, &record);
  struct {
    QString rgb, hsv, from, to;
    bool cycleShown = false;
  } seen;
  QTimer::singleShot(0, [&] {
    seen.rgb = Text(dialog, 1168);
    seen.hsv = Text(dialog, 1169);
    seen.from = Text(dialog, kRangeFrom);
    seen.to = Text(dialog, kRangeTo);
    // Cycle 1 in the record checks the second cycle radio.
    seen.cycleShown = Checked(dialog, 1172);
    dialog.control(1168)->setFocus();
    // H is the letter in brackets in the second model's caption.
    QTest::keyClick(dialog.control(1168), Qt::Key_H);
    qobject_cast<QAbstractButton*>(dialog.control(kIdOk))->click();
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(seen.rgb, QStringLiteral("红色、绿色、蓝色(R)"));
  EXPECT_EQ(seen.hsv, QStringLiteral("色调、饱和度、亮度(H)"));
  // Compared as numbers, so the test does not fix how many decimals the field shows.
  EXPECT_EQ(seen.from.toDouble(), 2.0);
  EXPECT_EQ(seen.to.toDouble(), 4.0);
  EXPECT_TRUE(seen.cycleShown);
  EXPECT_EQ(record.model, 1);
  EXPECT_EQ(record.cycle, 1);
  // The range was not touched, so it has to come through the fields and OK unchanged.
  EXPECT_EQ(record.from, 2);
  EXPECT_EQ(record.to, 4);
}

}  // namespace
}  // namespace vgp::testing
