// Every preference page is worked by the keyboard: Tab reaches each of its
// controls that can take the focus, once round and back. (The pages' texts
// carry no access keys; the sheet's access keys are tried on a page that has
// them, in the property sheet's tests.)

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <set>

#include "dialogs/framework/control_ids.h"
#include "pref_fixture.h"

namespace vgp {
namespace {

using testing::PrefSheetTest;

// The page's own control that holds the widget (a field inside a control
// counts as the control); null outside the page.
QWidget* ControlOf(QWidget* widget, const QWidget* page) {
  while (widget && widget->parentWidget() != page) widget = widget->parentWidget();
  return widget;
}

bool Reachable(const QWidget* control) {
  return control->isVisible() && control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

// Radio buttons of one group take the focus as one stop: the group stands for each.
const QObject* StopOf(QWidget* control) {
  if (auto* radio = qobject_cast<QRadioButton*>(control)) {
    if (radio->group()) return radio->group();
    if (radio->autoExclusive()) return radio->parentWidget();
  }
  return control;
}

class PrefKeyboardTest : public PrefSheetTest {
 protected:
  // Each page of the sheet of the mode, shown and active, to the check.
  void ForEachPage(bool advanced, const std::function<void(CPrefDlg&, VGPPropPage*)>& check) {
    PreferencesRunState& run = Prepare(advanced);
    CPrefDlg sheet(nullptr, &run, advanced, main_.get());
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    ASSERT_GT(sheet.PageCount(), 2);
    for (int i = 0; i < sheet.PageCount(); ++i) {
      ASSERT_TRUE(sheet.SetActivePage(i));
      QApplication::processEvents();
      SCOPED_TRACE(sheet.TabBar()->tabText(i).toStdString());
      check(sheet, sheet.Page(i));
    }
    sheet.reject();
  }
};

TEST_F(PrefKeyboardTest, TabReachesEveryControlOfEveryPage) {
  for (bool advanced : {false, true}) {
    ForEachPage(advanced, [](CPrefDlg& sheet, VGPPropPage* page) {
      std::set<const QObject*> wanted;
      QWidget* first = nullptr;
      for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!Reachable(control)) continue;
        wanted.insert(StopOf(control));
        if (first == nullptr) first = control;
      }
      ASSERT_NE(first, nullptr);
      first->setFocus(Qt::TabFocusReason);
      QWidget* start = QApplication::focusWidget();
      ASSERT_NE(start, nullptr);
      std::set<const QObject*> reached;
      QWidget* focus = start;
      for (int i = 0; i < 80 && focus; ++i) {
        if (QWidget* control = ControlOf(focus, page)) reached.insert(StopOf(control));
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        if (focus == start) break;
      }
      EXPECT_EQ(focus, start) << "Tab comes back round";
      for (const QObject* stop : wanted) {
        const auto* widget = qobject_cast<const QWidget*>(stop);
        EXPECT_TRUE(reached.count(stop)) << "not reached: " << (widget ? ControlIdOf(widget) : -1);
      }
      EXPECT_TRUE(sheet.isVisible());
    });
  }
}

}  // namespace
}  // namespace vgp
