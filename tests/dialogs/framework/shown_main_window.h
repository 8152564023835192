#pragma once
// The shown main window that the program's dialogs open over: without one a
// dialog answers at once without showing itself.

#include <QMainWindow>
#include <memory>

#include "platform/bridge/qt_program_window.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {

// A main window, shown and made the program's main window.
inline std::unique_ptr<QMainWindow> ShowProgramMainWindow() {
  EnsureWidgetApplication();
  auto window = std::make_unique<QMainWindow>();
  window->setGeometry(50, 50, 600, 450);
  window->show();
  SetProgramMainWindow(window.get());
  return window;
}

// The program is left without a main window, and the window goes.
inline void CloseProgramMainWindow(std::unique_ptr<QMainWindow>& window) {
  SetProgramMainWindow(nullptr);
  window.reset();
}

}  // namespace vgp::testing
