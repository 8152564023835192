#include "app/startup/program_icon.h"

#include <QApplication>
#include <QIcon>

// The image lives in a static library, whose registration the linker would
// drop unless something names it.
static void InitProgramIconResources() { Q_INIT_RESOURCE(app); }

namespace vgp {

void InstallProgramIcon() {
  InitProgramIconResources();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/app/quillory.svg")));
}

}  // namespace vgp
