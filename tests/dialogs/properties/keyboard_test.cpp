// The sheet by keyboard alone: Tab reaches every control a page offers, in
// the order of its template, and the access keys of the pages' buttons and
// boxes act on them.

#include <QAbstractButton>
#include <QLabel>
#include <QSet>

#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/kinds/iteration/iteration_create.h"
#include "VGPCore/kinds/marks/angle_mark.h"
#include "VGPCore/kinds/marks/angle_mark_sweep.h"
#include "VGPCore/kinds/marks/tick_mark.h"
#include "dialogs/widgets/menu_button.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kSegmentLengthRow = 43;
constexpr int kTickMarkRow = 120;

// Button and IteratedImage make the objects whose pages are opened. TabbedThrough walks a page by
// sending real Tab presses and returns the set of widgets that held the focus, and
// ExpectTabReachesEveryControl compares that set with the page's own children.
class SheetKeyboardTest : public PropertySheetTest {
 protected:
  GObj* Button(int32_t type, std::initializer_list<GObj*> targets) {
    ButtonInit init;
    init.type = type;
    return Make(kButtonRow, targets, &init);
  }
  // The image of a point iterated to a midpoint.
  GObj* IteratedImage() {
    // The point at (0, 0) and the far end at (160, 0) put the midpoint at (80, 0). The mapping
    // sends the first point to that midpoint.
    GObj* a = Point(0, 0);
    GObj* m = Make(kMidpointRow, {Make(kSegmentRow, {a, Point(160, 0)})});
    IterationRequest request;
    request.mapping = {a, m};
    request.n = 1;
    request.m = 1;
    const IterationOutcome out = Iteration_Create(request);
    // The outcome can hold children of other kinds, so the first one of the wanted kind is picked.
    // The result is null when there is none.
    for (GObj* child : out.children)
      if (child->kind == kIteratedImageKind) return child;
    return nullptr;
  }
  // The widgets of the page that Tab visits, starting from its first.
  static QSet<QWidget*> TabbedThrough(CPropDlg& sheet, QWidget* page) {
    QSet<QWidget*> reached;
    // Qt's focus chain is a ring through the whole window, so a search that finds no fitting
    // widget comes round to the page itself and stops there.
    QWidget* start = page->nextInFocusChain();
    while (start && start != page &&
           !(start->isVisible() && start->isEnabled() && (start->focusPolicy() & Qt::TabFocus)))
      start = start->nextInFocusChain();
    if (!start) return reached;
    start->setFocus(Qt::TabFocusReason);
    // The focus is recorded before each press, so the starting widget counts too. Forty rounds
    // bound the walk. Going round the ring more than once does no harm, because a set ignores
    // repeats.
    for (int i = 0; i < 40; ++i) {
      QWidget* focus = QApplication::focusWidget();
      // Tab also leaves the page for other controls of the sheet. Those are passed over without
      // being recorded, and the walk goes on until the focus comes back.
      if (focus && page->isAncestorOf(focus)) reached.insert(focus);
      // With no focused widget the key goes to the sheet. The cast gives both arms of the
      // conditional the same pointer type.
      QTest::keyClick(focus ? focus : static_cast<QWidget*>(&sheet), Qt::Key_Tab);
    }
    return reached;
  }
  // Every shown, enabled control of the page that takes the focus by Tab
  // is reached; of a run of radio buttons, the checked one.
  static void ExpectTabReachesEveryControl(CPropDlg& sheet, int aspect) {
    CoreGroupPage* page = sheet.PageOfAspect(aspect);
    // A failed ASSERT returns from this helper only, so the caller still goes on to the next
    // aspect.
    ASSERT_NE(page, nullptr) << aspect;
    // The page must be brought up first: isVisible is false for a child of a hidden parent, and
    // the loop below would then skip such controls unchecked. The lambda turns the page pointer
    // into the index that SetActivePage takes.
    ASSERT_TRUE(sheet.SetActivePage([&] {
      for (int i = 0; i < sheet.PageCount(); ++i)
        if (sheet.Page(i) == page) return i;
      return 0;
    }()));
    const QSet<QWidget*> reached = TabbedThrough(sheet, page);
    // Only direct children of the page are checked, under the same three conditions that chose the
    // start of the walk: visible, enabled and open to Tab focus.
    for (QObject* child : page->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (!widget || !widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
      auto* button = qobject_cast<QAbstractButton*>(widget);
      // Tab stops at the checked button of an exclusive run, and the arrow keys move within it.
      // The unchecked ones are therefore not expected in the set.
      if (button && button->autoExclusive() && !button->isChecked()) continue;
      EXPECT_TRUE(reached.contains(widget)) << "aspect " << aspect << ": " << widget->metaObject()->className() << " "
                                            << (button ? button->text().toStdString() : std::string());
    }
  }
};

TEST_F(SheetKeyboardTest, TabReachesEveryControlOfEachPage) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* length = Make(kSegmentLengthRow, {Make(kSegmentRow, {a, b})});
  GObj* number = FreeValue({3});
  ButtonInit init;
  init.type = kMoveButton;
  GObj* move = Make(kButtonRow, {a, b}, &init);
  struct Case {
    GObj* object;
    std::vector<int> aspects;
  };
  AngleMarkParameters strokes{2, 0};
  GObj* angle = Make(kAngleMarkSmallerRow, {Point(90, 10), a, Point(30, 70)}, &strokes);
  TickMarkParameters tick;
  tick.t = 0.5;
  // Plain strokes leave the direction choice disabled, and disabled controls are skipped by the
  // check. An arrow brings them into the walk.
  tick.style = kTickMarkArrow;
  GObj* ticks = Make(kTickMarkRow, {Make(kSegmentRow, {a, b})}, &tick);
  GObj* hide = Button(kHideButton, {a});
  // Each object is paired with the aspects to walk through. The measured length is checked on its
  // value page alone, the free number on its parameter page as well.
  const Case cases[] = {
      {a, {kPropObject, kPropLabel}},
      {length, {kPropValue}},
      {number, {kPropValue, kPropParameter}},
      {move, {kPropMoveButton}},
      {angle, {kPropMarker}},
      {ticks, {kPropMarker}},
      {Button(kAnimateButton, {a, number}), {kPropAnimateButton}},
      {Button(kHyperlinkButton, {}), {kPropLinkButton}},
      {Button(kPresentationButton, {hide, Button(kShowButton, {b})}), {kPropPresentationButton}},
      {IteratedImage(), {kPropIteration}},
  };
  for (const Case& c : cases) {
    // The sheet is opened once per object, and the helper then moves it from page to page.
    Open(c.object, kPropObject, [&](CPropDlg& sheet) {
      for (int aspect : c.aspects) ExpectTabReachesEveryControl(sheet, aspect);
    });
  }
}

