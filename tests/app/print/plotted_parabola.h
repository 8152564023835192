#pragma once
// A sketch as a user makes it: the grid shown, then y = x * x typed into the
// calculator and plotted. The parabola's arms run far past the screen, while
// the grid ends at its edges.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdint>

#include "app/frame/core_commands.h"
#include "dialogs/calculator/calculator_dialog.h"

namespace vgp::testing {

inline constexpr int32_t kShowGridCommandRow = 59;
inline constexpr int32_t kPlotFunctionCommandRow = 64;

// The caller lets the program settle after each.
inline void ShowTheGrid() { ExecuteCoreCommandRow(kShowGridCommandRow); }

// Plots x * x on the grid through the calculator; false when the calculator
// never came up.
inline bool PlotAParabola() {
  bool typed = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&typed, &poll] {
    CalculatorDialog* dialog = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (auto* shown = qobject_cast<CalculatorDialog*>(top); shown && shown->isVisible()) dialog = shown;
    }
    if (!dialog) return;
    poll.stop();
    QApplication::setActiveWindow(dialog);
    QWidget* box = dialog->FormulaBox();
    QTest::keyClicks(box, QStringLiteral("x*x"));
    QTest::keyClick(box, Qt::Key_Return);
    typed = true;
  });
  poll.start();
  ExecuteCoreCommandRow(kPlotFunctionCommandRow);
  poll.stop();
  return typed;
}

}  // namespace vgp::testing
