// The link and presentation button pages: the page and button menus of a
// page link with what they show while open, the address of a one-page
// document, and a presentation's modes with its pause kept in bounds.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cstdlib>

#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "dialogs/framework/dialog_units.h"
#include "dialogs/properties/link_page.h"
#include "dialogs/sheets/page_fit.h"
#include "dialogs/widgets/menu_button.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

using vgp::testing::FitOfActivePage;

// The tests need a document with several pages besides the sketch of the base fixture.
// MakeDocument builds it and TearDown destroys it. Two states have to agree: the document's
// current page and the current sketch, in which new objects are made.
class LinkPageTest : public PropertySheetTest {
 protected:
  void TearDown() override {
    // The base fixture's sketch is made current before the document goes, so that the current
    // sketch is never a page of a destroyed document. The base TearDown comes last.
    SetCurrentSketch(sketch_);
    if (document_) CoreDocument_Destroy(document_);
    PropertySheetTest::TearDown();
  }
  // A document of `pages` pages with the first current.
  void MakeDocument(int pages) {
    ASSERT_EQ(CreateCoreDocument(nullptr, &document_), 0);
    for (int i = 0; i < pages; ++i) ASSERT_EQ(AddNewPage(document_, kAddPage, nullptr, false, nullptr), 0);
    // The document's page and the current sketch are set separately. Without the second call,
    // objects made next would not be sure to land on the first page.
    ASSERT_EQ(GoToPage(document_, 0), 0);
    SetCurrentSketch(GetPage(document_, 0));
  }
  GObj* Button(int32_t type, std::initializer_list<GObj*> targets = {}) {
    ButtonInit init;
    init.type = type;
    return Make(kButtonRow, targets, &init);
  }
  // The cast is unchecked and relies on this aspect being served by a PropLinkButtonPage. A null
  // page stays null.
  static PropLinkButtonPage* PageOf(CPropDlg& sheet) {
    return static_cast<PropLinkButtonPage*>(sheet.PageOfAspect(kPropLinkButton));
  }
  // The texts are raw: an ampersand that shows as a character appears doubled, as in "&&".
  static QStringList Texts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
  }

  // Null means there is nothing to destroy, either because MakeDocument was not called or because
  // a test has already destroyed its document.
  CoreDocument* document_ = nullptr;
};

TEST_F(LinkPageTest, APageLinkLeadsToAPageAndAButtonThatKeepsItsLinkNumber) {
  MakeDocument(3);
  Sketch* second = GetPage(document_, 1);
  ASSERT_EQ(Sketch_SetTitle(u"练习 & 答案", second), 0);
  // Buttons are made in the current sketch, so the second page must be current while the targets
  // are made, and the first again before the link is.
  SetCurrentSketch(second);
  GObj* hide = Named(Button(kHideButton, {Point(10, 10)}), u"藏");
  GObj* show = Named(Button(kShowButton, {Point(20, 10)}), u"显");
  Button(kHyperlinkButton);  // a link is no target of a link
  SetCurrentSketch(GetPage(document_, 0));
  GObj* link = Button(kPageLinkButton);
  ASSERT_NE(link, nullptr);

  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    PropLinkButtonPage* page = PageOf(sheet);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1203)->isChecked());
    EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropLinkButton, 1212)->isHidden());
    // The caller owns the menu that is built here and deletes it once the texts are checked.
    QMenu* pages = page->BuildPageMenu();
    EXPECT_EQ(PageOf(sheet)->ChosenPage(), 0) << "a link made without a page";
    EXPECT_EQ(ControlOf<CMenuButton>(sheet, kPropLinkButton, 1213)->text(), QStringLiteral("（丢失）"));
    EXPECT_EQ(Texts(pages),
              (QStringList{QStringLiteral("（丢失）"), QStringLiteral("练习 && 答案"), QStringLiteral("3页")}))
        << "the lost page first, then every page but the button's own, ampersands kept as text";
    EXPECT_FALSE(pages->actions().at(0)->isEnabled());
    delete pages;
    // The argument is the page's place in the document counted from 1, not its line in the menu.
    // Here 2 is the second page, although that page stands at index 1 below the lost entry.
    page->ChoosePage(2);
    auto* pageButton = ControlOf<CMenuButton>(sheet, kPropLinkButton, 1213);
    ASSERT_NE(pageButton, nullptr);
    EXPECT_EQ(pageButton->text(), QStringLiteral("练习 && 答案"));
    // The hyperlink made on the same page is left out, so only the two buttons with targets follow
    // the entry for none.
    QMenu* buttons = page->BuildButtonMenu();
    EXPECT_EQ(Texts(buttons), (QStringList{QStringLiteral("（无）"), QStringLiteral("藏"), QStringLiteral("显")}));
    delete buttons;
    // Zero stands for no button, so 2 is the second button listed.
    page->ChooseButton(2);
    EXPECT_EQ(ControlOf<CMenuButton>(sheet, kPropLinkButton, 1214)->text(), QStringLiteral("显"));
    sheet.accept();
  });
  const ButtonObject* b = ButtonOf(link);
  EXPECT_EQ(b->type, kPageLinkButton);
  // The page is stored by its id, not by its place in the document.
  EXPECT_EQ(b->pageOrStep, second->pageId);
  // The link and its target are tied by a number: the link holds 1 in optionValue and the target
  // holds the same 1 in reserved. The button that was not chosen keeps 0.
  EXPECT_EQ(b->optionValue, 1);
  EXPECT_EQ(ButtonOf(show)->reserved, 1) << "the target is numbered for the link";
  EXPECT_EQ(ButtonOf(hide)->reserved, 0);

  // Reopened, the page finds the same button again by its number.
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    // Both choices come back as 2, worked out again from the stored page id and link number.
    EXPECT_EQ(PageOf(sheet)->ChosenPage(), 2);
    EXPECT_EQ(PageOf(sheet)->ChosenButton(), 2);
  });
}

