// The main window's construction.

#include "app/main_frame.h"

#include <QMenuBar>
#include <QStatusBar>

#include "VGPCore/construction/sketch/random_generator.h"
#include "app/resource_menus.h"
#include "app/resource_text.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
// The menu bar and shortcuts while no document is open.
constexpr uint16_t kFrameMenu = 128;
constexpr uint16_t kFrameAccelerators = 128;
constexpr uint32_t kExitCommand = 57665;
}  // namespace

CMainFrame::CMainFrame() {
  // Until now every run would draw the same random points and colours.
  Random_SeedFromClock();
  setWindowTitle(ResourceQString(kApplicationTitle));
  statusBar();
  const CommandHandler handler = [this](uint32_t command) { OnCommand(command); };
  BuildMenuBar(menuBar(), kFrameMenu, handler);
  InstallAcceleratorTable(this, kFrameAccelerators, handler);
  resize(1024, 720);
}

void CMainFrame::OnCommand(uint32_t command) {
  // The other commands of the frame's menus come with the documents and the core's
  // command table.
  if (command == kExitCommand) close();
}

}  // namespace vgp
