// A dialog field that holds a typed number or a picked object: which of its
// two widgets shows, typing over a picked object, reading the number back,
// and the focus staying in the field while it switches.

#include "dialogs/widgets/value_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "VGPCore/construction/labels/object_names.h"
#include "VGPCore/text/captions/caption_sketch_fixture.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

constexpr int kEditId = 101;
constexpr int kObjectId = 102;
constexpr int kOtherId = 103;
const QRect kEditRect(10, 20, 120, 24);

// The field is tied by pointer to number_ and object_. A test changes these slots as the dialog's
// owner would and calls Refresh to have the widgets follow; reading and typing write back into the
// same slots.
class ValueFieldTest : public CaptionSketchTest {
 protected:
  void SetUp() override {
    CaptionSketchTest::SetUp();
    dialog_.resize(300, 120);
    auto* edit = new QLineEdit(&dialog_);
    edit->setGeometry(kEditRect);
    auto* objectControl = new QPushButton(&dialog_);
    objectControl->setGeometry(10, 60, 80, 24);
    other_ = new QPushButton(QStringLiteral("other"), &dialog_);
    other_->setGeometry(150, 60, 80, 24);
    controls_.add(kEditId, edit);
    controls_.add(kObjectId, objectControl);
    controls_.add(kOtherId, other_);
    // Attached once both controls are in the table with their geometry set, since the field takes
    // over their ids and the edit's place.
    ASSERT_TRUE(field_.Attach(controls_, kEditId, kObjectId, &number_, &object_));
    dialog_.show();
    dialog_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the field lets go first, then the dialog hides, and
    // the base fixture comes last.
    field_.Detach();
    dialog_.hide();
    CaptionSketchTest::TearDown();
  }

  // Gives the point a label so that its caption can be recognised by the letter; the answer is
  // null when no point could be made.
  GObj* NamedPoint(std::u16string_view name) {
    GObj* point = Point(5, 7);
    if (point) SetUserLabel(point, name, false);
    return point;
  }
  static bool Showing(QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }
  // Not the opposite of Showing: a widget that is hidden but still enabled is neither, so a switch
  // done halfway fails both checks.
  static bool Gone(QWidget* widget) { return !widget->isVisible() && !widget->isEnabled(); }

  // The application comes before the dialog that is a member.
  struct ApplicationFirst {
    ApplicationFirst() { EnsureWidgetApplication(); }
  } application_;
  QDialog dialog_;
  ControlTable controls_;
  QPushButton* other_ = nullptr;
  ValueField field_;
  double number_ = 0.0;
  GObj* object_ = nullptr;
};

TEST_F(ValueFieldTest, BothWidgetsTakeTheEditsPlaceAndAnswerToTheirIds) {
  SmartEdit* edit = field_.Edit();
  CMFSGObjWnd* button = field_.ObjectButton();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(button, nullptr);
  // The exchange reaches the field's widgets, not the template's controls.
  EXPECT_EQ(controls_.control(kEditId), edit);
  EXPECT_EQ(controls_.control(kObjectId), button);
  EXPECT_EQ(field_.FieldRect(), kEditRect);
  EXPECT_EQ(edit->geometry(), kEditRect);
  EXPECT_EQ(button->geometry(), kEditRect);
  // Never smaller than its place while it shows no caption.
  EXPECT_EQ(field_.ContentSize(), kEditRect.size());
  const QRect moved(40, 50, 90, 30);
  // Both widgets move, whichever of them is showing, so a later switch does not jump back to the
  // old place.
  field_.MoveTo(moved);
  EXPECT_EQ(edit->geometry(), moved);
  EXPECT_EQ(button->geometry(), moved);
}

TEST_F(ValueFieldTest, WithoutAnObjectTheNumberShowsAndWithOneTheObjectsCaption) {
  number_ = 2.5;
  field_.Refresh();
  SmartEdit* edit = field_.Edit();
  CMFSGObjWnd* button = field_.ObjectButton();
  EXPECT_EQ(edit->text(), QStringLiteral("2.5"));
  EXPECT_TRUE(Showing(edit));
  EXPECT_TRUE(Gone(button));
  EXPECT_EQ(field_.ActiveControl(), edit);
  EXPECT_EQ(field_.ActiveControl()->geometry(), kEditRect);
  EXPECT_FALSE(field_.HoldsObject());

  object_ = NamedPoint(u"Q");
  ASSERT_NE(object_, nullptr);
  // Setting the slot alone changes nothing on the screen; Refresh compares it with what is shown
  // and switches.
  field_.Refresh();
  EXPECT_TRUE(Showing(button));
  EXPECT_TRUE(Gone(edit));
  EXPECT_EQ(edit->text(), QString());
  EXPECT_TRUE(button->PlainText().contains(QStringLiteral("Q"))) << button->PlainText().toStdString();
  EXPECT_EQ(field_.ActiveControl(), button);
  EXPECT_TRUE(field_.HasContent());

  // The object given back: the number returns and the caption is dropped.
  object_ = nullptr;
  number_ = -4;
  field_.Refresh();
  // A whole number is shown with one decimal, so -4 reads as -4.0.
  EXPECT_EQ(edit->text(), QStringLiteral("-4.0"));
  EXPECT_TRUE(Showing(edit));
  EXPECT_TRUE(Gone(button));
  EXPECT_EQ(button->Tree(), nullptr);
}

