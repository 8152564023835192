// The apply-scope check boxes.

#include "dialogs/preferences/apply_scope.h"

#include <QAbstractButton>

#include "dialogs/preferences/pref_page_table.h"

namespace vgp {

namespace {

// Translates between the scope number 0, 1 or 2 and two check boxes looked up by id. Showing,
// reading and the repair after a click go through one lookup that gives null for a missing control
// or one that is no button. A page without the boxes is therefore left untouched and reads as
// scope 1.
QAbstractButton* Box(DialogControls& page, int id) { return qobject_cast<QAbstractButton*>(page.control(id)); }

bool Checked(DialogControls& page, int id) {
  QAbstractButton* box = Box(page, id);
  return box && box->isChecked();
}

}  // namespace

int ApplyScopeOf(bool currentSketch, bool newSketches) {
  if (!currentSketch) return 1;
  return newSketches ? 2 : 0;
}

void ShowApplyScope(DialogControls& page, int scope, bool enabled) {
  if (QAbstractButton* current = Box(page, kScopeCurrentSketchBox)) {
    // Scope 2 passes both this test and the one below, so both boxes go on; 0 checks only this one
    // and 1 only the other.
    current->setChecked(scope != 1);
    current->setEnabled(enabled);
  }
  if (QAbstractButton* fresh = Box(page, kScopeNewSketchesBox)) {
    fresh->setChecked(scope != 0);
    fresh->setEnabled(enabled);
  }
}

int ReadApplyScope(DialogControls& page) {
  return ApplyScopeOf(Checked(page, kScopeCurrentSketchBox), Checked(page, kScopeNewSketchesBox));
}

void KeepOneScopeBox(DialogControls& page, int clickedId) {
  // Runs after the click has toggled the box: switching off "current sketch" while it stood alone
  // checks the other, turning scope 0 into 1.
  if (Checked(page, kScopeCurrentSketchBox) || Checked(page, kScopeNewSketchesBox)) return;
  const int other = clickedId == kScopeCurrentSketchBox ? kScopeNewSketchesBox : kScopeCurrentSketchBox;
  if (QAbstractButton* box = Box(page, other)) box->setChecked(true);
}

}  // namespace vgp
