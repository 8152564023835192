#pragma once
// Input the main window handles before its widgets see it: Ctrl+Tab and
// Ctrl+Shift+Tab, which go round every document window in turn; the middle
// button, which walks the toolbox to its next tool (or, in a text being
// edited, acts as the edit key 3); the keyboard's application-command keys
// (new, open, save, undo, copy and the others), run as the core's commands;
// F1 on an open menu, which opens the menus' help topic; the access keys of
// an open menu, which pass over its greyed items; and the program
// losing or regaining the desktop's activation.

#include <QObject>
#include <functional>

class QMainWindow;

namespace vgp {

// The application-command code of a key (27 help, 28 find, 29 new, 30 open,
// 31 close, 32 save, 33 print, 34 undo, 35 redo, 36 copy, 37 cut, 38 paste),
// or -1 for a key that stands for none.
int AppCommandOfKey(int key);

class FrameInputFilter : public QObject {
 public:
  // toolboxShown: whether the toolbox bar is visible (the middle button
  // does nothing without it); returnKeyboard: gives the main window the
  // keyboard back, run after any dialog or message box has closed.
  FrameInputFilter(QMainWindow* frame, std::function<bool()> toolboxShown, std::function<void()> returnKeyboard);
  ~FrameInputFilter() override;

  // The application-command key: its row runs on the front sketch; false
  // (after a beep) when the core refuses it, or for a key that is none.
  static bool RunAppCommand(int key);
  // The middle button pressed over the main window.
  static void OnMiddleButton();
  // The program became active (hover feedback brought up to date) or
  // inactive (activities that need the pointer stopped, a press under way
  // ended at the pointer).
  void OnActivation(bool active);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QMainWindow* frame_;
  std::function<bool()> toolboxShown_;
  std::function<void()> returnKeyboard_;
};

}  // namespace vgp
