// The calculator dialog: keypad buttons insert tokens, menu buttons open the
// model's menus as styled pop-ups, and every change refreshes the keys and
// the preview from the model.

#include "dialogs/calculator/calculator_dialog.h"

#include <QAction>
#include <QPushButton>

#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/calculator/calculator_menus.h"
#include "VGPCore/interaction/calculator/calculator_preview.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/mfs_menu.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

constexpr int kCaptionList = 17;
constexpr int kLastKey = 1099;
constexpr int kMenuCount = 4;
constexpr int kDigitKeys = 10;
constexpr int kPointKey = 1090;
constexpr int kOpenKey = 1091;
constexpr int kCloseKey = 1092;
constexpr int kFirstOperatorKey = 1093;
constexpr int kMinusKey = 1094;
constexpr int kLastOperatorKey = 1097;
// Operator keys 1093 to 1097 give the operator tokens 4096 to 4100.
constexpr int kOperatorKeyOffset = 3003;

void Enable(QWidget* control, bool on) {
  if (control) control->setEnabled(on);
}

}  // namespace

CalculatorDialog::CalculatorDialog(int helpTopic, int captionItem, QWidget* parent)
    : CVGPDialog(kCalculatorTemplate, parent), captionItem_(captionItem) {
  SetHelpTopic(helpTopic);
}

bool CalculatorDialog::Prepare() { return BuildFromTemplate() && OnInitDialog(); }

bool CalculatorDialog::OnInitDialog() {
  if (!CVGPDialog::OnInitDialog()) return false;
  if (captionItem_ != 0) {
    const std::u16string caption = GetListString(kCaptionList, captionItem_);
    setWindowTitle(QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size())));
  }
  formula_ = new CalculatorDisplayWidget(this);
  if (control(kCalculatorFormulaBox)) {
    ReplaceControl(kCalculatorFormulaBox, formula_);
  }
  result_ = AttachMfsButton(control(kCalculatorResult));
  connect(formula_, &CalculatorDisplayWidget::Edited, this, [this] {
    RefreshKeys();
    RefreshResult();
  });
  connect(formula_, &CalculatorDisplayWidget::PreviewDue, this, &CalculatorDialog::RefreshResult);
  const CalculatorState* state = OpenCalculator();
  if (state && !FormHasVariable(state->form)) {
    if (QWidget* equation = control(kCalculatorFirstMenuButton + kCalculatorEquationMenu)) equation->hide();
    if (QWidget* variable = control(kCalculatorVariableKey)) variable->hide();
  }
  if (state) OpenCalculator()->previewRefresh = true;
  RefreshResult();
  RefreshKeys();
  formula_->setFocus();
  return true;
}

void CalculatorDialog::RefreshKeys() {
  CalculatorKeyStates keys{};
  GetCalculatorKeyStates(&keys, nullptr);
  for (int digit = 0; digit < kDigitKeys; ++digit)
    Enable(control(kCalculatorFirstKey + digit), keys[kCalculatorDigits]);
  Enable(control(kPointKey), keys[kCalculatorPoint]);
  for (int id = kFirstOperatorKey; id <= kLastOperatorKey; ++id) Enable(control(id), keys[kCalculatorOperators]);
  Enable(control(kMinusKey), keys[kCalculatorMinus]);
  Enable(control(kCloseKey), keys[kCalculatorCloseBracket]);
  for (int id : {kOpenKey, kCalculatorVariableKey, kCalculatorFirstMenuButton + kCalculatorValuesMenu,
                 kCalculatorFirstMenuButton + kCalculatorFunctionsMenu}) {
    Enable(control(id), keys[kCalculatorValues]);
  }
  Enable(control(kCalculatorFirstMenuButton + kCalculatorUnitsMenu), keys[kCalculatorUnits]);
  Enable(control(kCalculatorBackspaceKey), keys[kCalculatorCaretNotAtStart]);
  Enable(control(kIdOk), keys[kCalculatorAcceptable]);
  if (auto* ok = qobject_cast<QPushButton*>(control(kIdOk))) ok->setDefault(keys[kCalculatorAcceptable]);
}

void CalculatorDialog::RefreshResult() {
  CalculatorState* state = OpenCalculator();
  if (!state || !state->previewRefresh || !result_) return;
  result_->SetTree(BuildCalculatorResult());
}

void CalculatorDialog::PressKey(int id) {
  if (id == kCalculatorBackspaceKey) {
    MoveCalculatorCaret(kCalculatorBackspace, false, nullptr);
  } else if (id == kCalculatorVariableKey) {
    const CalculatorState* state = OpenCalculator();
    if (!state || !FormHasVariable(state->form)) return;
    InsertCalculatorToken(token::kVariable);
  } else if (id < kFirstOperatorKey) {
    InsertCalculatorToken(static_cast<ExpressionToken>(id - kCalculatorFirstKey));
  } else {
    InsertCalculatorToken(static_cast<ExpressionToken>(id + kOperatorKeyOffset));
  }
  formula_->update();
  RefreshKeys();
  RefreshResult();
}

void CalculatorDialog::OpenMenu(int menu) {
  QWidget* button = control(kCalculatorFirstMenuButton + menu);
  if (!button || !BuildCalculatorMenu(menu)) return;
  CMfsMenu popup(this);
  for (const CalculatorMenuItem& item : CalculatorMenuItems()) {
    if (item.separatorBefore) popup.addSeparator();
    popup.AppendStyledItem(item.caption, item.command, item.checked);
  }
  QAction* chosen = popup.exec(button->mapToGlobal(QPoint(0, button->height())));
  if (chosen) {
    ExecuteCalculatorMenuItem(chosen->data().toInt());
    formula_->update();
    RefreshKeys();
    RefreshResult();
  }
  FreeCalculatorMenu();
}

void CalculatorDialog::OnButtonClicked(int id) {
  if (id >= kCalculatorFirstKey && id <= kLastKey) {
    PressKey(id);
    return;
  }
  if (id >= kCalculatorFirstMenuButton && id < kCalculatorFirstMenuButton + kMenuCount) {
    OpenMenu(id - kCalculatorFirstMenuButton);
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

bool RunCalculatorWindow(int helpTopic, int captionItem) {
  CalculatorDialog dialog(helpTopic, captionItem);
  return dialog.DoModal() == kIdOk;
}

}  // namespace vgp
