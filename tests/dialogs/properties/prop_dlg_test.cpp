// The object-properties sheet as the user meets it: the pages an object
// has and their order, the title and its fallbacks, the page it opens on,
// switching objects by picking or through the parents menu, and OK and
// Cancel as the sketch and its undo list see them.

#include "dialogs/properties/prop_dlg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <tuple>

#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/kinds/buttons/button_object.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "dialogs/properties/object_page.h"
#include "dialogs/sheets/page_fit.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/mfs_object_button.h"
#include "property_sheet_fixture.h"

namespace vgp::testing {
namespace {

constexpr int kHiddenBox = 1066;
constexpr int kLabelEdit = 1064;
constexpr int kParentsButton = 1015;
constexpr int kChildrenButton = 1016;
constexpr int kDescriptionControl = 1071;

QString Q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

TEST_F(PropertySheetTest, APointHasItsObjectAndLabelPagesAndItsNameInTheTitle) {
  GObj* a = Named(Point(10, 20), u"A");
  Open(a, kPropObject, [&](CPropDlg& sheet) {
    EXPECT_EQ(PageTitles(sheet), (QStringList{QStringLiteral("对象"), QStringLiteral("标签")}));
    EXPECT_EQ(sheet.ActiveAspect(), kPropObject);
    EXPECT_TRUE(sheet.windowTitle().endsWith(QStringLiteral(" A的属性"))) << sheet.windowTitle().toStdString();
    EXPECT_EQ(sheet.Page(0)->GetHelpTopic(), 7);
    EXPECT_EQ(sheet.Page(1)->GetHelpTopic(), 8);
  });
}

// The description takes the place of the template's owner-drawn button; the
// exchange that fills the page must show the description, not the button.
// Whatever object the sheet shows, it keeps one size on every page (its
// tabs and buttons stay where the user saw them), and every page shows whole.
TEST_F(PropertySheetTest, TheSheetKeepsOneSizeOnEveryPageOfEveryObject) {
  GObj* a = Named(Point(40, 40), u"A");
  GObj* b = Point(140, 60);
  GObj* segment = Make(kSegmentRow, {a, b});
  GObj* circle = Make(kCircleCentrePointRow, {a, b});
  GObj* number = FreeValue({3});
  ButtonInit animate;
  animate.type = kAnimateButton;
  GObj* animation = Make(kButtonRow, {b}, &animate);
  ASSERT_TRUE(Button_EnsureAnimationSettings(animation));
  ButtonInit hide;
  hide.type = kHideButton;
  GObj* hider = Make(kButtonRow, {a}, &hide);
  for (GObj* object : {a, segment, circle, number, animation, hider}) {
    ASSERT_NE(object, nullptr);
    Open(object, kPropObject, [&](CPropDlg& sheet) {
      SCOPED_TRACE(sheet.windowTitle().toStdString());
      const QSize opened = sheet.size();
      const QRect ok = sheet.Button(CVGPPropSheet::kOkId)->geometry();
      for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < sheet.PageCount(); ++index) {
          ASSERT_TRUE(sheet.SetActivePage(index));
          SCOPED_TRACE(sheet.TabBar()->tabText(index).toStdString());
          EXPECT_EQ(sheet.size(), opened);
          EXPECT_EQ(sheet.Button(CVGPPropSheet::kOkId)->geometry(), ok);
          const PageFit fit = FitOfActivePage(sheet);
          EXPECT_TRUE(fit.cut.isEmpty()) << fit.cut.join(QStringLiteral("; ")).toStdString();
        }
      }
    });
  }
}

TEST_F(PropertySheetTest, TheDescriptionStandsInPlaceOfTheTemplatesButtonAfterLoading) {
  GObj* a = Named(Point(10, 20), u"A");
  Open(a, kPropObject, [&](CPropDlg& sheet) {
    QWidget* page = sheet.PageOfAspect(kPropObject);
    ASSERT_NE(page, nullptr);
    auto* description = qobject_cast<CMFSGObjWnd*>(ControlOf<QWidget>(sheet, kPropObject, kDescriptionControl));
    ASSERT_NE(description, nullptr) << "the description answers to the control's id";
    EXPECT_TRUE(description->isVisibleTo(page));
    EXPECT_NE(description->Tree(), nullptr);
    for (auto* button : page->findChildren<QAbstractButton*>()) {
      EXPECT_FALSE(button->isVisibleTo(page) && button->text().contains(QStringLiteral("描述")))
          << "the template's button shows again: " << button->text().toStdString();
    }
  });
}

