// The program's entry point: installing the Qt services and the host bridge, and running the main window.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/main_frame.h"
#include "platform/bridge/qt_host_bridge.h"
#include "platform/services/code_page_table.h"
#include "platform/services/qt_platform_services.h"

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

  vgp::QtPlatformServices platform;
  vgp::QtHostBridge host;
  vgp::InstallPlatformServices(&platform);
  vgp::InstallHostBridge(&host);
  vgp::SetDocumentDefaultEncoding(vgp::GetDefaultTextEncoding());

  vgp::CMainFrame frame;
  host.SetMainWindow(&frame);
  frame.show();
  int result = app.exec();

  vgp::InstallHostBridge(nullptr);
  vgp::InstallPlatformServices(nullptr);
  return result;
}
