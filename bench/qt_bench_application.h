#pragma once
// One Qt application for all benchmarks of the Qt code, made by whichever
// needs it first: a widget application, since the shell's benchmarks make
// windows and a plain GUI application made first would refuse them.

#include <QApplication>

namespace vgp::bench {

inline void EnsureQtApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

}  // namespace vgp::bench