// A function's page reads its definition, not a gap where it belongs.
TEST_F(PropertySheetTest, AFunctionsDescriptionReadsItsDefinition) {
  GObj* f = CreateFreeFunction({token::kVariable, token::kMultiply, token::kVariable});
  ASSERT_NE(f, nullptr);
  RecomputeObject(f, nullptr, false);
  SetUserLabel(f, u"f", false);
  Open(f, kPropObject, [&](CPropDlg& sheet) {
    auto* description = qobject_cast<CMFSGObjWnd*>(ControlOf<QWidget>(sheet, kPropObject, kDescriptionControl));
    ASSERT_NE(description, nullptr);
    ASSERT_NE(description->Tree(), nullptr);
    const std::string text = PrintMfsPlainText(description->Tree(), 0);
    EXPECT_NE(text.find("f 的定义为 x"), std::string::npos) << text;
  });
}

// The description names the objects the one shown was built from as links:
// a click on one switches the sheet to it.
TEST_F(PropertySheetTest, ALinkInTheDescriptionSwitchesTheSheetToItsObject) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  GObj* middle = Named(Make(kMidpointRow, {segment}), u"M");
  Open(middle, kPropObject, [&](CPropDlg& sheet) {
    auto* description = qobject_cast<CMFSGObjWnd*>(ControlOf<QWidget>(sheet, kPropObject, kDescriptionControl));
    ASSERT_NE(description, nullptr);
    // The links' places are known once the description has been drawn.
    QApplication::processEvents();
    description->grab();
    HotLink* toSegment = nullptr;
    for (HotLink* link = description->Links(); link; link = link->next) {
      if (link->object == segment) toSegment = link;
    }
    ASSERT_NE(toSegment, nullptr) << "the segment is named as a link";
    Rect16 r;
    ASSERT_TRUE(GetMfsNodeRect(&r, toSegment->reference));
    const QPoint on = description->LastTextOrigin() + QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (auto [type, button, held] :
         {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
          std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
      QMouseEvent event(type, QPointF(on), QPointF(description->mapToGlobal(on)), button, held, Qt::NoModifier);
      QApplication::sendEvent(description, &event);
    }
    QApplication::processEvents();
    EXPECT_TRUE(sheet.windowTitle().endsWith(QStringLiteral(" s的属性"))) << sheet.windowTitle().toStdString();
  });
}

TEST_F(PropertySheetTest, TheSheetOpensOnTheAspectAskedForOnlyWhenTheObjectHasIt) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  Open(segment, kPropLabel, [](CPropDlg& sheet) { EXPECT_EQ(sheet.ActiveAspect(), kPropLabel); });
  Open(segment, kPropLayer, [](CPropDlg& sheet) { EXPECT_EQ(sheet.ActiveAspect(), kPropObject); });
}

// The Label command opens the sheet on the label page to rename: the keys
// typed at once go into the label, as the first text field of the page a
// sheet opens on takes the keyboard. A page without one gives no button of
// its own the keyboard, so that Return stays OK.
TEST_F(PropertySheetTest, TheFirstTextFieldOfThePageTheSheetShowsTakesTheKeyboard) {
  GObj* a = Named(Point(10, 20), u"A");
  Open(a, kPropLabel, [](CPropDlg& sheet) {
    QApplication::processEvents();
    auto* edit = ControlOf<QLineEdit>(sheet, kPropLabel, kLabelEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&sheet),
                     QStringLiteral("P"));
    EXPECT_EQ(edit->text(), QStringLiteral("P"));
  });
  GObj* segment = Make(kSegmentRow, {a, Named(Point(40, 20), u"B")});
  Open(segment, kPropObject, [](CPropDlg& sheet) {
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_FALSE(focus && sheet.PageOfAspect(kPropObject)->isAncestorOf(focus) && qobject_cast<QAbstractButton*>(focus))
        << focus->metaObject()->className();
  });
}

TEST_F(PropertySheetTest, LeavingTheSheetRemembersThePageForTheNextObject) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  Open(a, kPropObject, [](CPropDlg& sheet) {
    ASSERT_TRUE(sheet.SetActivePage(1));
    sheet.accept();
  });
  EXPECT_EQ(RememberedPropertyGroup(), kPropLabel);
  Open(b, RememberedPropertyGroup(), [](CPropDlg& sheet) { EXPECT_EQ(sheet.ActiveAspect(), kPropLabel); });
}

