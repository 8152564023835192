// The program's main window, recorded for the dialogs.

#include "platform/bridge/qt_program_window.h"

#include <QPointer>
#include <QWidget>

namespace vgp {

namespace {

QPointer<QWidget>& Window() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

void SetProgramMainWindow(QWidget* window) { Window() = window; }
QWidget* ProgramMainWindow() { return Window().data(); }

}  // namespace vgp
