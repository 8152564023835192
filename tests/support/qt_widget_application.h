#pragma once
// One Qt widget application for a whole test program of the shell, made by
// the first test that needs it and left to the end of the process. Settings
// go to the test location, never to the user's own.

#include <QApplication>
#include <QStandardPaths>

namespace vgp::testing {

inline void EnsureWidgetApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  QStandardPaths::setTestModeEnabled(true);
  new QApplication(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuilloryTests"));
  QCoreApplication::setApplicationName(QStringLiteral("QuilloryTests"));
}

}  // namespace vgp::testing