// The title is the kind and name; past 45 characters the name alone with
// the template; past that the name alone. Characters count as the user sees
// them: a letter outside the basic plane is one, and so is a subscript.
TEST_F(PropertySheetTest, ALongNameFallsBackToTheLabelAndThenToTheLabelAlone) {
  const std::u16string fits(42, u'x');
  const std::u16string tooLong(50, u'y');
  std::u16string wide;
  for (int i = 0; i < 42; ++i) wide += u"\U0001D465";  // 84 units, 42 characters
  struct Case {
    std::u16string label;
    std::u16string title;
  };
  const Case cases[] = {
      {fits, fits + u"的属性"},
      {tooLong, tooLong},
      {wide, wide + u"的属性"},
      // A title is plain text: a subscript is written in subscript characters
      // and counts as the one character the user sees.
      {std::u16string(40, u'x') + u"[1]", std::u16string(40, u'x') + u"\u2081的属性"},
  };
  for (const Case& c : cases) {
    GObj* p = Named(Point(5, 5), c.label);
    EXPECT_EQ(PropertySheetTitle(p), c.title) << Q(c.label).toStdString();
  }
  GObj* shortName = Named(Point(5, 5), u"P");
  const std::u16string title = PropertySheetTitle(shortName);
  EXPECT_TRUE(title.size() > 4 && title.ends_with(u" P的属性")) << Q(title).toStdString();
  const std::u16string subscripted = PropertySheetTitle(Named(Point(5, 5), u"c[12]"));
  EXPECT_TRUE(subscripted.ends_with(u" c\u2081\u2082的属性")) << Q(subscripted).toStdString();
}

TEST_F(PropertySheetTest, TickingHiddenAndOkHidesTheObjectAndUndoShowsItAgain) {
  GObj* a = Named(Point(10, 20), u"A");
  EXPECT_TRUE(Open(a, kPropObject, [](CPropDlg& sheet) {
    auto* hidden = ControlOf<QAbstractButton>(sheet, kPropObject, kHiddenBox);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isChecked());
    QTest::mouseClick(hidden, Qt::LeftButton);
    EXPECT_TRUE(hidden->isChecked());
    sheet.accept();
  }));
  EXPECT_EQ(a->visibility, kObjectHiddenByUser);
  ASSERT_EQ(UndoOrRedo(true), 0);
  EXPECT_EQ(a->visibility, kObjectShown);
}

TEST_F(PropertySheetTest, CancelLeavesTheObjectAsItWas) {
  GObj* a = Named(Point(10, 20), u"A");
  UndoRecord* const undoBefore = sketch_->undoHead;
  EXPECT_FALSE(Open(a, kPropObject, [](CPropDlg& sheet) {
    QTest::mouseClick(ControlOf<QAbstractButton>(sheet, kPropObject, kHiddenBox), Qt::LeftButton);
    sheet.reject();
  }));
  EXPECT_EQ(a->visibility, kObjectShown);
  EXPECT_EQ(sketch_->undoHead, undoBefore);
}

TEST_F(PropertySheetTest, ParentsAndChildrenMenusListTheObjectsAndHighlightTheHoveredOne) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  Open(segment, kPropObject, [&](CPropDlg& sheet) {
    auto* page = static_cast<PropObjectPage*>(sheet.PageOfAspect(kPropObject));
    ASSERT_NE(page, nullptr);
    auto* parents = ControlOf<QAbstractButton>(sheet, kPropObject, kParentsButton);
    auto* children = ControlOf<QAbstractButton>(sheet, kPropObject, kChildrenButton);
    EXPECT_EQ(parents->text(), QStringLiteral("父对象"));
    EXPECT_EQ(children->text(), QStringLiteral("无子对象"));
    EXPECT_FALSE(children->isEnabled());
    QMenu* menu = page->BuildObjectMenu(kParentsButton);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("父对象"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->text().endsWith(QStringLiteral(" A")));
    EXPECT_TRUE(items[3]->text().endsWith(QStringLiteral(" B")));
    items[3]->hover();
    EXPECT_EQ(HighlightReferencedObject(b), b) << "hovering b highlights it";
    items[0]->hover();
    EXPECT_EQ(HighlightReferencedObject(nullptr), nullptr) << "the title item clears the highlight";
    delete menu;
  });
}