TEST_F(LinkPageTest, TheButtonMenuShowsItsPageAndTheHoveredButtonAndPutsBothBack) {
  MakeDocument(2);
  Sketch* first = GetPage(document_, 0);
  Sketch* second = GetPage(document_, 1);
  SetCurrentSketch(second);
  GObj* target = Named(Button(kHideButton, {Point(10, 10)}), u"T");
  SetCurrentSketch(first);
  GObj* link = Button(kPageLinkButton);
  // The target page is written straight into the object, so the sheet opens with the second page
  // already chosen.
  ButtonOf(link)->pageOrStep = second->pageId;

  // The checks on the open menu run inside a timer callback. This flag proves that the callback
  // ran to its end, since checks that never run cannot fail.
  bool looked = false;
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    auto* menuButton = ControlOf<CMenuButton>(sheet, kPropLinkButton, 1214);
    ASSERT_NE(menuButton, nullptr);
    // Press does not return until the menu has closed, so the look at the open menu has to be
    // queued beforehand. The timer fires inside the menu's own event loop.
    QTimer::singleShot(0, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(document_->currentPage, second) << "the chosen page is shown while the menu is up";
      // Index 0 is the entry for no button and index 1 is the target. Making an action active
      // stands in for the pointer moving onto it.
      popup->setActiveAction(popup->actions().at(1));
      EXPECT_TRUE(HasDrawFlag(target, kDrawFlagHighlighted));
      // Moving to the entry for none must take the highlight off at once, not only when the menu
      // closes.
      popup->setActiveAction(popup->actions().at(0));
      EXPECT_FALSE(HasDrawFlag(target, kDrawFlagHighlighted));
      looked = true;
      // Closing the menu lets Press return, and the checks after it can run.
      popup->close();
    });
    menuButton->Press();
    // The page, the current sketch and the highlight are checked apart, because each is changed or
    // could be changed on its own while the menu is up.
    EXPECT_EQ(document_->currentPage, first);
    EXPECT_EQ(CurrentSketch(), first);
    EXPECT_FALSE(HasDrawFlag(target, kDrawFlagHighlighted));
  });
  EXPECT_TRUE(looked);
}

