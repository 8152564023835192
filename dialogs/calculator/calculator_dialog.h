#pragma once
// The calculator (template 172): the window around the core's calculator
// model, with its keypad, the four menu buttons, the formula box, the result
// display and the divider between the two. It validates nothing itself: the
// model decides which keys and whether OK are enabled. Every key pressed in
// the window is routed to the formula first, whichever control has the focus.

#include <QPoint>
#include <QTimer>

#include "dialogs/calculator/calculator_display_widget.h"
#include "dialogs/calculator/calculator_divider.h"
#include "dialogs/calculator/calculator_keypad.h"
#include "dialogs/framework/vgp_dialog.h"

class QAbstractButton;
class QLabel;

namespace vgp {

class CMfsButton;

inline constexpr int kCalculatorTemplate = 172;
inline constexpr int kCalculatorFormulaBox = 1155;
inline constexpr int kCalculatorResult = 1352;
inline constexpr int kCalculatorMessage = 1363;
inline constexpr int kCalculatorResultGroup = 1358;
inline constexpr int kCalculatorFormulaGroup = 1360;
inline constexpr int kCalculatorFirstMenuButton = 4;
// The result area's two messages: nothing typed yet, and an expression too
// deeply nested to show.
inline constexpr int kCalculatorEmptyMessage = 36904;
inline constexpr int kCalculatorTooComplexMessage = 36905;
// How long a key shows pushed when the keyboard typed its token.
inline constexpr int kCalculatorFlashMs = 100;
// The window's own timer: the caret, the completion wait and the core's idle work.
inline constexpr int kCalculatorTimerMs = 500;

class CalculatorDialog final : public CVGPDialog {
  Q_OBJECT
 public:
  // The caption item is of string list 17; 0 keeps the template's title.
  CalculatorDialog(int helpTopic, int captionItem, QWidget* parent = nullptr);
  ~CalculatorDialog() override;

  // Builds the window and fills it from the model, as a run does before it
  // shows; false when the template is missing.
  bool Prepare();

  CalculatorDisplayWidget* FormulaBox() const { return formula_; }
  CMfsButton* ResultBox() const { return result_; }
  QLabel* MessageLabel() const { return message_; }
  // Enables the keys, the menu buttons and OK by the model's key states.
  void RefreshKeys();
  // Shows the result, or a message instead, when the model marked it changed;
  // the focus goes back to the formula box.
  void RefreshResult();
  // Moves the divider between the result group and the formula box by d
  // pixels within its limits; answers the distance moved.
  int MoveDividerBy(int d);
  // One run of the window's timer; public so that tests can drive it.
  void OnTimer();
  // Whether the model lets a value be picked in the sketch now.
  bool PicksAllowed() const { return picksAllowed_; }
  // The character typed for the locale's decimal separator: the decimal point.
  static char16_t DecimalPointCharacter();

  void ApplySketchPick(const SketchPickHandler& handler) override;
  void OnOK() override;

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SpanKeypadWidth();
  void SetKeypadBitmaps();
  void SetKeyBitmap(int keyId, int bitmapId);
  void ArrangeForMode();
  void PressKey(int id);
  void InsertToken(ExpressionToken token);
  void AfterEdit();
  void OpenMenu(int menu);
  bool RouteKey(QKeyEvent* event);
  // The divider's cursor and drag; true when the event was the divider's.
  bool RouteMouse(QWidget* widget, QMouseEvent* event);
  bool TypeCharacter(char16_t character);
  void FlashKey(int id);
  CalculatorDividerRects DividerRects() const;
  void SetDividerRects(const CalculatorDividerRects& rects);

  int captionItem_;
  CalculatorDisplayWidget* formula_ = nullptr;
  CMfsButton* result_ = nullptr;
  QLabel* message_ = nullptr;
  QChar helpLetter_;
  QTimer timer_;
  bool menuOpen_ = false;
  bool picksAllowed_ = false;
  bool dragging_ = false;
  QPoint dragPoint_;
};

// Runs the calculator modally; true when it ended with OK.
bool RunCalculatorWindow(int helpTopic, int captionItem);

}  // namespace vgp
