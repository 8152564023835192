#pragma once
// The calculator (template 172): the window around the core's calculator
// model, with its keypad, the four menu buttons, the formula box and the
// preview. It validates nothing itself: the model decides which keys and
// whether OK are enabled.

#include "dialogs/calculator/calculator_display_widget.h"
#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

class CMfsButton;

inline constexpr int kCalculatorTemplate = 172;
inline constexpr int kCalculatorFormulaBox = 1155;
inline constexpr int kCalculatorResult = 1352;
inline constexpr int kCalculatorMessage = 1363;
inline constexpr int kCalculatorFirstKey = 1080;
inline constexpr int kCalculatorBackspaceKey = 1098;
inline constexpr int kCalculatorVariableKey = 1099;
inline constexpr int kCalculatorFirstMenuButton = 4;

class CalculatorDialog final : public CVGPDialog {
  Q_OBJECT
 public:
  // The caption item is of string list 17; 0 keeps the template's title.
  CalculatorDialog(int helpTopic, int captionItem, QWidget* parent = nullptr);

  // Builds the window and fills it from the model, as a run does before it
  // shows; false when the template is missing.
  bool Prepare();

  CalculatorDisplayWidget* FormulaBox() const { return formula_; }
  CMfsButton* ResultBox() const { return result_; }
  // Enables the keys, the menu buttons and OK by the model's key states.
  void RefreshKeys();
  // Shows the preview when the model marked it for rebuilding.
  void RefreshResult();

 protected:
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;

 private:
  void PressKey(int id);
  void OpenMenu(int menu);

  int captionItem_;
  CalculatorDisplayWidget* formula_ = nullptr;
  CMfsButton* result_ = nullptr;
};

// Runs the calculator modally; true when it ended with OK.
bool RunCalculatorWindow(int helpTopic, int captionItem);

}  // namespace vgp
