// The program's entry: a display, the services, the main window, the event loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/main_frame.h"
#include "app/program_services.h"
#include "platform/drawing/qt_system_fonts.h"

namespace {

bool HasDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "quillory: no display to open a window on (set DISPLAY or WAYLAND_DISPLAY)\n");
    return 1;
  }
  QApplication app(argc, argv);
  vgp::EnumerateSystemFonts();

  vgp::ProgramServices services;
  vgp::CMainFrame frame;
  services.HostBridge().SetMainWindow(&frame);
  frame.show();
  return app.exec();
}