// The parents and children are menu buttons: a press pops the menu up at the
// button, the hovered object is highlighted, and a choice switches the sheet.
TEST_F(PropertySheetTest, PressingTheParentsMenuButtonPopsItsMenuUpAndAChoiceSwitchesTheSheet) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  bool looked = false;
  Open(segment, kPropObject, [&](CPropDlg& sheet) {
    auto* parents = ControlOf<CMenuButton>(sheet, kPropObject, kParentsButton);
    auto* children = ControlOf<CMenuButton>(sheet, kPropObject, kChildrenButton);
    ASSERT_NE(parents, nullptr);
    ASSERT_NE(children, nullptr);
    EXPECT_TRUE(parents->ArrowActive());
    EXPECT_FALSE(children->ArrowActive()) << "nothing to choose";
    // The menu opens once the access key's click comes through.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!popup || looked) return;
      looked = true;
      poll.stop();
      popup->setActiveAction(popup->actions().at(3));
      EXPECT_TRUE(HasDrawFlag(b, kDrawFlagHighlighted));
      QTest::keyClick(popup, Qt::Key_Return);
    });
    poll.start();
    // The template's access key still opens the menu.
    QTest::keyClick(&sheet, Qt::Key_P, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(looked, 2000);
    QTest::qWait(50);
    EXPECT_FALSE(HasDrawFlag(b, kDrawFlagHighlighted)) << "the highlight ends with the menu";
    EXPECT_EQ(sheet.SheetObject(), b);
  });
  EXPECT_TRUE(looked);
}

TEST_F(PropertySheetTest, ChoosingAParentSwitchesTheSheetToItOnItsObjectPage) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  Open(segment, kPropLabel, [&](CPropDlg& sheet) {
    QWidget* objectPage = sheet.Page(0);
    ASSERT_TRUE(sheet.SetActivePage(0));
    static_cast<PropObjectPage*>(sheet.PageOfAspect(kPropObject))->ActivateLink(a);
    EXPECT_EQ(sheet.SheetObject(), a);
    EXPECT_EQ(sheet.Page(0), objectPage) << "the object page stays";
    EXPECT_EQ(sheet.ActiveAspect(), kPropObject);
    EXPECT_TRUE(sheet.windowTitle().endsWith(QStringLiteral(" A的属性")));
    EXPECT_EQ(ControlOf<QAbstractButton>(sheet, kPropObject, kParentsButton)->text(), QStringLiteral("无父对象"));
    EXPECT_EQ(ControlOf<QAbstractButton>(sheet, kPropObject, kChildrenButton)->text(), QStringLiteral("子对象"));
  });
}

// A click on another object in the sketch: the picked object's pages come
// in, the object page stays, and with Shift held the page being looked at
// stays when the new object has it.
TEST_F(PropertySheetTest, PickingAnotherObjectRebuildsThePagesAndKeepsTheAspectWithShift) {
  GObj* a = Named(Point(10, 20), u"A");
  GObj* b = Named(Point(40, 20), u"B");
  GObj* segment = Named(Make(kSegmentRow, {a, b}), u"s");
  struct Case {
    bool shift;
    int aspectAfter;
  };
  for (const Case c : {Case{false, kPropObject}, Case{true, kPropLabel}}) {
    static bool shiftHeld;
    shiftHeld = c.shift;
    SetShiftKeyQuery([] { return shiftHeld; });
    Open(a, kPropLabel, [&](CPropDlg& sheet) {
      QWidget* objectPage = sheet.Page(0);
      ASSERT_EQ(sheet.ActiveAspect(), kPropLabel);
      sheet.Record()->groups[kPropObject][1].value.data = segment;  // what the pick session stores
      sheet.ApplySheetPick(&Properties_SwitchObject);
      EXPECT_EQ(sheet.SheetObject(), segment);
      EXPECT_EQ(sheet.Page(0), objectPage);
      EXPECT_EQ(sheet.PageCount(), 2);
      EXPECT_EQ(sheet.ActiveAspect(), c.aspectAfter) << "shift " << c.shift;
      EXPECT_TRUE(sheet.windowTitle().endsWith(QStringLiteral(" s的属性")));
    });
  }
}

}  // namespace
}  // namespace vgp::testing
