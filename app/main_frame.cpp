// The main window's construction.

#include "app/main_frame.h"

#include <QStatusBar>

#include "VGPCore/construction/sketch/random_generator.h"
#include "app/resource_text.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
}

CMainFrame::CMainFrame() {
  // Until now every run would draw the same random points and colours.
  Random_SeedFromClock();
  setWindowTitle(ResourceQString(kApplicationTitle));
  statusBar();
  resize(1024, 720);
}

}  // namespace vgp
