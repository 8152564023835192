// The common dialog base: its modal run, placement, exchange and callback,
// cancelling, keys, help, resizing and nesting.

#include "dialogs/framework/vgp_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "VGPCore/construction/sketch/quit_request.h"
#include "app/startup/idle_driver.h"
#include "dialog_fixture.h"
#include "dialogs/framework/dialog_kinds.h"
#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/smart_edit.h"
#include "platform/bridge/dialog_runners.h"

namespace vgp {
namespace {

// The data behind the dialog, passed as an untyped context pointer and cast back to this type by
// the exchange and by the callbacks. The text starts as "1", so a field showing "1" was loaded
// from a fresh record.
struct Record {
  QString distance = QStringLiteral("1");
  // Counts saving exchanges, which tells a save that wrote the same text from no save at all.
  int saves = 0;
};

// The translation template over a record: its first edit holds the distance.
class TestDialog : public CVGPDialog {
 public:
  // The base gets the record as its context, so whatever is passed here must outlive the dialog's
  // exchanges.
  TestDialog(DialogCompletion callback, Record* record, bool picking = false)
      : CVGPDialog(std::move(callback), 140, record, picking) {}
  bool SavedPlacement(bool store, QPoint& point) override { return UsePlacementStore(Store(), store, point); }
  // One store for the class, not for the object: a position survives the dialog that left it, and
  // also carries over to later tests in the same process. A test that depends on placement must
  // reset it first.
  static PlacementStore& Store() {
    static PlacementStore store;
    return store;
  }
  int loads = 0;
  std::vector<int> notifications;

