#pragma once
// The calculator's formula box: a view of the core's calculator model that
// draws it through the core's display routine and hands it the keys, the
// clicks, drags and a timer. Coordinates are the widget's logical pixels, the
// pixels the model's rules count in; on a high-density screen Qt scales the
// painting, so a 2-pixel margin stays 2 logical pixels wide.

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include "VGPCore/text/styled/mfs_style.h"
#include "VGPCore/values/expressions/expression_token.h"

namespace vgp {

// How often the box asks the model's timer (the caret blinks every 500 ms,
// the completion list waits 250 ms).
inline constexpr int kCalculatorTickMs = 50;

class CalculatorDisplayWidget final : public QWidget {
  Q_OBJECT
 public:
  explicit CalculatorDisplayWidget(QWidget* parent = nullptr);
  ~CalculatorDisplayWidget() override;

  // One run of the model's timer; public so that tests can drive it.
  void Tick();
  // The window around the box routes every key itself: the box then leaves
  // keys to its parents.
  void SetKeysRoutedByOwner(bool routed) { keysRoutedByOwner_ = routed; }

 signals:
  // The tokens or the selection changed: the keypad and preview follow.
  void Edited();
  // A typed name became a token.
  void TokenTyped(ExpressionToken token);
  // The preview must be built again.
  void PreviewDue();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Tab completes a name instead of moving the focus.
  bool focusNextPrevChild(bool next) override;

 private:
  void SyncDisplayRect();
  void DragStep();
  void AfterEdit();

  MfsStyle previousStyle_;
  QTimer tick_;
  QTimer dragRepeat_;
  QPoint dragPoint_;
  bool keysRoutedByOwner_ = false;
};

}  // namespace vgp
