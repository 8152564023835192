// The number field: what it lets through, how it shows and reads numbers,
// when it complains about a text that is no value and when it keeps quiet.

#include "dialogs/widgets/smart_edit.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include "dialogs/widgets/attach_smart_edit.h"
#include "dialogs/widgets/cancelling_source.h"
#include "dialogs/widgets/live_update_event.h"
#include "platform/drawing/ui_font_faces.h"
#include "platform/services/string_list_table.h"
#include "support/qt_widget_application.h"
#include "support/recording_host.h"

namespace vgp::testing {
namespace {

// One message box as the recording host notes it. Tests compare the whole list of calls with it,
// so a second message or another wording fails.
const std::string kExpressionMessage = "ShowErrorMessage ok [必须是数值] [请输入一个合法的表达式。] help 0";

// A dialog that keeps the cancelling mark and counts live updates; it may
// read the field back while it is told of an edit, as a live dialog does.
class OwnerDialog : public QDialog, public CancellingSource {
 public:
  bool Cancelling() const override { return cancelling; }
  // Takes the live update for itself and passes other events on to QDialog. The field is read
  // while it is still telling of the edit, with a context that would otherwise allow a message, so
  // a read that is not silent would show up in the host's calls.
  bool event(QEvent* e) override {
    if (e->type() == LiveUpdateEventType()) {
      ++updates;
      // Null until a test sets it, so other tests count the updates without reading the field.
      if (field) {
        ExchangeContext saving(this, true);
        double value = 0.0;
        readsDuringUpdates.push_back(field->GetValue(value, &saving));
      }
      return true;
    }
    return QDialog::event(e);
  }
  bool cancelling = false;
  int updates = 0;
  SmartEdit* field = nullptr;
  std::vector<bool> readsDuringUpdates;
};

// The message box takes the focus, as a real one does.
class FocusTakingHost : public ScopedRecordingHost {
 public:
  int32_t ShowErrorMessage(bool answerOnly, std::u16string_view text, std::u16string_view caption, int helpValue,
                           bool keepIdle) override {
    const int32_t answer = RecordingHost::ShowErrorMessage(answerOnly, text, caption, helpValue, keepIdle);
    // The call is noted first and the focus moved second, so the field loses the focus while its
    // own message is still being shown. Without a box the host only records.
    if (box) box->setFocus();
    return answer;
  }
  QWidget* box = nullptr;
};

class SmartEditTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureWidgetApplication(); }
  // A shown, active dialog holding a field and a second edit to move to.
  SmartEdit* OpenField(const char16_t* accepted = nullptr, bool escapeLeaves = false) {
    auto* group = new QGroupBox(&dialog);  // fields sit deeper than the dialog itself
    auto* layout = new QVBoxLayout(group);
    field = new SmartEdit(accepted, group, escapeLeaves);
    other = new QLineEdit(group);
    layout->addWidget(field);
    layout->addWidget(other);
    auto* outer = new QVBoxLayout(&dialog);
    outer->addWidget(group);
    dialog.show();
    dialog.activateWindow();
    // A widget reports the focus only in the active window, so the focus is set after the dialog
    // has become active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus();
    return field;
  }
  // Replaces the text as the user would: select all, type.
  void Type(const char* text) {
    field->selectAll();
    // Typing an empty string sends no key at all, so the selected text is removed with Backspace
    // instead.
    if (*text == 0) {
      QTest::keyClick(field, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(field, text);
    }
  }
  // The application comes before the dialog member.
  bool applicationMade = (EnsureWidgetApplication(), true);
  // Declared before the dialog and so destroyed after it: a field that goes down with the dialog
  // still finds its host.
  FocusTakingHost host;
  OwnerDialog dialog;
  SmartEdit* field = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(SmartEditTest, LetsThroughOnlyTheCharactersOfANumber) {
  OpenField();
  // The x is dropped without stopping the typing, which leaves 12.
  QTest::keyClicks(field, "1x2");
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  QTest::keyClicks(field, "p");
  EXPECT_EQ(field->text(), QStringLiteral("12π"));
  QTest::keyClicks(field, "+(3.5)^2-4*1/8");
  EXPECT_EQ(field->text(), QStringLiteral("12π+(3.5)^2-4*1/8"));
  QTest::keyClicks(field, "P");  // the capital gives pi too
  EXPECT_EQ(field->text(), QStringLiteral("12π+(3.5)^2-4*1/8π"));
  EXPECT_EQ(field->cursorPosition(), field->text().size());
  EXPECT_TRUE(field->Changed());
  EXPECT_TRUE(field->IsAcceptedChar(u'π'));
  EXPECT_FALSE(field->IsAcceptedChar(u'p')) << "the set holds the substitute, not the letter";
}

TEST_F(SmartEditTest, APointTypedBecomesTheProgramsDecimalCharacter) {
  // The decimal character is shared by all fields. It is set before the field is made and put back
  // right after the typing, so later tests find the point again.
  SmartEdit::SetDecimalCharacter(u',');
  OpenField();
  QTest::keyClicks(field, "1.5");
  SmartEdit::SetDecimalCharacter(u'.');
  EXPECT_EQ(field->text(), QStringLiteral("1,5"));
  // The field's accepted set keeps the comma although the program's character is a point again by
  // now.
  EXPECT_EQ(field->AcceptedChars().front(), u',');
}

TEST_F(SmartEditTest, AFieldWithoutTheDecimalCharacterShowsWholeNumbersCutNotRounded) {
  // The accepted set has no decimal character, which is what makes this a whole-number field. The
  // cut goes toward zero: -3.9 shows as -3 and not as -4.
  SmartEdit whole(u"0123456789-", nullptr, false);
  const std::pair<double, const char*> cases[] = {{2.7, "2"}, {0.4, "0"}, {-3.9, "-3"}, {12.0, "12"}};
  for (const auto& [value, shown] : cases) {
    whole.SetValue(value);
    EXPECT_EQ(whole.text(), QString::fromUtf8(shown)) << value;
  }
}

TEST_F(SmartEditTest, AValueSetIsReadBackWithoutEvaluatingItsText) {
  SmartEdit third(nullptr, nullptr, false);
  third.SetValue(1.0 / 3.0);
  EXPECT_EQ(third.text(), QStringLiteral("0.333"));
  double value = 0.0;
  ASSERT_TRUE(third.GetValue(value, nullptr));
  // The text holds three decimals only; evaluating it would give 0.333, so equality with the full
  // third shows that the stored number is returned.
  EXPECT_EQ(value, 1.0 / 3.0);
  float single = 0.0f;
  ASSERT_TRUE(third.GetFloatValue(single, nullptr));
  EXPECT_EQ(single, static_cast<float>(1.0 / 3.0));
  EXPECT_EQ(third.GetUnitCode(), SmartEdit::kNoUnit);
}

TEST_F(SmartEditTest, TypedCalculationsAreEvaluatedButTheStoredValueStays) {
  OpenField();
  field->SetValue(4.0);
  Type("3*(2+1)");
  double value = 0.0;
  ASSERT_TRUE(field->GetValue(value, nullptr));
  // The parentheses count: 3*(2+1) is 9, while working from left to right without them would give
  // 7.
  EXPECT_EQ(value, 9.0);
  EXPECT_TRUE(field->HasValidValue());
  field->RoundValueToTenths();
  // Rounding reads the typed calculation and replaces it with its result, shown with one decimal.
  EXPECT_EQ(field->text(), QStringLiteral("9.0"));
  Type("1.04");
  field->RoundValueToTenths();
  ASSERT_TRUE(field->GetValue(value, nullptr));
  EXPECT_EQ(value, 1.0);
  // 2.25 has an exact binary form and so is a true half; rounding halves to the even digit would
  // give -2.2.
  field->SetValue(-2.25);
  field->RoundValueToTenths();
  ASSERT_TRUE(field->GetValue(value, nullptr));
  EXPECT_DOUBLE_EQ(value, -2.3) << "half away from zero";
}

TEST_F(SmartEditTest, AnEmptyFieldInAnExchangeComplainsAndGetsItsValueBackSelected) {
  OpenField();
  field->SetValue(3.5);
  Type("");
  ASSERT_TRUE(field->text().isEmpty());
  ExchangeContext saving(&dialog, true);
  double value = 0.0;
  // An empty text counts as no value. The message comes once, the exchange fails, and the field
  // returns to the 3.5 set before the typing, selected so that the next key replaces it.
  EXPECT_FALSE(field->GetValue(value, &saving));
  EXPECT_EQ(host.calls, std::vector<std::string>{kExpressionMessage});
  EXPECT_TRUE(saving.Failed());
  EXPECT_EQ(field->text(), QStringLiteral("3.5"));
  EXPECT_EQ(field->selectedText(), QStringLiteral("3.5"));
  EXPECT_TRUE(field->hasFocus());
}

TEST_F(SmartEditTest, ValidationKeepsQuietWhileCancellingNotifyingOrQuiet) {
  OpenField();
  field->SetValue(1.0);
  // An unfinished calculation, which stays in the field through all the steps below.
  Type("2+");
  double value = 0.0;

  dialog.cancelling = true;
  EXPECT_TRUE(field->IsParentCancelling());
  // Each step gets a context of its own, so that a failure marked in one could not be taken for a
  // failure in the next.
  ExchangeContext whileCancelling(&dialog, true);
  EXPECT_FALSE(field->GetValue(value, &whileCancelling));
  EXPECT_FALSE(whileCancelling.Failed()) << "a silent refusal does not fail the exchange";
  dialog.cancelling = false;

  field->SetQuiet(true);
  ExchangeContext whileQuiet(&dialog, true);
  EXPECT_FALSE(field->GetValue(value, &whileQuiet));
  field->SetQuiet(false);

  // No context: only the answer.
  EXPECT_FALSE(field->GetValue(value, nullptr));
  // The variable started at 0, so a refused read still hands out the last good number, the 1.0 set
  // above.
  EXPECT_EQ(value, 1.0);
  EXPECT_TRUE(host.calls.empty());

  // The same text with none of the silencing conditions left: the message now appears, so the
  // silence above came from those conditions and not from the text.
  ExchangeContext plain(&dialog, true);
  EXPECT_FALSE(field->GetValue(value, &plain));
  EXPECT_EQ(host.calls, std::vector<std::string>{kExpressionMessage});
}

TEST_F(SmartEditTest, EveryEditTellsTheDialogWhichReadsItBackSilently) {
  OpenField();
  dialog.field = field;
  // Each key is an edit of its own: after 7 the field reads as a number, and after 7+ it does not.
  QTest::keyClicks(field, "7+");
  EXPECT_EQ(dialog.updates, 2);
  EXPECT_EQ(dialog.readsDuringUpdates, (std::vector<bool>{true, false}));
  EXPECT_TRUE(host.calls.empty()) << "no message while the dialog is being told of the edit";
  // A text the program sets is not the user's edit.
  field->SetValue(5.0);
  EXPECT_EQ(dialog.updates, 2);
}

TEST_F(SmartEditTest, ABadFieldComplainsOnceEvenWhenTheMessageTakesTheFocus) {
  OpenField();
  field->SetValue(1.0);
  Type("3*");
  // Read in an exchange while it holds the focus: the box takes the focus,
  // and the field losing it must not report the same text again.
  host.box = other;
  ExchangeContext saving(&dialog, true);
  double value = 0.0;
  EXPECT_FALSE(field->GetValue(value, &saving));
  // The exchange and the loss of focus would each complain by themselves; a single entry shows
  // that the second was held back.
  EXPECT_EQ(host.calls, std::vector<std::string>{kExpressionMessage});
  EXPECT_TRUE(field->hasFocus()) << "the failed exchange returns to the field";
  // A wrong text is kept and selected for correction, unlike an empty one, which gets the old
  // value back.
  EXPECT_EQ(field->selectedText(), QStringLiteral("3*"));
  // The mark of a report under way is gone once the message has returned; left standing, it would
  // still name this field.
  EXPECT_EQ(SmartEditBeingReported(), nullptr);
}

TEST_F(SmartEditTest, LeavingABadFieldComplainsUnlessCancelling) {
  OpenField();
  field->SetValue(1.0);
  Type("3*");
  // No exchange is involved here: losing the focus is enough to have the text checked.
  other->setFocus();
  EXPECT_EQ(host.calls, std::vector<std::string>{kExpressionMessage});
  // The message is there at once, but the return of the focus is looked for only after the waiting
  // events have run.
  QCoreApplication::processEvents();
  EXPECT_TRUE(field->hasFocus()) << "the user is sent back to the field";

  host.calls.clear();
  // The text is still wrong, yet with the dialog cancelling there is no message and the focus
  // stays where the user put it.
  dialog.cancelling = true;
  other->setFocus();
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(SmartEditTest, EscapeLeavesTheFieldForTheMainWindowOnlyWhenAsked) {
  OpenField();
  // The field was made without escapeLeaves, so the key goes on to the dialog, which closes on it.
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible()) << "an ordinary field lets Escape close its dialog";

  QMainWindow main;
  auto* barField = new SmartEdit(nullptr, &main, true);
  main.setCentralWidget(barField);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  barField->setFocus();
  ASSERT_TRUE(barField->hasFocus());
  QTest::keyClick(barField, Qt::Key_Escape);
  EXPECT_FALSE(barField->hasFocus());
  // The focus goes to the window itself and not to some other widget in it.
  EXPECT_EQ(QApplication::focusWidget(), &main);
}

TEST_F(SmartEditTest, SelectAllOnClickSelectsTheWholeText) {
  OpenField();
  field->SetValue(12.5);
  field->SetSelectAllOnClick(true);
  // A click this far left would by itself only place the cursor, so the selection must come from
  // the setting.
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(3, field->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(field->selectedText(), QStringLiteral("12.5"));
  field->deselect();
  // The setting covers keys as well: Left selects the whole text again instead of moving the
  // cursor.
  QTest::keyClick(field, Qt::Key_Left);
  QCoreApplication::processEvents();
  EXPECT_EQ(field->selectedText(), QStringLiteral("12.5"));
}

TEST_F(SmartEditTest, TheSpeedFieldTakesTheExtraCharactersOfItsList) {
  SmartEdit speed(nullptr, nullptr, true);
  const std::u16string extra = GetListString(3, 30);
  // With an empty string both loops below would pass without checking a single character.
  ASSERT_FALSE(extra.empty());
  for (char16_t c : extra) EXPECT_FALSE(speed.IsAcceptedChar(c));
  // Before this call the field refuses each of the extra characters, and after it the same field
  // accepts them all.
  speed.AppendAcceptedChars();
  for (char16_t c : extra) EXPECT_TRUE(speed.IsAcceptedChar(c));
}

TEST_F(SmartEditTest, TheFieldShowsTheInterfaceFace) {
  SmartEdit plain(nullptr, nullptr, false);
  EXPECT_EQ(plain.font().family(), QString::fromStdU16String(GetDefaultUiFontFace()));
  EXPECT_EQ(plain.font().pointSizeF(), QLineEdit().font().pointSizeF()) << "only the face changes";
}

TEST_F(SmartEditTest, AttachingPutsANumberFieldInThePlaceOfATemplateEdit) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* before = new QLineEdit(&page);
  auto* edit = new QLineEdit(QStringLiteral("2.5"), &page);
  auto* after = new QLineEdit(&page);
  for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(edit), static_cast<QWidget*>(after)}) {
    layout->addWidget(w);
  }
  // Disabled so that the test can see the state carried over to the new field.
  edit->setEnabled(false);
  ControlTable controls;
  controls.add(1100, edit);
  controls.add(1101, new QLabel(&page));
  SmartEdit* field = AttachSmartEdit(controls, 1100, u"0123456789");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(controls.control(1100), field);
  // The field takes the middle place in the layout, and the old edit is no longer in it.
  EXPECT_EQ(layout->indexOf(field), 1);
  EXPECT_EQ(layout->indexOf(edit), -1);
  // Runs the deferred deletions now, so the checks below hold after the old edit is gone and not
  // just while it waits to be deleted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(field->text(), QStringLiteral("2.5"));
  EXPECT_FALSE(field->isEnabled());
  // The Tab order is kept too: the field follows the widget that stood before the old edit.
  EXPECT_EQ(before->nextInFocusChain(), field);
  EXPECT_EQ(field->AcceptedChars(), u"0123456789");
  EXPECT_EQ(AttachSmartEdit(controls, 1101, nullptr), nullptr) << "a label is no edit";
  // No control was added under 1102, and the answer is null as it is for a control of the wrong
  // kind.
  EXPECT_EQ(AttachSmartEdit(controls, 1102, nullptr), nullptr);
}

}  // namespace
}  // namespace vgp::testing