// Alt with the underlined letter acts on the control of the page shown.
TEST_F(SheetKeyboardTest, AccessKeysActOnTheShownPage) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* length = Make(kSegmentLengthRow, {Make(kSegmentRow, {a, Point(60, 20)})});
  GObj* image = IteratedImage();
  ASSERT_NE(image, nullptr);
  // A page link starts with 1203 checked, which leaves 1204 for Alt+U to turn on. On a hyperlink
  // 1204 would be checked already, and the key would change nothing that the test could see.
  GObj* link = Button(kPageLinkButton, {});
  struct Case {
    GObj* object;
    int aspect;
    Qt::Key key;
    int control;
  };
  const Case cases[] = {
      {a, kPropObject, Qt::Key_H, 1066},        {a, kPropLabel, Qt::Key_S, 1065},
      {length, kPropValue, Qt::Key_N, 1267},    {length, kPropValue, Qt::Key_C, 1268},
      {image, kPropIteration, Qt::Key_F, 1267}, {link, kPropLinkButton, Qt::Key_U, 1204},
  };
  for (const Case& c : cases) {
    Open(c.object, c.aspect, [&](CPropDlg& sheet) {
      ASSERT_EQ(sheet.ActiveAspect(), c.aspect);
      auto* button = ControlOf<QAbstractButton>(sheet, c.aspect, c.control);
      ASSERT_NE(button, nullptr);
      // The test looks for a change of state rather than a fixed value, which suits both boxes
      // that toggle and radio buttons that start unchecked.
      const bool before = button->isChecked();
      // The key is sent to the sheet, not to the button, so the button can only react through its
      // access key. The wait below gives up after 40 rounds of 50 ms, about two seconds.
      QTest::keyClick(&sheet, c.key, Qt::AltModifier);
      // A loaded machine may take a while to deliver the shortcut.
      for (int i = 0; i < 40 && button->isChecked() == before; ++i) QTest::qWait(50);
      EXPECT_NE(button->isChecked(), before) << "aspect " << c.aspect << " control " << c.control;
    });
  }
}

// The labels before the menu buttons hand their access keys on to them.
TEST_F(SheetKeyboardTest, TheLabelsOfMenuButtonsLeadToThem) {
  GObj* number = FreeValue({3});
  struct Case {
    GObj* object;
    int aspect;
    QString label;
    int menu;
  };
  // The texts are matched exactly as the labels store them, with the ampersand that marks the
  // access key.
  const Case cases[] = {
      {Button(kAnimateButton, {number}), kPropAnimateButton, QStringLiteral("速度为(&S)："), 1322},
      {Button(kAnimateButton, {number}), kPropAnimateButton, QStringLiteral("方向(&D)："), 1330},
      {Button(kPageLinkButton, {}), kPropLinkButton, QStringLiteral("页面上的按钮(&B)："), 1214},
  };
  for (const Case& c : cases) {
    Open(c.object, c.aspect, [&](CPropDlg& sheet) {
      CoreGroupPage* page = sheet.PageOfAspect(c.aspect);
      ASSERT_NE(page, nullptr);
      // The cast gives null both for a missing control and for one of another class, so the
      // assertion covers both.
      auto* menu = qobject_cast<CMenuButton*>(page->Control(c.menu));
      ASSERT_NE(menu, nullptr) << c.menu;
      QLabel* label = nullptr;
      for (QLabel* l : page->findChildren<QLabel*>())
        if (l->text() == c.label) label = l;
      ASSERT_NE(label, nullptr) << c.label.toStdString();
      // A QLabel passes its access key to its buddy, so the buddy must be the menu button itself.
      EXPECT_EQ(label->buddy(), menu) << c.label.toStdString();
    });
  }
}

}  // namespace
}  // namespace vgp::testing
