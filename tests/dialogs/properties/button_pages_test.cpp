// The pages of hide/show, move and scroll buttons: the button's settings on
// the radios and boxes, what OK writes back, the select box that only a
// showing button offers, and the speeds of the move page.

#include <QAbstractButton>
#include <QComboBox>

#include "VGPCore/kinds/buttons/button_object.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

// Each test makes a button, opens the sheet at its page, works the controls by id as a user would,
// and then reads the stored type, options and optionValue.
class ButtonPagesTest : public PropertySheetTest {
 protected:
  // With options left at 0 the button starts with no option bit set, which is the state the first
  // radio checks below rely on.
  GObj* Button(int32_t type, std::initializer_list<GObj*> targets, uint16_t options = 0) {
    ButtonInit init;
    init.type = type;
    init.options = options;
    return Make(kButtonRow, targets, &init);
  }
  // A control that is missing counts as unchecked, so a true result proves both that the control
  // is there and that it is on.
  static bool Checked(CPropDlg& sheet, int aspect, int id) {
    auto* button = ControlOf<QAbstractButton>(sheet, aspect, id);
    return button && button->isChecked();
  }
};

TEST_F(ButtonPagesTest, EachButtonTypeHasItsOwnPageAfterTheLabelPage) {
  GObj* a = Point(10, 10);
  GObj* b = Point(50, 10);
  struct Case {
    int32_t type;
    bool pair;  // a move button moves one point to another
    QString title;
    int aspect;
  };
  // Hide and show buttons share one page and one title, so the first two rows differ only in the
  // type.
  const Case cases[] = {
      {kHideButton, false, QStringLiteral("隐藏/显示"), kPropHideShowButton},
      {kShowButton, false, QStringLiteral("隐藏/显示"), kPropHideShowButton},
      {kMoveButton, true, QStringLiteral("移动"), kPropMoveButton},
      {kScrollButton, false, QStringLiteral("滚动"), kPropScrollButton},
  };
  for (const Case& c : cases) {
    GObj* button = c.pair ? Button(c.type, {a, b}) : Button(c.type, {a});
    ASSERT_NE(button, nullptr) << c.type;
    Open(button, c.aspect, [&](CPropDlg& sheet) {
      // A failed ASSERT leaves only this lambda, not the test, so the loop still goes on to the
      // other types.
      ASSERT_EQ(sheet.PageCount(), 3) << c.type;
      EXPECT_EQ(PageTitles(sheet), (QStringList{QStringLiteral("对象"), QStringLiteral("标签"), c.title})) << c.type;
      EXPECT_EQ(sheet.ActiveAspect(), c.aspect);
    });
  }
}

TEST_F(ButtonPagesTest, AHideShowButtonBecomesAToggleThatFadesAndOkWritesItBack) {
  GObj* a = Point(10, 10);
  GObj* button = Button(kHideButton, {a});
  Open(button, kPropHideShowButton, [&](CPropDlg& sheet) {
    EXPECT_TRUE(Checked(sheet, kPropHideShowButton, 1267)) << "a hide button always hides";
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropHideShowButton, 1129)->isEnabled()) << "hiding selects nothing";
    // Radio 1268 is the toggle. A toggle can also show its targets, so the select box 1129 must
    // become usable as soon as it is chosen.
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropHideShowButton, 1268), Qt::LeftButton);
    EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropHideShowButton, 1129)->isEnabled());
    // Only the fade box is clicked and 1129 is left alone, which is why kSelectShown must still be
    // clear after OK.
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropHideShowButton, 1159), Qt::LeftButton);
    sheet.accept();
  });
  // This pointer is read again after the second sheet, so the test also relies on OK writing into
  // the same ButtonObject.
  const ButtonObject* b = ButtonOf(button);
  // The toggle is not a type of its own: it is a bit in options, while type goes on holding hide
  // or show.
  EXPECT_NE(b->options & button_option::kToggle, 0);
  EXPECT_NE(b->options & button_option::kFade, 0);
  EXPECT_EQ(b->options & button_option::kSelectShown, 0);
  EXPECT_EQ(b->type, kHideButton) << "a toggle over a shown object hides it";

  Open(button, kPropHideShowButton, [&](CPropDlg& sheet) {
    // The reverse direction: the bits stored by the first OK must come back as a checked radio and
    // a checked box.
    EXPECT_TRUE(Checked(sheet, kPropHideShowButton, 1268));
    EXPECT_TRUE(Checked(sheet, kPropHideShowButton, 1159));
    // Radio 1266 makes it a plain show button, so OK must change the type and also clear the
    // toggle bit set before.
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropHideShowButton, 1266), Qt::LeftButton);
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropHideShowButton, 1129), Qt::LeftButton);
    sheet.accept();
  });
  EXPECT_EQ(b->type, kShowButton);
  EXPECT_EQ(b->options & button_option::kToggle, 0);
  EXPECT_NE(b->options & button_option::kSelectShown, 0);
}

TEST_F(ButtonPagesTest, TheMovePageOffersFourSpeedsAndKeepsItsTargetChoiceEnabled) {
  // The last argument is an options value of 1, which the page must show as entry 1 of its speed
  // list.
  GObj* button = Button(kMoveButton, {Point(10, 10), Point(60, 10)}, 1);
  Open(button, kPropMoveButton, [&](CPropDlg& sheet) {
    auto* speed = ControlOf<QComboBox>(sheet, kPropMoveButton, 1130);
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->count(), 4);
    EXPECT_EQ(speed->itemText(0), QStringLiteral("慢速"));
    EXPECT_EQ(speed->itemText(3), QStringLiteral("高速"));
    EXPECT_EQ(speed->currentIndex(), 1);
    // Every speed is tried, the last one included, because none of them may disable the two target
    // radios.
    for (int index = 0; index < speed->count(); ++index) {
      speed->setCurrentIndex(index);
      EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropMoveButton, 1266)->isEnabled()) << index;
      EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropMoveButton, 1267)->isEnabled()) << index;
    }
    speed->setCurrentIndex(3);
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropMoveButton, 1267), Qt::LeftButton);
    sheet.accept();
  });
  // The whole value is compared, so the 1 the button started with must be replaced and no other
  // bit may remain.
  EXPECT_EQ(ButtonOf(button)->options, button_option::kMoveAtOnce);
  // The target choice is stored apart from the speed, in the lowest bit of optionValue; radio 1267
  // sets it.
  EXPECT_EQ(ButtonOf(button)->optionValue & 1, 1);
}

TEST_F(ButtonPagesTest, TheScrollPageMovesThePointToTheCentreOrTheCorner) {
  GObj* button = Button(kScrollButton, {Point(10, 10)});
  Open(button, kPropScrollButton, [&](CPropDlg& sheet) {
    // A scroll button made with options 0 shows radio 1145; choosing 1146 must store 1.
    EXPECT_TRUE(Checked(sheet, kPropScrollButton, 1145));
    EXPECT_NE(sheet.PageOfAspect(kPropScrollButton)->Control(65535), nullptr)
        << "the page measures itself by its group box";
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropScrollButton, 1146), Qt::LeftButton);
    sheet.accept();
  });
  EXPECT_EQ(ButtonOf(button)->options, 1);
}

}  // namespace
}  // namespace vgp::testing
