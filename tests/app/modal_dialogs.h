#pragma once
// Driving a dialog that a command runs modally: the test arms an act before
// it runs the command, and the act comes from the dialog's own event loop as
// soon as the dialog is up.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vgp::testing {

// The first visible top-level widget of the class.
template <class Widget>
Widget* ShownWidget() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* widget = dynamic_cast<Widget*>(top); widget && widget->isVisible()) return widget;
  }
  return nullptr;
}

// Acts on the dialog of the class as soon as it is shown; a dialog that never
// comes up fails the test.
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
    if (Dialog* dialog = ShownWidget<Dialog>()) {
      timer->stop();
      timer->deleteLater();
      QApplication::setActiveWindow(dialog);
      act(*dialog);
      return;
    }
    if (++*tries > 250) {
      timer->stop();
      timer->deleteLater();
      ADD_FAILURE() << "the dialog did not come up";
    }
  });
  timer->start();
}

}  // namespace vgp::testing