TEST_F(LinkPageTest, ThePageMenuShowsEachHoveredPageAndGoesBackWhenItCloses) {
  MakeDocument(3);
  Sketch* first = GetPage(document_, 0);
  GObj* link = Button(kPageLinkButton);
  // The third page is the choice before the menu opens. With a valid page chosen the menu has no
  // lost entry, so index 0 is the second page and index 1 the third.
  ButtonOf(link)->pageOrStep = GetPage(document_, 2)->pageId;
  std::vector<Sketch*> shown;
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    auto* menuButton = ControlOf<CMenuButton>(sheet, kPropLinkButton, 1213);
    ASSERT_NE(menuButton, nullptr);
    QTimer::singleShot(0, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(popup, nullptr);
      // The page on show is recorded twice: as the menu opens, then after the hover moves.
      shown.push_back(document_->currentPage);
      EXPECT_EQ(popup->activeAction(), popup->actions().at(1)) << "the choice of before under the pointer";
      popup->setActiveAction(popup->actions().at(0));
      shown.push_back(document_->currentPage);
      // Return takes the active entry, which is the second page, and closes the menu.
      QTest::keyClick(popup, Qt::Key_Return);
    });
    menuButton->Press();
    // The preview is undone even though a choice was made: the document is back on its first page,
    // while the choice stays at 2.
    EXPECT_EQ(document_->currentPage, first);
    EXPECT_EQ(PageOf(sheet)->ChosenPage(), 2);
    EXPECT_EQ(menuButton->text(), QStringLiteral("2页"));
  });
  // First comes the page chosen before, then the hovered one.
  EXPECT_EQ(shown, (std::vector<Sketch*>{GetPage(document_, 2), GetPage(document_, 1)}));
}

TEST_F(LinkPageTest, TypingAnAddressTurnsAPageLinkIntoAHyperlink) {
  MakeDocument(2);
  GObj* link = Button(kPageLinkButton);
  ButtonOf(link)->pageOrStep = GetPage(document_, 1)->pageId;
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    auto* address = ControlOf<QLineEdit>(sheet, kPropLinkButton, 1153);
    ASSERT_NE(address, nullptr);
    // The address field follows the mode: closed for a page link, open once 1204 is clicked, and
    // closed again with 1203.
    EXPECT_FALSE(address->isEnabled()) << "a page link";
    ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1204)->click();
    ASSERT_TRUE(address->isEnabled());
    ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1203)->click();
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropLinkButton, 1213)->isEnabled());
    // Typing is only possible in address mode; text put in by the program does
    // not switch, the user's does.
    address->setEnabled(true);
    // With the old text selected, the first typed character replaces it.
    address->selectAll();
    // Key presses count as the user's edits, which is what switches the mode. A call to setText
    // would not test this.
    QTest::keyClicks(address, "x.example");
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1204)->isChecked());
    EXPECT_FALSE(ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1203)->isChecked());
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropLinkButton, 1213)->isEnabled());
    sheet.accept();
  });
  EXPECT_EQ(ButtonOf(link)->type, kHyperlinkButton);
  // Building a u16string from a null pointer is undefined, so null is ruled out first. The
  // comparison after it is by content, not by pointer.
  ASSERT_NE(ButtonOf(link)->linkText, nullptr);
  EXPECT_EQ(std::u16string(ButtonOf(link)->linkText), u"x.example");
}

TEST_F(LinkPageTest, AOnePageDocumentOffersOnlyTheAddress) {
  MakeDocument(1);
  GObj* link = Button(kHyperlinkButton);
  // The label is made automatic so that its caption is expected to follow the address. The check
  // at the end of the test depends on this level.
  GenerateObjectLabel(link, kLabelLevelDefault, nullptr, false, true);
  ASSERT_EQ(link->label.level, kLabelLevelAutomatic);
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropLinkButton, 1212)->isHidden());
    // With no other page to lead to, the two menus and the caption of the button menu are hidden.
    // The page choice itself stays but is disabled.
    for (int id : {1213, 1214, 1364}) EXPECT_TRUE(ControlOf<QWidget>(sheet, kPropLinkButton, id)->isHidden()) << id;
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropLinkButton, 1203)->isEnabled());
    EXPECT_TRUE(ControlOf<QAbstractButton>(sheet, kPropLinkButton, 1204)->isChecked());
    auto* address = ControlOf<QLineEdit>(sheet, kPropLinkButton, 1153);
    ASSERT_NE(address, nullptr);
    EXPECT_TRUE(address->isEnabled());
    address->selectAll();
    QTest::keyClicks(address, "https://quillory.example/a");
    sheet.accept();
  });
  EXPECT_EQ(ButtonOf(link)->type, kHyperlinkButton);
  ASSERT_NE(ButtonOf(link)->linkText, nullptr);
  EXPECT_EQ(std::u16string(ButtonOf(link)->linkText), u"https://quillory.example/a");
  // Only part of the caption is looked for, so the wording around the address is free to differ.
  EXPECT_NE(std::u16string(LabelTextOf(link)).find(u"quillory.example"), std::u16string::npos)
      << "the automatic caption names the new address";
}

