// The program's entry: a display, the application object, the event loop.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/document/file_name_bytes.h"
#include "app/startup/application.h"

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
  QApplication::setOrganizationName(QStringLiteral("Quillory"));
  QApplication::setApplicationName(QStringLiteral("Quillory"));
  vgp::CVGPApp program;
  // The arguments by their bytes: QApplication::arguments() decodes them as
  // UTF-8 and loses the bytes of names that are not. Qt has taken its own
  // options out of argv by now.
  if (!program.InitInstance(vgp::ArgumentsFromBytes(argc, argv))) return 0;
  const int result = QApplication::exec();
  program.ExitInstance();
  return result;
}