TEST_F(ValueFieldTest, TypingOverAPickedObjectDropsItAndShowsTheTypedCharacter) {
  object_ = NamedPoint(u"Q");
  field_.Refresh();
  field_.Focus();
  ASSERT_TRUE(field_.ObjectButton()->hasFocus());

  // One call does the whole switch: it empties the caller's object slot, drops the caption, shows
  // the edit and puts the character in it.
  field_.TypeCharacter(u'3');
  SmartEdit* edit = field_.Edit();
  EXPECT_EQ(object_, nullptr);
  EXPECT_EQ(field_.ObjectButton()->Tree(), nullptr);
  EXPECT_TRUE(Showing(edit));
  EXPECT_TRUE(Gone(field_.ObjectButton()));
  EXPECT_EQ(edit->text(), QStringLiteral("3"));
  EXPECT_EQ(edit->cursorPosition(), 1);
  // Were the 3 left selected, the next key would replace it instead of following it.
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_TRUE(edit->hasFocus()) << "the typing goes on in the edit";
  // The typed character is the field's value now.
  ASSERT_TRUE(field_.ReadNumber(nullptr));
  EXPECT_EQ(number_, 3.0);
}

TEST_F(ValueFieldTest, ATypedCharacterIsTurnedAsTheEditTurnsItOrDroppedWhenRefused) {
  struct Case {
    char16_t typed;
    QString shown;
  };
  const Case cases[] = {
      {u'p', QString(QChar(SmartEdit::ConvertTypedCharacter(u'p')))},  // pi
      {u'x', QString()},                                               // not a number character
  };
  for (const Case& c : cases) {
    // Typing clears the slot, so each case needs a new object to type over.
    object_ = NamedPoint(u"Q");
    field_.Refresh();
    field_.TypeCharacter(c.typed);
    // Even a refused character drops the object; x then leaves an empty edit on show.
    EXPECT_EQ(object_, nullptr);
    EXPECT_EQ(field_.Edit()->text(), c.shown) << char(c.typed);
    EXPECT_TRUE(Showing(field_.Edit()));
  }
  // Makes sure that the first case does test a conversion: if p came back unchanged, the expected
  // text would prove nothing.
  EXPECT_NE(SmartEdit::ConvertTypedCharacter(u'p'), u'p');
}

TEST_F(ValueFieldTest, ReadNumberTakesAValueAndRefusesOtherTextQuietlyLeavingTheSlot) {
  number_ = 8;
  field_.Refresh();
  field_.Edit()->TypeText(QStringLiteral("1+2*3"));
  ExchangeContext saving(&dialog_, true);
  ASSERT_TRUE(field_.ReadNumber(&saving));
  // Multiplication goes first: 1+2*3 is 7, where reading from left to right would give 9.
  EXPECT_EQ(number_, 7.0);

  field_.Edit()->TypeText(QStringLiteral("2*("));
  EXPECT_FALSE(field_.HasContent());
  ExchangeContext again(&dialog_, true);
  // Compared by number, since the host may already hold calls made before this point.
  const size_t callsBefore = host_.calls.size();
  EXPECT_FALSE(field_.ReadNumber(&again));
  EXPECT_EQ(number_, 7.0) << "a refused text leaves the slot alone";
  // The field is quiet: no message, and the exchange is not abandoned.
  EXPECT_FALSE(again.Failed());
  EXPECT_EQ(host_.calls.size(), callsBefore) << host_.calls.back();

  // With an object held the edit is not read at all.
  object_ = NamedPoint(u"Q");
  field_.Refresh();
  field_.Edit()->TypeText(QStringLiteral("2*("));
  // The unfinished text in the hidden edit is passed over: the read succeeds, and the slot keeps
  // its 7.
  EXPECT_TRUE(field_.ReadNumber(&again));
  EXPECT_EQ(number_, 7.0);
}

TEST_F(ValueFieldTest, TheFocusStaysInTheFieldWhenItSwitchesWidgetsAndIsNotTakenFromElsewhere) {
  number_ = 1;
  field_.Refresh();
  field_.Focus();
  SmartEdit* edit = field_.Edit();
  CMFSGObjWnd* button = field_.ObjectButton();
  ASSERT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), edit->text()) << "Focus selects the whole number";

  object_ = NamedPoint(u"Q");
  field_.Refresh();
  // The edit that had the focus is hidden by the switch, so the field must hand the focus on to
  // the button.
  EXPECT_TRUE(button->hasFocus());
  EXPECT_TRUE(field_.HasFocus());

  object_ = nullptr;
  field_.Refresh();
  EXPECT_TRUE(edit->hasFocus());

  // A field without the focus leaves it where it is.
  other_->setFocus();
  ASSERT_TRUE(other_->hasFocus());
  // The field switches widgets here as well, but since it did not have the focus it must not take
  // it.
  object_ = NamedPoint(u"R");
  field_.Refresh();
  EXPECT_TRUE(other_->hasFocus());
  EXPECT_FALSE(field_.HasFocus());
}

TEST_F(ValueFieldTest, TheEditIsTintedWhileFocusedAndOtherWidgetsAreNotItsConcern) {
  field_.Refresh();
  QColor background;
  QBrush brush;
  // The focus is put elsewhere first, so the white below is the colour of an edit without it.
  other_->setFocus();
  ASSERT_TRUE(field_.CtlColor(field_.Edit(), background, brush));
  EXPECT_EQ(background, QColor(Qt::white));
  field_.Focus();
  ASSERT_TRUE(field_.CtlColor(field_.Edit(), background, brush));
  // The object button's focus colour 0xD0D0FF (blue, green, red bytes).
  EXPECT_EQ(background, QColor(0xFF, 0xD0, 0xD0));
  EXPECT_EQ(brush.color(), background);
  EXPECT_FALSE(field_.CtlColor(other_, background, brush));
  // Even the field's own button gets false: only the edit is coloured through this call.
  EXPECT_FALSE(field_.CtlColor(field_.ObjectButton(), background, brush));
}

}  // namespace
}  // namespace vgp::testing