 protected:
  // Copies in both directions between edit 1019 and the record: saving reads the edit, loading
  // writes it. The edit is used without a null check, so the template must have a QLineEdit under
  // that id.
  bool DoDataExchange(bool save) override {
    auto* edit = qobject_cast<QLineEdit*>(control(1019));
    auto* record = static_cast<Record*>(Context());
    if (save) {
      record->distance = edit->text();
      ++record->saves;
    } else {
      edit->setText(record->distance);
      ++loads;
    }
    return true;
  }
  void OnControlNotify(int code, QWidget*) override { notifications.push_back(code); }
};

using VGPDialogTest = testing::DialogTest;

// Covers a main window that exists but is hidden, then none at all. Both answer OK without showing
// anything, and the save count of 0 proves that this answer does not write the controls back.
TEST_F(VGPDialogTest, WithoutAVisibleMainWindowTheAnswerIsOkAtOnce) {
  Record record;
  main_->hide();
  TestDialog hidden(nullptr, &record);
  EXPECT_EQ(hidden.DoModal(), kIdOk);
  EXPECT_FALSE(hidden.isVisible());
  SetProgramMainWindow(nullptr);
  TestDialog none(nullptr, &record);
  EXPECT_EQ(none.DoModal(), kIdOk);
  EXPECT_EQ(record.saves, 0);
}

TEST_F(VGPDialogTest, AMissingTemplateAnswersMinusOne) {
  CVGPDialog dialog(9999);
  EXPECT_EQ(dialog.DoModal(), kDialogMissingTemplate);
}

TEST_F(VGPDialogTest, OkSavesTheControlsAndCancelDoesNot) {
  Record record;
  TestDialog ok(nullptr, &record);
  // The steps have to be registered before DoModal, which returns only after the dialog has
  // closed; they run inside its loop.
  WhenShown([&] {
    auto* edit = qobject_cast<QLineEdit*>(ok.control(1019));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    edit->setText(QStringLiteral("2.5"));
    qobject_cast<QPushButton*>(ok.control(kIdOk))->click();
  });
  EXPECT_EQ(ok.DoModal(), kIdOk);
  EXPECT_EQ(record.distance, QStringLiteral("2.5"));

  TestDialog cancel(nullptr, &record);
  WhenShown([&] {
    qobject_cast<QLineEdit*>(cancel.control(1019))->setText(QStringLiteral("9"));
    // Escape goes to the edit rather than to the dialog, so this also shows that a focused edit
    // does not swallow the cancelling key.
    QTest::keyClick(cancel.control(1019), Qt::Key_Escape);
  });
  EXPECT_EQ(cancel.DoModal(), kIdCancel);
  // The "9" was only in the control; the record still holds what the first dialog saved.
  EXPECT_EQ(record.distance, QStringLiteral("2.5"));
  EXPECT_TRUE(cancel.Cancelling());
}

// A control put in a template control's place answers to its id from then
// on; the one it replaced stays alive for the replacer but no longer shows.
TEST_F(VGPDialogTest, AReplacedControlIsHiddenAndItsReplacementAnswersToTheId) {
  Record record;
  TestDialog dialog(nullptr, &record);
  WhenShown([&] {
    QWidget* old = dialog.control(1019);
    ASSERT_NE(old, nullptr);
    ASSERT_TRUE(old->isVisible());
    // In Qt a child created under a parent that is already shown stays hidden until it is shown
    // itself, so the visibility expected below has to come from replaceControl. The dialog is the
    // parent and deletes it.
    auto* replacement = new QLineEdit(&dialog);
    EXPECT_TRUE(dialog.replaceControl(1019, replacement));
    EXPECT_EQ(dialog.control(1019), replacement);
    EXPECT_FALSE(old->isVisible());
    EXPECT_TRUE(replacement->isVisible());
    EXPECT_EQ(replacement->geometry(), old->geometry());
    EXPECT_FALSE(dialog.replaceControl(4242, new QLineEdit(&dialog))) << "no control with that id";
    qobject_cast<QPushButton*>(dialog.control(kIdCancel))->click();
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

TEST_F(VGPDialogTest, EnterPressesTheDefaultButton) {
  Record record;
  TestDialog dialog(nullptr, &record);
  WhenShown([&] {
    dialog.control(1019)->setFocus();
    // The key is sent to the edit, not to the button, so the answer OK means the dialog passed
    // Enter on to its default button.
    QTest::keyClick(dialog.control(1019), Qt::Key_Return);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
}

TEST_F(VGPDialogTest, ALetterWithoutAltPressesTheControlWithThatAccessKey) {
  Record record;
  TestDialog dialog(nullptr, &record);
  bool checkedByKey = false;
  WhenShown([&] {
    // From a radio button, which takes no letters: "M" is the first "标记距离(&M)".
    dialog.control(1016)->setFocus();
    QTest::keyClick(dialog.control(1016), Qt::Key_M);
    checkedByKey = qobject_cast<QRadioButton*>(dialog.control(1042))->isChecked();
    // In an edit the letter is typed, not a key of the dialog.
    dialog.control(1019)->setFocus();
    // If the dialog took this letter as an access key, it would press Cancel and close, which the
    // visibility check would catch.
    QTest::keyClick(dialog.control(1019), Qt::Key_C);
    EXPECT_TRUE(dialog.isVisible());
    dialog.control(1016)->setFocus();
    QTest::keyClick(dialog.control(1016), Qt::Key_C);  // 取消(&C)
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_TRUE(checkedByKey);
  EXPECT_EQ(record.distance, QStringLiteral("1"));
}

// A small dialog with a store of its own, which fits beside the main window.
class SmallDialog : public CVGPDialog {
 public:
  SmallDialog() : CVGPDialog(141) {}
  bool SavedPlacement(bool store, QPoint& point) override { return UsePlacementStore(Store(), store, point); }
  static PlacementStore& Store() {
    static PlacementStore store;
    return store;
  }
};

TEST_F(VGPDialogTest, TheFirstOpeningIsCentredAndLaterOnesWhereTheLastClosed) {
  // The stores are static and may hold positions from earlier tests; without this reset the first
  // opening would not be at the default place.
  SmallDialog::Store() = PlacementStore{};
  TestDialog::Store() = PlacementStore{};
  QPoint first;
  {
    // The inner scope destroys this dialog before the next one is made, so the position can only
    // travel through the class's store.
    SmallDialog dialog;
    WhenShown([&] {
      first = dialog.pos();
      const QRect main = main_->frameGeometry();
      EXPECT_EQ(first, DefaultDialogPlacement(QRect(QPoint(), dialog.size()), main));
      // An offset from the default makes the remembered place distinguishable: with a default of
      // (100, 100), the next dialog must open at (130, 120), not at (100, 100) again.
      dialog.move(first + QPoint(30, 20));
      // Cancelling is enough to record the position; it does not take an OK.
      dialog.reject();
    });
    dialog.DoModal();
  }
  SmallDialog again;
  QPoint second;
  WhenShown([&] {
    second = again.pos();
    again.reject();
  });
  again.DoModal();
  EXPECT_EQ(second, first + QPoint(30, 20));
  // Another class has a store of its own; its first place is its default one,
  // here pushed back onto the desktop, since it is taller than the main window.
  Record record;
  TestDialog other(nullptr, &record);
  QPoint otherAt;
  QRect desktop;
  WhenShown([&] {
    otherAt = other.pos();
    desktop = other.screen()->virtualGeometry();
    other.reject();
  });
  other.DoModal();
  EXPECT_NE(otherAt, second);
  EXPECT_GE(otherAt.y(), desktop.top());
  EXPECT_EQ(otherAt,
            ClampRectToDesktop(QRect(QPoint(), other.size()),
                               DefaultDialogPlacement(QRect(QPoint(), other.size()), main_->frameGeometry()), desktop));
}

TEST_F(VGPDialogTest, ExchangeRunsTheCallbackOnceAndReloadsWhenItAsks) {
  Record record;
  int calls = 0;
  // The callback is handed to the constructor before the dialog can be named safely, so it reaches
  // the dialog through this pointer, which must be set before the first exchange.
  TestDialog* self = nullptr;
  TestDialog dialog(
      [&](void* context, int) {
        ++calls;
        // A nested exchange from inside the callback answers at once.
        EXPECT_TRUE(self->ExchangeAndNotify(true));
        static_cast<Record*>(context)->distance = QStringLiteral("7");
        // A nonzero answer asks for a reload. The edit's "3" is saved, the callback changes the
        // record to "7", and the load then puts "7" into the edit.
        return 1;
      },
      &record);
  self = &dialog;
  ASSERT_TRUE(dialog.BuildFromTemplate());
  qobject_cast<QLineEdit*>(dialog.control(1019))->setText(QStringLiteral("3"));
  EXPECT_TRUE(dialog.ExchangeAndNotify(true));
  EXPECT_EQ(calls, 1);
  // Still one save although two saving exchanges were asked for: the nested one neither saved nor
  // called back, or the callback would have recursed.
  EXPECT_EQ(record.saves, 1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.control(1019))->text(), QStringLiteral("7"));
  // The one load is the reload after the callback; building from the template did not load.
  EXPECT_EQ(dialog.loads, 1);
  // Loading runs no callback.
  dialog.ExchangeAndNotify(false);
  EXPECT_EQ(calls, 1);
}

TEST_F(VGPDialogTest, LiveUpdateAppliesEachEditThroughTheCallback) {
  Record record;
  std::vector<QString> applied;
  TestDialog dialog(
      [&](void* context, int) {
        applied.push_back(static_cast<Record*>(context)->distance);
        return 0;
      },
      &record);
  WhenShown([&] {
    // The distance typed over the field's text, as a user types it.
    SmartEdit* field = AttachSmartEdit(dialog, 1019, nullptr);
    ASSERT_NE(field, nullptr);
    // With the old text selected the typed "4" replaces it; otherwise the result would mix with
    // the "1" already there.
    field->selectAll();
    QTest::keyClicks(field, "4");
    // Rejects on a later turn of the event loop, after this function has returned.
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
  });
  dialog.DoModal();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], QStringLiteral("4"));
  // OK alone runs no callback.
  TestDialog ok([&](void*, int) { return applied.push_back(QString()), 0; }, &record);
  WhenShown([&] { ok.accept(); });
  ok.DoModal();
  EXPECT_EQ(applied.size(), 1u);
}

TEST_F(VGPDialogTest, APickSavesRunsTheHandlerAndReloadsWhenAsked) {
  Record record;
  TestDialog dialog(nullptr, &record, true);
  ASSERT_TRUE(dialog.BuildFromTemplate());
  EXPECT_TRUE(dialog.IsPickingDialog());
  qobject_cast<QLineEdit*>(dialog.control(1019))->setText(QStringLiteral("5"));
  bool cancellingDuringPick = false;
  // The pick first saves the pending "5", then runs the handler, which overwrites it with "42",
  // and the nonzero answer reloads the edit. Cancelling reads true only while the handler runs and
  // is false again afterwards.
  dialog.ApplyPickedHandler([&](void* context) {
    cancellingDuringPick = dialog.Cancelling();
    static_cast<Record*>(context)->distance = QStringLiteral("42");
    return 1;
  });
  EXPECT_TRUE(cancellingDuringPick);
  EXPECT_FALSE(dialog.Cancelling());
  EXPECT_EQ(record.saves, 1);
  EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.control(1019))->text(), QStringLiteral("42"));
}

TEST_F(VGPDialogTest, ClicksOnCancelHelpAndNoValidateControlsCountAsCancelling) {
  Record record;
  TestDialog dialog(nullptr, &record);
  // The list of control ids ends with a zero.
  const int noValidate[] = {1017, 0};
  dialog.SetNoValidateControls(noValidate);
  std::vector<std::pair<int, bool>> seen;
  WhenShown([&] {
    for (int id : {1017, 1016, 1018}) {
      QTest::mousePress(dialog.control(id), Qt::LeftButton);
      // Read between press and release, because the press already sets the flag. Pressing 1016
      // after 1017 shows that a press on an unlisted control clears it again.
      seen.emplace_back(id, dialog.Cancelling());
      QTest::mouseRelease(dialog.control(id), Qt::LeftButton);
    }
    QTest::keyClick(dialog.control(1016), Qt::Key_Escape);
  });
  dialog.DoModal();
  const std::vector<std::pair<int, bool>> expected = {{1017, true}, {1016, false}, {1018, false}};
  EXPECT_EQ(seen, expected);
}

TEST_F(VGPDialogTest, EditsReportTheirFocusToTheDialog) {
  Record record;
  TestDialog dialog(nullptr, &record);
  WhenShown([&] {
    // Focus moves are reported only within the active window.
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.control(1019)->setFocus();
    dialog.control(1016)->setFocus();
    dialog.reject();
  });
  dialog.DoModal();
  // Guards the indexing below; more notifications may follow, so only the first two are pinned
  // down.
  ASSERT_GE(dialog.notifications.size(), 2u);
  EXPECT_EQ(dialog.notifications[0], kNotifyEditSetFocus);
  EXPECT_EQ(dialog.notifications[1], kNotifyEditKillFocus);
}

TEST_F(VGPDialogTest, HelpOpensTheTopicAndAClickOnTheBackgroundBeeps) {
  Record record;
  TestDialog dialog(nullptr, &record);
  dialog.SetHelpTopic(46);
  WhenShown([&] {
    qobject_cast<QPushButton*>(dialog.control(kIdHelp))->click();
    EXPECT_TRUE(dialog.isVisible());
    // A point close to the corner, meant to hit the dialog itself and none of its controls.
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(2, 2));
    dialog.reject();
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.ShowHelp(), 46);
  int links = 0;
  // rfind with position 0 matches only at the start of the string, so each call beginning with
  // "OpenLink" adds 1. The button and the direct ShowHelp call make 2.
  for (const std::string& call : host_.calls) links += call.rfind("OpenLink", 0) == 0;
  EXPECT_EQ(links, 2);
  EXPECT_EQ(platform_.beeps, std::vector<unsigned>{0xFFFFFFFFu});
  CVGPDialog noTopic(140);
  EXPECT_EQ(noTopic.ShowHelp(), 0);
  EXPECT_EQ(links, 2);
}

TEST_F(VGPDialogTest, AResizableDialogKeepsItsFirstSizeAsTheLeast) {
  Record record;
  TestDialog dialog(nullptr, &record);
  // A zero entry ends the layout. OK follows the right and bottom edges, so growing the dialog by
  // 40 and 10 moves it by exactly (40, 10).
  const ControlLayoutEntry layout[] = {{kIdOk, kLayoutMoveRight | kLayoutMoveDown, 0}, {0, 0, 0}};
  dialog.SetResizeLayout(true, layout);
  QSize first, shrunk;
  QPoint okBefore, okAfter;
  WhenShown([&] {
    first = dialog.size();
    okBefore = dialog.control(kIdOk)->pos();
    dialog.resize(first.width() + 40, first.height() + 10);
    okAfter = dialog.control(kIdOk)->pos();
    // Far below the first size, so the dialog must stop at that size instead.
    dialog.resize(10, 10);
    shrunk = dialog.size();
    dialog.reject();
  });
  dialog.DoModal();
  EXPECT_EQ(dialog.MinimumTrackSize(), first);
  EXPECT_EQ(shrunk, first);
  EXPECT_EQ(okAfter, okBefore + QPoint(40, 10));
}

TEST_F(VGPDialogTest, ADialogOpenedFromAnotherLeavesTheOuterOneDisabledUntilItCloses) {
  Record record;
  // Both flags start at the opposite of the expected value, so the test fails if the inner dialog
  // never ran.
  bool outerEnabledDuringInner = true;
  bool innerAnswer = true;
  TestDialog outer(nullptr, &record);
  RegisterVGPDialogKind(77, [&](int picking, DialogCompletion callback, void* context) {
    EXPECT_EQ(picking, 1);
    auto dialog = std::make_unique<TestDialog>(std::move(callback), static_cast<Record*>(context));
    TestDialog* inner = dialog.get();
    // The timer fires once the inner dialog's loop runs, after this factory has returned; hence
    // the pointer is captured by value. The factory is not given the help topic, so the 12 must
    // have been set on the dialog afterwards.
    QTimer::singleShot(0, inner, [&, inner] {
      outerEnabledDuringInner = outer.isEnabled();
      EXPECT_EQ(inner->GetHelpTopic(), 12);
      inner->reject();
    });
    return dialog;
  });
  WhenShown([&] {
    // Blocks until the inner dialog closes and answers false for a cancel.
    innerAnswer = (*FindDialogKind(77))(1, nullptr, &record, 12);
    EXPECT_TRUE(outer.isEnabled());
    outer.accept();
  });
  EXPECT_EQ(outer.DoModal(), kIdOk);
  // Registering null removes the kind, whose factory refers to locals of this test.
  RegisterVGPDialogKind(77, nullptr);
  EXPECT_FALSE(outerEnabledDuringInner);
  EXPECT_FALSE(innerAnswer);
  EXPECT_EQ(FindDialogKind(77), nullptr);
}

// The shell's idle driver serves the dialog's loop as it serves the main one:
// an idle pass inside the dialog's run carries out the pending quit request.
TEST_F(VGPDialogTest, TheIdleWorkGoesOnWhileADialogRuns) {
  Record record;
  TestDialog dialog(nullptr, &record);
  bool idlePassRan = false;
  IdleDriver driver([&] {
    // The idle work itself closes the dialog; without an idle pass inside the modal run nothing
    // here would end it.
    idlePassRan = dialog.InModalLoop();
    dialog.reject();
  });
  WhenShown([] { RaiseQuitRequest(0, 0); });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  // The request is global state and would otherwise still be pending for later tests.
  ResetQuitRequest();
  EXPECT_TRUE(idlePassRan);
}

// With the picking filter's hooks set, a picking dialog leaves the main window
// usable, heads the chain of picking dialogs while it runs, installs the filter
// when activated and removes it when it goes; picks come back through the
// filter's routine.
TEST_F(VGPDialogTest, APickingDialogInstallsTheFilterWhileActive) {
  Record record;
  std::vector<std::string> hookCalls;
  std::function<void(const SketchPickHandler&)> applyPick;
  SetDialogPickingHooks({[&](QWidget*, std::function<void(const SketchPickHandler&)> apply) {
                           hookCalls.push_back("install");
                           // Kept so that the test can play the filter's part and deliver a pick
                           // itself.
                           applyPick = std::move(apply);
                         },
                         [&](QWidget*) { hookCalls.push_back("remove"); }, nullptr});
  TestDialog dialog(nullptr, &record, true);
  bool headWhileRunning = false, mainUsable = false;
  QString shownAfterPick;
  WhenShown([&] {
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    headWhileRunning = CurrentPickingDialog() == &dialog && PickingActive();
    mainUsable = QApplication::activeModalWidget() == nullptr;
    ASSERT_TRUE(applyPick);
    // The handler writes "8" and asks for a reload. Without that reload the edit would still show
    // "1", and accepting would save it over the picked value.
    applyPick([](void* context) {
      static_cast<Record*>(context)->distance = QStringLiteral("8");
      return 1;
    });
    shownAfterPick = qobject_cast<QLineEdit*>(dialog.control(1019))->text();
    dialog.accept();
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // The hooks capture locals of this test by reference, so they are cleared before those go away.
  SetDialogPickingHooks({});
  EXPECT_TRUE(headWhileRunning);
  EXPECT_TRUE(mainUsable);
  EXPECT_EQ(shownAfterPick, QStringLiteral("8"));
  EXPECT_EQ(record.distance, QStringLiteral("8"));
  // Each activation installs it and each deactivation removes it again.
  ASSERT_FALSE(hookCalls.empty());
  // An even count with installs at even positions means that each install is followed by its
  // removal.
  EXPECT_EQ(hookCalls.size() % 2, 0u);
  for (size_t i = 0; i < hookCalls.size(); ++i) EXPECT_EQ(hookCalls[i], i % 2 ? "remove" : "install") << i;
  EXPECT_FALSE(PickingActive());
}

// A combo box's list going down and up sets and clears the flag the picking
// filter reads, and the drop-down reaches the dialog as a notification; user
// edits of an editable combo box are notified, texts set by the program not.
TEST_F(VGPDialogTest, ComboBoxesReportTheirListAndTheirEdits) {
  class FontDialog : public CVGPDialog {
   public:
    FontDialog() : CVGPDialog(180) {}
    std::vector<int> notifications;

   protected:
    void OnControlNotify(int code, QWidget*) override { notifications.push_back(code); }
  } dialog;
  bool openWhileDown = false, openAfterUp = true;
  WhenShown([&] {
    auto* list = qobject_cast<QComboBox*>(dialog.control(1121));
    auto* size = qobject_cast<QComboBox*>(dialog.control(1122));
    ASSERT_TRUE(list && size && size->isEditable());
    // Qt does not open the list of an empty combo box, so it needs items first.
    list->addItems({QStringLiteral("A"), QStringLiteral("B")});
    list->showPopup();
    openWhileDown = ComboListOpen();
    list->hidePopup();
    openAfterUp = ComboListOpen();
    // Set by the program, so it must not be notified; the single key typed below accounts for the
    // one edit update expected.
    size->setEditText(QStringLiteral("12"));
    size->lineEdit()->setFocus();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("3"));
    dialog.reject();
  });
  dialog.DoModal();
  EXPECT_TRUE(openWhileDown);
  EXPECT_FALSE(openAfterUp);
  EXPECT_EQ(std::count(dialog.notifications.begin(), dialog.notifications.end(), kNotifyComboDropDown), 1);
  EXPECT_EQ(std::count(dialog.notifications.begin(), dialog.notifications.end(), kNotifyComboEditUpdate), 1);
}

}  // namespace
}  // namespace vgp
