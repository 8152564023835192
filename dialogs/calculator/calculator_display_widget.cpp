// The formula box on Qt Widgets. The model does every edit and draws onto a
// port over the widget; the widget only translates events.

#include "dialogs/calculator/calculator_display_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "VGPCore/interaction/calculate/calculate_command.h"
#include "VGPCore/interaction/calculator/calculator_captions.h"
#include "VGPCore/interaction/calculator/calculator_display.h"
#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_layout.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/calculator/calculator_typing.h"
#include "dialogs/widgets/mfs_button.h"
#include "platform/drawing/qt_dc_port.h"
#include "platform/drawing/qt_graphics_port.h"

namespace vgp {
namespace {

// Turns the key, mouse and timer events of one widget into calls on the calculator model and
// paints what the model holds. Handlers check OpenCalculator() first, because the widget can exist
// while no calculator is open. Those that edit then call the model and finish in AfterEdit, which
// repaints and emits the signals. One timer drives the caret and the delayed preview, the other
// repeats a drag while the button is held. The calculator's text style is shared state: the
// constructor replaces it and the destructor restores it.
struct KeyCode {
  int qtKey;
  int calculatorKey;
};
constexpr std::array<KeyCode, 8> kKeyCodes = {{
    {Qt::Key_Left, kCalculatorLeft},
    {Qt::Key_Right, kCalculatorRight},
    {Qt::Key_Up, kCalculatorUp},
    {Qt::Key_Down, kCalculatorDown},
    {Qt::Key_Backspace, kCalculatorBackspace},
    {Qt::Key_Delete, kCalculatorDelete},
    {Qt::Key_Home, kCalculatorHome},
    {Qt::Key_End, kCalculatorEnd},
}};

// The model counts in signed 16-bit coordinates, so a drag that leaves the widget to the left or
// above still arrives as a negative position.
SketchPoint PointOf(const QPoint& p) { return SketchPoint{static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y())}; }

}  // namespace

CalculatorDisplayWidget::CalculatorDisplayWidget(QWidget* parent)
    : QWidget(parent), previousStyle_(CalculatorTextStyle()) {
  // The formula in the dialog's own face.
  MfsStyle style = previousStyle_;
  // Only the font field is replaced; the rest of the style in force stays as it was.
  style[kStyleFont] = static_cast<int16_t>(WidgetFontField(font()));
  SetCalculatorTextStyle(style);
  setFocusPolicy(Qt::StrongFocus);
  // Qt no longer clears the background before a paint, so paintEvent must fill the whole rectangle
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(60, 24);
  tick_.setInterval(kCalculatorTickMs);
  connect(&tick_, &QTimer::timeout, this, &CalculatorDisplayWidget::Tick);
  tick_.start();
  dragRepeat_.setSingleShot(false);
  connect(&dragRepeat_, &QTimer::timeout, this, &CalculatorDisplayWidget::DragStep);
}

// The style goes back to the one read at construction, so boxes whose lives overlap must be
// destroyed in reverse order of creation.
CalculatorDisplayWidget::~CalculatorDisplayWidget() { SetCalculatorTextStyle(previousStyle_); }

void CalculatorDisplayWidget::SyncDisplayRect() {
  SetCalculatorDisplayRect(Rect16{0, 0, static_cast<int16_t>(width()), static_cast<int16_t>(height())});
}

void CalculatorDisplayWidget::Tick() {
  if (!OpenCalculator()) return;
  // Read before the model's timer runs, since that call may toggle the caret; comparing afterwards
  // avoids a repaint on every 50 ms tick.
  const bool caretShown = OpenCalculator()->caretShown;
  const bool rebuild = TickCalculator(nullptr);
  // The caret is repainted, never inverted.
  if (OpenCalculator()->caretShown != caretShown) update();
  if (rebuild) emit PreviewDue();
}

void CalculatorDisplayWidget::AfterEdit() {
  update();
  emit Edited();
  // The model is looked up again because slots connected to Edited have run by now and may have
  // closed the calculator.
  if (OpenCalculator() && OpenCalculator()->previewRefresh) emit PreviewDue();
}

void CalculatorDisplayWidget::paintEvent(QPaintEvent*) {
  {
    // The inner block ends this painter before the port is opened on the widget, as Qt allows one
    // active painter per paint device.
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
  }
  if (!OpenCalculator()) return;
  SyncDisplayRect();
  QtGraphicsPort port;
  if (!InitGraphicsPortForDc(port, this)) return;
  DrawCalculatorDisplay(nullptr, &port);
  ReleaseGraphicsPortForDc(port);
}

void CalculatorDisplayWidget::keyPressEvent(QKeyEvent* event) {
  // The base class ignores the event, which lets it travel on to the parent widget.
  if (!OpenCalculator() || keysRoutedByOwner_) return QWidget::keyPressEvent(event);
  SyncDisplayRect();
  const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
  if (event->matches(QKeySequence::SelectAll)) {
    MoveCalculatorCaret(kCalculatorSelectAll, false, nullptr);
    AfterEdit();
    return;
  }
  for (const KeyCode& code : kKeyCodes) {
    if (event->key() == code.qtKey) {
      MoveCalculatorCaret(code.calculatorKey, extend, nullptr);
      AfterEdit();
      return;
    }
  }
  // Tab gets here only when focusNextPrevChild has refused to move the focus.
  const QString text = event->key() == Qt::Key_Tab ? QStringLiteral("\t") : event->text();
  if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    QWidget::keyPressEvent(event);
    return;
  }
  // Text of several characters is typed one by one, and each may complete a token; the repaint and
  // Edited follow once, after the last.
  for (QChar c : text) {
    ExpressionToken inserted = 0;
    if (TypeCalculatorCharacter(c.unicode(), nullptr, &inserted)) emit TokenTyped(inserted);
  }
  AfterEdit();
}

void CalculatorDisplayWidget::mousePressEvent(QMouseEvent* event) {
  if (!OpenCalculator() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  SyncDisplayRect();
  // Kept so that the repeat timer can go on dragging from the last known position while the
  // pointer rests.
  dragPoint_ = event->position().toPoint();
  ClickCalculator(PointOf(dragPoint_), (event->modifiers() & Qt::ShiftModifier) != 0, nullptr);
  // The first repeat of a held button waits 250 ms; later ones follow the tick.
  dragRepeat_.start(static_cast<int>(kCalculatorDragRepeatMs));
  AfterEdit();
}

void CalculatorDisplayWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !OpenCalculator()) return;
  dragPoint_ = event->position().toPoint();
  DragStep();
}

void CalculatorDisplayWidget::mouseReleaseEvent(QMouseEvent*) { dragRepeat_.stop(); }

void CalculatorDisplayWidget::DragStep() {
  if (!OpenCalculator()) {
    dragRepeat_.stop();
    return;
  }
  // The interval is set anew at each step from the model's current delay: a delay of 0 gives 50
  // ms. Setting it restarts a running timer, so pointer moves postpone the next repeat.
  dragRepeat_.setInterval(kCalculatorTickMs + CalculatorDragDelay());
  DragCalculator(PointOf(dragPoint_), nullptr);
  AfterEdit();
}

void CalculatorDisplayWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (OpenCalculator()) SyncDisplayRect();
}

bool CalculatorDisplayWidget::focusNextPrevChild(bool next) {
  // Answering false makes Qt deliver Tab to keyPressEvent; with no name being typed, Tab moves the
  // focus as usual.
  if (!keysRoutedByOwner_ && OpenCalculator() && !OpenCalculator()->typed.empty()) return false;
  return QWidget::focusNextPrevChild(next);
}

}  // namespace vgp