// The menus show the title of any page and the label of any button whole,
// under each other at one width; the rows of the link group follow each other
// without the empty band of the one-page note, which stands in the place of
// the button menu's caption when it shows.
TEST_F(LinkPageTest, TheMenusShowTitlesWholeAndTheRowsLeaveNoEmptyBand) {
  struct Case {
    int pages;
    const char16_t* title;  // of the second page
  };
  // The rounds cover a short Latin title, a long Chinese one, and a single page, which has no
  // second page to name and therefore a null title.
  for (const Case c : {Case{2, u"Page Two"}, Case{3, u"第二页：圆与切线的作图步骤"}, Case{1, nullptr}}) {
    SCOPED_TRACE(c.pages);
    MakeDocument(c.pages);
    if (c.title) {
      ASSERT_EQ(Sketch_SetTitle(c.title, GetPage(document_, 1)), 0);
    }
    // One page cannot carry a page link to another, so that round uses a hyperlink.
    GObj* link = Button(c.pages > 1 ? kPageLinkButton : kHyperlinkButton);
    if (c.pages > 1) ButtonOf(link)->pageOrStep = GetPage(document_, 1)->pageId;
    Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
      // Geometry is relative to the parent widget, so these rectangles can be compared directly
      // only between controls of one parent. It can also be read from a hidden control.
      const auto at = [&](int id) { return ControlOf<QWidget>(sheet, kPropLinkButton, id)->geometry(); };
      if (c.title) {
        auto* pageButton = ControlOf<CMenuButton>(sheet, kPropLinkButton, 1213);
        ASSERT_NE(pageButton, nullptr);
        EXPECT_EQ(pageButton->text(), QString::fromUtf16(c.title));
        // The face's text starts 20 pixels in and keeps clear of the arrow
        // and the edges at the right.
        const int room = pageButton->width() - 20 - kMenuButtonArrowWidth - 4;
        const QFontMetrics metrics(pageButton->font());
        // elidedText returns the text unchanged when it fits the given width and shortens it
        // otherwise, so equality means that the title shows whole.
        EXPECT_EQ(metrics.elidedText(pageButton->text(), Qt::ElideRight, room), pageButton->text());
        EXPECT_EQ(at(1214).left(), at(1213).left());
        EXPECT_EQ(at(1214).width(), at(1213).width());
      }
      // Row after row: the page choice, the button menu or the note, the address.
      const int second = c.pages > 1 ? 1214 : 1212;
      // The distance between the first two rows is the measure for the next one. QRect's bottom is
      // top + height - 1, so a row at 40 with height 20 ends at 59 and a row at 64 gives 5. Both
      // gaps carry the same extra pixel, and it cancels out.
      const int rowGap = at(second).top() - at(1213).bottom();
      // Two pixels are allowed for rounding. A row left empty above the address would add much
      // more than that.
      EXPECT_LE(at(1204).top() - at(second).bottom(), rowGap + 2) << "no empty row above the address";
      if (c.pages == 1) {
        EXPECT_EQ(at(1212).left(), at(1364).left());
      }
      const QRect group = at(1722);
      for (int id : {1203, second, 1204, 1153}) EXPECT_TRUE(group.contains(at(id))) << id;
      const PageFit fit = FitOfActivePage(sheet);
      EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
      sheet.reject();
    });
    // The same order as in TearDown, since each round makes a document of its own. The pointer is
    // cleared so that TearDown does not destroy the last one again.
    SetCurrentSketch(sketch_);
    CoreDocument_Destroy(document_);
    document_ = nullptr;
  }
}

