#pragma once
// One Qt widget application for a whole test program of the shell, made by
// the first test that needs it and left to the end of the process. Settings
// go to the test location, never to the user's own, and each process has a
// home of its own: test programs run side by side, and one that writes a
// setting (every start's end writes the window states) must not change what
// another reads.

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <QTranslator>

namespace vgp::testing {

inline void EnsureWidgetApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QTemporaryDir home;
  if (home.isValid()) ::setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  QStandardPaths::setTestModeEnabled(true);
  new QApplication(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("QuilloryTests"));
  QCoreApplication::setApplicationName(QStringLiteral("QuilloryTests"));
}

// What the program's start installs in the application (its icon, Qt's
// Chinese texts) taken away again, so that the tests after a start see the
// application as it was made.
inline void ForgetProgramLook() {
  QApplication::setWindowIcon(QIcon());
  for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace vgp::testing
