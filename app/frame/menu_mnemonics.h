#pragma once
// Access keys inside an open menu. Several items of one menu may share a key
// (the Display menu's show-all-hidden and stop-animation items both take S);
// the toolkit then only moves between them, greyed ones included, and runs
// none. A key that only one available item carries runs that item; one that
// several available items carry goes from one to the next of them, leaving
// Enter to run it. Greyed and invisible items never take the key.

class QKeyEvent;
class QMenu;

namespace vgp {

// True when the key was an access key of the menu and has been handled.
bool HandleMenuAccessKey(QMenu* menu, const QKeyEvent& key);

}  // namespace vgp