// The address a new link is given reads whole, from its start, in its field,
// and the page shows every control whole.
TEST_F(LinkPageTest, ANewLinksAddressShowsWholeFromItsStart) {
  MakeDocument(1);
  GObj* link = Button(kHyperlinkButton);
  Open(link, kPropLinkButton, [&](CPropDlg& sheet) {
    auto* address = ControlOf<QLineEdit>(sheet, kPropLinkButton, 1153);
    ASSERT_NE(address, nullptr);
    const QString text = address->text();
    ASSERT_TRUE(text.startsWith(QStringLiteral("http"))) << text.toStdString();
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 keeps the start of the
    // address visible.
    EXPECT_EQ(address->cursorPosition(), 0);
    QStyleOptionFrame frame;
    frame.initFrom(address);
    frame.rect = address->rect();
    // The style is asked for the area inside the frame, because the widget's full width includes
    // borders that text cannot use.
    const QRect room = address->style()->subElementRect(QStyle::SE_LineEditContents, &frame, address);
    // The text must fit with more than 4 pixels to spare: an address 180 pixels wide needs a
    // contents area of at least 185.
    EXPECT_GT(room.width() - 4, address->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    const QWidget* group = ControlOf<QWidget>(sheet, kPropLinkButton, 1722);
    EXPECT_TRUE(group->geometry().contains(address->geometry()));
    const PageFit fit = FitOfActivePage(sheet);
    EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
    sheet.reject();
  });
}

// Presentation builds a button with a chosen number of hide actions, as the page differs between
// one action and several. Shown tells which of the controls that take turns is out.
class PresentationPageTest : public PropertySheetTest {
 protected:
  GObj* Presentation(int actions) {
    ButtonInit hide;
    hide.type = kHideButton;
    std::vector<GObj*> children;
    // Each action hides a point of its own, at x = 10, 20 and so on, and all are made from the
    // same ButtonInit.
    for (int i = 0; i < actions; ++i) children.push_back(Make(kButtonRow, {Point(10 + 10 * i, 10)}, &hide));
    ButtonInit init;
    init.type = kPresentationButton;
    uint16_t flags = 0;
    // The number of parents is known only at run time, so the parent list is filled by hand, in
    // the order of the actions. The handle is passed by address because Append may have to set it.
    ListHandle parents = 0;
    for (GObj* child : children) PointerList_Append(&parents, child);
    GObj* made = CreateConstrainedObject(0, ConstraintRow{kButtonRow}, parents, &init, 0, true, false, &flags);
    // Creation can give null, which is returned as it is, and only a made object is recomputed.
    if (made) RecomputeObject(made, nullptr, false);
    return made;
  }
  static bool Shown(CPropDlg& sheet, int id) {
    QWidget* control = ControlOf<QWidget>(sheet, kPropPresentationButton, id);
    // isHidden tells whether the control itself was hidden, whatever its parents' state. A missing
    // control counts as not shown, so an expectation of false does not prove that the control
    // exists.
    return control && !control->isHidden();
  }
};

TEST_F(PresentationPageTest, TheModeBringsOutItsControlsAndThePauseIsKeptWithinFiveMinutes) {
  GObj* button = Presentation(2);
  ASSERT_NE(button, nullptr);
  struct Case {
    const char* typed;
    int16_t tenths;
  };
  // The typed seconds are stored as tenths between 0 and 3000: 400 would be 4000 and is cut to
  // 3000, -3 becomes 0, and 2.25 is 22.5 and rounds up to 23.
  for (const Case c : {Case{"400", 3000}, Case{"-3", 0}, Case{"2.25", 23}}) {
    Open(button, kPropPresentationButton, [&](CPropDlg& sheet) {
      EXPECT_TRUE(Shown(sheet, 1266)) << "at once: when the actions stop";
      EXPECT_FALSE(Shown(sheet, 1253));
      EXPECT_FALSE(Shown(sheet, 1337));
      // This click chooses running in sequence, which swaps the stop group for the pause field.
      QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropPresentationButton, 1306), Qt::LeftButton);
      EXPECT_FALSE(Shown(sheet, 1266));
      EXPECT_TRUE(Shown(sheet, 1253));
      auto* pause = ControlOf<QLineEdit>(sheet, kPropPresentationButton, 1253);
      pause->selectAll();
      QTest::keyClicks(pause, c.typed);
      QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropPresentationButton, 1161), Qt::LeftButton);
      sheet.accept();
    });
    const ButtonObject* b = ButtonOf(button);
    // The mode is one bit of options, so it is tested with a mask. The click on 1161 may change
    // other bits.
    EXPECT_NE(b->options & button_option::kSequence, 0) << c.typed;
    EXPECT_EQ(b->optionValue, c.tenths) << c.typed;
    // Back to at once for the next round, with the traces box as it was.
    ButtonOf(button)->options = 0;
  }
}

