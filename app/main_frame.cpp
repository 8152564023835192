// The main window's construction.

#include "app/main_frame.h"

#include <QStatusBar>

#include "app/resource_text.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
}

CMainFrame::CMainFrame() {
  setWindowTitle(ResourceQString(kApplicationTitle));
  statusBar();
  resize(1024, 720);
}

}  // namespace vgp
