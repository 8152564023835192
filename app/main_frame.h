#pragma once
// The program's main window.

#include <QMainWindow>
#include <cstdint>

namespace vgp {

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  CMainFrame();

  // A command chosen from the menu bar or by a shortcut.
  void OnCommand(uint32_t command);
};

}  // namespace vgp