// The pause of actions in sequence and the stop of simultaneous ones are
// shown in turn in one place: neither mode leaves the other's room empty above
// what follows, and the page shows whole in both.
TEST_F(PresentationPageTest, ThePauseAndTheStopShareOnePlace) {
  GObj* button = Presentation(2);
  ASSERT_NE(button, nullptr);
  // The margin is 7 dialog units turned into pixels for the dialog font, so the limits below
  // follow the font instead of being fixed pixel counts.
  const int margin = DluToPixelsY(7, DialogFontUnits());
  Open(button, kPropPresentationButton, [&](CPropDlg& sheet) {
    const auto at = [&](int id) { return ControlOf<QWidget>(sheet, kPropPresentationButton, id)->geometry(); };
    PageFit fit = FitOfActivePage(sheet);
    EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(fit.bandBelow, 2 * margin) << "at once";
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropPresentationButton, 1306), Qt::LeftButton);
    ASSERT_TRUE(Shown(sheet, 1333));
    ASSERT_FALSE(Shown(sheet, 1335));
    // The fit is measured again, because the first result describes the page before its controls
    // were swapped.
    fit = FitOfActivePage(sheet);
    EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
    // The stop group is hidden by now but keeps its geometry, which marks out the shared place.
    const QRect stop = at(1335);
    for (int id : {1333, 1253, 1334}) {
      EXPECT_TRUE(stop.contains(at(id))) << id;
      // The offset from the top of the place must be less than the control's own height, so a
      // control 20 pixels high may start at most 19 pixels down.
      EXPECT_LT(at(id).top() - stop.top(), at(id).height()) << id << " stands at the top of the place";
    }
    // The three stand side by side without overlapping, with the pause field in the middle.
    EXPECT_LT(at(1333).right(), at(1253).left());
    EXPECT_LT(at(1253).right(), at(1334).left());
    sheet.reject();
  });
  // One action: the note stands where the choice of how actions run would.
  Open(Presentation(1), kPropPresentationButton, [&](CPropDlg& sheet) {
    ASSERT_TRUE(Shown(sheet, 1337));
    const PageFit fit = FitOfActivePage(sheet);
    EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_LE(fit.bandBelow, 2 * margin) << "one action";
    const QRect note = ControlOf<QWidget>(sheet, kPropPresentationButton, 1337)->geometry();
    // The choice is hidden for a single action, yet its rectangle still tells where the note
    // belongs.
    const QRect choice = ControlOf<QWidget>(sheet, kPropPresentationButton, 1305)->geometry();
    EXPECT_EQ(note.left(), choice.left());
    // One pixel of difference is allowed, as integer centres of controls with unlike heights can
    // be off by that much.
    EXPECT_LT(std::abs(note.center().y() - choice.center().y()), 2);
    sheet.reject();
  });
}

TEST_F(PresentationPageTest, ASingleActionSaysSoAndCannotStopWithTheLast) {
  GObj* button = Presentation(1);
  Open(button, kPropPresentationButton, [&](CPropDlg& sheet) {
    EXPECT_TRUE(Shown(sheet, 1337));
    EXPECT_FALSE(Shown(sheet, 1305)) << "one action runs one way";
    // With one action there is no difference between the first and the last to stop, so this
    // choice is shown but disabled.
    EXPECT_FALSE(ControlOf<QWidget>(sheet, kPropPresentationButton, 1266)->isEnabled());
    // This click chooses to end after a pause, which brings out the duration field.
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropPresentationButton, 1268), Qt::LeftButton);
    EXPECT_TRUE(Shown(sheet, 1252)) << "a duration to wait";
    auto* duration = ControlOf<QLineEdit>(sheet, kPropPresentationButton, 1252);
    duration->selectAll();
    QTest::keyClicks(duration, "1.5");
    sheet.accept();
  });
  const ButtonObject* b = ButtonOf(button);
  EXPECT_EQ(b->options & button_option::kSequence, 0);
  // The way of ending is packed into several bits of options, so it is masked out and shifted down
  // before it is compared.
  EXPECT_EQ((b->options & button_option::kEndModeMask) >> button_option::kEndModeShift, button_option::kEndAfterPause);
  // 1.5 seconds are 15 tenths. In a sequence the same field holds the pause between actions, and
  // in a page link the link number, so its meaning depends on the button's type and mode.
  EXPECT_EQ(b->optionValue, 15);
}

}  // namespace
}  // namespace vgp::testing
