#pragma once
// Walking a shown dialog by the keyboard: the controls Tab reaches from the
// focus, in order, once round.

#include <QTest>
#include <QWidget>
#include <vector>

#include "dialogs/framework/control_ids.h"

namespace vgp::testing {

// The control ids that Tab visits (a radio group is entered at its first
// button), starting with the focused control, until
// the focus comes back round (at most `limit` presses).
inline std::vector<int> TabRound(QWidget* dialog, int limit = 40) {
  std::vector<int> ids;
  if (!QTest::qWaitForWindowActive(dialog)) return ids;
  QWidget* first = dialog->focusWidget();
  if (first == nullptr) return ids;
  QWidget* focus = first;
  for (int i = 0; i < limit; ++i) {
    // A number field is a child of the control in some dialogs: count the control.
    QWidget* control = focus;
    while (control && control->parentWidget() != dialog) control = control->parentWidget();
    ids.push_back(control ? ControlIdOf(control) : -1);
    QTest::keyClick(focus, Qt::Key_Tab);
    focus = dialog->focusWidget();
    if (focus == first || focus == nullptr) break;
  }
  return ids;
}

// Whether the ids contain every one of the wanted ids.
inline bool ReachesAll(const std::vector<int>& ids, std::initializer_list<int> wanted) {
  for (int id : wanted) {
    bool found = false;
    for (int seen : ids) found = found || seen == id;
    if (!found) return false;
  }
  return true;
}

}  // namespace vgp::testing
