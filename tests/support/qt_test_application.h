#pragma once
// One Qt GUI application for a whole test program, made by whichever test
// needs it first and left to the end of the process, so that no font or
// image outlives it.

#include <QCoreApplication>
#include <QGuiApplication>

namespace vgp::testing {

inline void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

}  // namespace vgp::testing
