#pragma once
// The program's main window.

#include <QMainWindow>

namespace vgp {

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  CMainFrame();
};

}  // namespace vgp
