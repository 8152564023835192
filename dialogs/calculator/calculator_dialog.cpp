// The calculator dialog: keypad keys and typed characters insert tokens,
// menu buttons open the model's menus as styled pop-ups, and every change
// refreshes the keys and the result from the model.

#include "dialogs/calculator/calculator_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "VGPCore/interaction/calculator/calculator_editing.h"
#include "VGPCore/interaction/calculator/calculator_key_states.h"
#include "VGPCore/interaction/calculator/calculator_menus.h"
#include "VGPCore/interaction/calculator/calculator_preview.h"
#include "VGPCore/interaction/calculator/calculator_state.h"
#include "VGPCore/interaction/calculator/calculator_typing.h"
#include "VGPCore/interaction/picking/pick_session.h"
#include "VGPCore/text/styled/mfs_node.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/values/expressions/expression_compiler.h"
#include "dialogs/calculator/calculator_key_routing.h"
#include "dialogs/calculator/calculator_shell_hooks.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/control_mnemonics.h"
#include "dialogs/widgets/menu_button.h"
#include "dialogs/widgets/mfs_button.h"
#include "dialogs/widgets/mfs_menu.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/platform_services.h"
#include "platform/services/string_list_table.h"

namespace vgp {
namespace {

constexpr int kCaptionList = 17;
constexpr int kMenuCount = 4;
constexpr int kDigitKeys = 10;
// The keypad's own characters, "0123456789.()πe": the decimal point is the
// eleventh.
constexpr int kKeypadCharactersList = 14;
constexpr int kKeypadCharactersItem = 26;
constexpr size_t kDecimalPointIndex = 10;
// A menu's first item repeats the button's caption, cut to this length.
constexpr qsizetype kMenuTitleLimit = 80;
// The first item's action data: no command of the model.
constexpr int kMenuTitleId = -1;
constexpr int kResultFontSize = 16;
// The room a group box's frame takes on each side.
constexpr int kGroupInset = 4;
constexpr unsigned kPlainBeep = 0xFFFFFFFFu;
// The result display shows a message instead of the caption in these
// states of the model.
constexpr int kShowingCaption = 8;

// Resizing: the keys and buttons stay centred below; the result group takes
// the window's growth in height first, the formula group what is left.
constexpr uint16_t kKeyFlags = kLayoutCenterX | kLayoutMoveDown;
constexpr uint16_t kLowerStretch = kLayoutStretchRight | kLayoutStretchBottom | kLayoutLowerGroup;
constexpr uint16_t kUpperStretch = kLayoutStretchRight | kLayoutStretchBottom | kLayoutUpperGroup;
constexpr uint16_t kMessageFlags = kLayoutCenterX | kLayoutStretchBottom | kLayoutUpperGroup;
constexpr std::array<ControlLayoutEntry, 33> kLayout = {{
    {1080, kKeyFlags, 0},
    {1081, kKeyFlags, 0},
    {1082, kKeyFlags, 0},
    {1083, kKeyFlags, 0},
    {1084, kKeyFlags, 0},
    {1085, kKeyFlags, 0},
    {1086, kKeyFlags, 0},
    {1087, kKeyFlags, 0},
    {1088, kKeyFlags, 0},
    {1089, kKeyFlags, 0},
    {1090, kKeyFlags, 0},
    {1091, kKeyFlags, 0},
    {1092, kKeyFlags, 0},
    {1093, kKeyFlags, 0},
    {1094, kKeyFlags, 0},
    {1095, kKeyFlags, 0},
    {1096, kKeyFlags, 0},
    {1097, kKeyFlags, 0},
    {1098, kKeyFlags, 0},
    {1099, kKeyFlags, 0},
    {4, kKeyFlags, 0},
    {5, kKeyFlags, 0},
    {6, kKeyFlags, 0},
    {7, kKeyFlags, 0},
    {kIdHelp, kKeyFlags, 0},
    {kIdCancel, kKeyFlags, 0},
    {kIdOk, kKeyFlags, 0},
    {kCalculatorFormulaBox, kLowerStretch, kCalculatorDividerMinimum},
    {kCalculatorFormulaGroup, kLowerStretch, 0},
    {kCalculatorResult, kUpperStretch, kCalculatorDividerMinimum},
    {kCalculatorResultGroup, kUpperStretch, 0},
    {kCalculatorMessage, kMessageFlags, 0},
    {0, 0, 0},
}};

void Enable(QWidget* control, bool on) {
  if (control) control->setEnabled(on);
}

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsEmptyCaption(const MfsNode* caption) { return caption == nullptr || caption->firstChild == nullptr; }

}  // namespace

CalculatorDialog::CalculatorDialog(int helpTopic, int captionItem, QWidget* parent)
    : CVGPDialog(nullptr, kCalculatorTemplate, nullptr, true, parent), captionItem_(captionItem) {
  SetHelpTopic(helpTopic);
  SetResizeLayout(true, kLayout.data());
  timer_.setInterval(kCalculatorTimerMs);
  connect(&timer_, &QTimer::timeout, this, &CalculatorDialog::OnTimer);
}

CalculatorDialog::~CalculatorDialog() {
  timer_.stop();
  if (menuOpen_) HighlightReferencedObject(nullptr);
}

char16_t CalculatorDialog::DecimalPointCharacter() {
  static const char16_t point = [] {
    const std::u16string keypad = GetListString(kKeypadCharactersList, kKeypadCharactersItem);
    return keypad.size() > kDecimalPointIndex ? keypad[kDecimalPointIndex] : u'.';
  }();
  return point;
}

bool CalculatorDialog::Prepare() { return BuildFromTemplate() && OnInitDialog(); }

bool CalculatorDialog::OnInitDialog() {
  if (!CVGPDialog::OnInitDialog()) return false;
  if (captionItem_ != 0) setWindowTitle(ToQString(GetListString(kCaptionList, captionItem_)));
  if (auto* help = qobject_cast<QAbstractButton*>(control(kIdHelp))) helpLetter_ = MnemonicOf(help->text());

  formula_ = new CalculatorDisplayWidget(this);
  formula_->SetKeysRoutedByOwner(true);
  formula_->setCursor(Qt::IBeamCursor);
  if (control(kCalculatorFormulaBox)) ReplaceControl(kCalculatorFormulaBox, formula_);
  result_ = AttachMfsButton(control(kCalculatorResult));
  if (result_) {
    // The styled button takes the control's id, so that the layout and the
    // divider move it rather than the hidden control it stands over.
    ReplaceControl(kCalculatorResult, result_);
    result_->show();
    result_->SetFontOneWithSize(kResultFontSize);
  }
  message_ = qobject_cast<QLabel*>(control(kCalculatorMessage));
  if (message_) {
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->hide();
  }
  connect(formula_, &CalculatorDisplayWidget::Edited, this, [this] {
    RefreshKeys();
    RefreshResult();
  });
  connect(formula_, &CalculatorDisplayWidget::PreviewDue, this, &CalculatorDialog::RefreshResult);

  // The four menu buttons ask for their menus as commands 2004 to 2007.
  for (int menu = 0; menu < kMenuCount; ++menu) {
    CMenuButton* button = AttachMenuButton(*this, kCalculatorFirstMenuButton + menu);
    if (!button) continue;
    connect(button, &CMenuButton::MenuRequested, this, [this](int command) {
      const int menu = command - kMenuButtonCommandOffset - kCalculatorFirstMenuButton;
      if (menu >= 0 && menu < kMenuCount) OpenMenu(menu);
    });
  }
  SpanKeypadWidth();
  SetKeypadBitmaps();
  ArrangeForMode();
  // The divider's cursor shows over the gap, part of which the group boxes cover.
  setMouseTracking(true);
  for (int id : {kCalculatorResultGroup, kCalculatorFormulaGroup}) {
    if (QWidget* group = control(id)) group->setMouseTracking(true);
  }
  if (CalculatorState* state = OpenCalculator()) state->previewRefresh = true;
  RefreshResult();
  RefreshKeys();
  timer_.start();
  return true;
}

void CalculatorDialog::SpanKeypadWidth() {
  // The template flows the two groups at the width of their contents: they
  // are widened to the keypad's, and the message takes the result's room, so
  // that a long result or message is not cut.
  // The menu buttons flow at their captions' width with a drop arrow, wider
  // than a key, and their row would stand out past the keypad: each column
  // of keys takes the width of the menu button under it instead.
  constexpr std::array<std::array<int, 5>, kMenuCount> kColumns{{{1087, 1084, 1081, 1080, 1091},
                                                                 {1088, 1085, 1082, 1090, 1092},
                                                                 {1089, 1086, 1083, 1099, 1097},
                                                                 {1096, 1095, 1094, 1093, 1098}}};
  for (int menu = 0; menu < kMenuCount; ++menu) {
    const QWidget* button = control(kCalculatorFirstMenuButton + menu);
    if (!button) continue;
    const QRect under = button->geometry();
    for (const int id : kColumns[static_cast<size_t>(menu)]) {
      QWidget* key = control(id);
      if (!key || key->geometry().width() >= under.width()) continue;
      key->setGeometry(under.left(), key->geometry().top(), under.width(), key->geometry().height());
    }
  }
  const QWidget* lastColumn = control(kCalculatorFirstOperatorKey + 3);
  if (!lastColumn) return;
  const int right = lastColumn->geometry().right();
  for (const auto& [groupId, innerIds] :
       {std::pair{kCalculatorResultGroup, std::array{kCalculatorResult, kCalculatorMessage}},
        std::pair{kCalculatorFormulaGroup, std::array{kCalculatorFormulaBox, 0}}}) {
    QWidget* group = control(groupId);
    if (!group) continue;
    const int grow = right - group->geometry().right();
    if (grow > 0) group->setGeometry(group->geometry().adjusted(0, 0, grow, 0));
    // What it holds reaches across it, with the margin it keeps at the left
    // (the layout may already have made the group span the dialog).
    for (int id : innerIds) {
      QWidget* inner = id ? control(id) : nullptr;
      if (!inner) continue;
      const int side = inner->geometry().left() - group->geometry().left();
      const int wider = group->geometry().right() - side - inner->geometry().right();
      if (wider > 0) inner->setGeometry(inner->geometry().adjusted(0, 0, wider, 0));
    }
  }
  // The message runs over several lines and the result may stand as tall as
  // a fraction: both take the group's whole inside.
  const QWidget* group = control(kCalculatorResultGroup);
  if (group) {
    const QRect inside = group->geometry().adjusted(kGroupInset, kGroupInset, -kGroupInset, -kGroupInset);
    for (QWidget* shown : {static_cast<QWidget*>(message_), static_cast<QWidget*>(result_)}) {
      if (shown) shown->setGeometry(inside.isValid() ? inside : group->geometry());
    }
  }
}

void CalculatorDialog::SetKeyBitmap(int keyId, int bitmapId) {
  auto* key = qobject_cast<QAbstractButton*>(control(keyId));
  if (!key) return;
  // The face stands in for the caption; its access key stays.
  if (!key->text().isEmpty()) {
    key->setAccessibleName(StripMnemonic(key->text()));
    const QKeySequence access = QKeySequence::mnemonic(key->text());
    key->setText(QString());
    if (!access.isEmpty()) key->setShortcut(access);
  }
  const int height = std::max(10, key->height() - 8);
  const QSize size(height * 3 / 2, height);
  const qreal ratio = devicePixelRatioF();
  QPixmap face = DrawKeypadBitmap(bitmapId, (QSizeF(size) * ratio).toSize(), key->font());
  face.setDevicePixelRatio(ratio);
  key->setIcon(QIcon(face));
  key->setIconSize(size);
  key->setProperty("keypadBitmap", bitmapId);
}

void CalculatorDialog::SetKeypadBitmaps() {
  for (int id = kCalculatorFirstKey; id < kCalculatorVariableKey; ++id) SetKeyBitmap(id, id);
  const QString separator = QLocale().decimalPoint();
  SetKeyBitmap(kCalculatorPointKey, PointKeyBitmap(separator.isEmpty() ? u'.' : separator.front().unicode()));
  const CalculatorState* state = OpenCalculator();
  const int variable = VariableKeyBitmap(state ? state->form : kFormCalculation);
  if (variable != 0) SetKeyBitmap(kCalculatorVariableKey, variable);
}

void CalculatorDialog::ArrangeForMode() {
  const CalculatorState* state = OpenCalculator();
  if (!state || FormHasVariable(state->form)) return;
  // No variable: the Equation menu and the variable key go, "." takes the
  // variable key's place and "0" widens over the old "." key.
  if (QWidget* equation = control(kCalculatorFirstMenuButton + kCalculatorEquationMenu)) {
    equation->hide();
    equation->setEnabled(false);
  }
  QWidget* variable = control(kCalculatorVariableKey);
  QWidget* point = control(kCalculatorPointKey);
  QWidget* zero = control(kCalculatorFirstKey);
  if (!variable || !point || !zero) return;
  variable->hide();
  const QRect oldPoint = point->geometry();
  point->setGeometry(variable->geometry());
  QRect wide = zero->geometry();
  wide.setRight(oldPoint.right());
  zero->setGeometry(wide);
}

void CalculatorDialog::RefreshKeys() {
  CalculatorKeyStates keys{};
  bool values = false;
  GetCalculatorKeyStates(&keys, &values);
  for (int digit = 0; digit < kDigitKeys; ++digit)
    Enable(control(kCalculatorFirstKey + digit), keys[kCalculatorDigits]);
  Enable(control(kCalculatorPointKey), keys[kCalculatorPoint]);
  for (int id = kCalculatorFirstOperatorKey; id <= kCalculatorLastOperatorKey; ++id)
    Enable(control(id), keys[kCalculatorOperators]);
  Enable(control(kCalculatorMinusKey), keys[kCalculatorMinus]);
  Enable(control(kCalculatorCloseKey), keys[kCalculatorCloseBracket]);
  for (int id : {kCalculatorOpenKey, kCalculatorFirstMenuButton + kCalculatorValuesMenu, kCalculatorVariableKey,
                 kCalculatorFirstMenuButton + kCalculatorFunctionsMenu}) {
    Enable(control(id), keys[kCalculatorValues]);
  }
  // Without a variable the key and the Equation menu stay off.
  const CalculatorState* state = OpenCalculator();
  if (state && !FormHasVariable(state->form)) Enable(control(kCalculatorVariableKey), false);
  Enable(control(kCalculatorFirstMenuButton + kCalculatorUnitsMenu), keys[kCalculatorUnits]);
  Enable(control(kCalculatorBackspaceKey), keys[kCalculatorCaretNotAtStart]);
  Enable(control(kIdOk), keys[kCalculatorAcceptable]);
  // OK is the default button only while it can be pressed.
  if (auto* ok = qobject_cast<QPushButton*>(control(kIdOk))) ok->setDefault(keys[kCalculatorAcceptable]);
  if (auto* cancel = qobject_cast<QPushButton*>(control(kIdCancel))) cancel->setDefault(false);
  if (picksAllowed_ && !values) ClearPickHover();
  picksAllowed_ = values;
}

void CalculatorDialog::RefreshResult() {
  CalculatorState* state = OpenCalculator();
  if (state && state->previewRefresh && result_) {
    MfsNode* caption = BuildCalculatorResult();
    const int display = IsEmptyCaption(caption) ? state->compileResult : kShowingCaption;
    const int messageId = display == kCompileEmpty     ? kCalculatorEmptyMessage
                          : display == kCompileTooDeep ? kCalculatorTooComplexMessage
                                                       : 0;
    if (messageId != 0 && message_) {
      FreeMfsNode(caption);
      result_->hide();
      message_->setText(ToQString(LoadString(static_cast<uint16_t>(messageId))));
      message_->show();
    } else {
      result_->SetTree(caption);
      result_->show();
      if (message_) message_->hide();
    }
  }
  if (formula_) formula_->setFocus(Qt::OtherFocusReason);
}

void CalculatorDialog::AfterEdit() {
  if (formula_) formula_->update();
  RefreshKeys();
  RefreshResult();
}

void CalculatorDialog::InsertToken(ExpressionToken token) {
  InsertCalculatorToken(token);
  AfterEdit();
}

void CalculatorDialog::PressKey(int id) {
  if (id == kCalculatorBackspaceKey) {
    MoveCalculatorCaret(kCalculatorBackspace, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0, nullptr);
    AfterEdit();
    return;
  }
  if (id == kCalculatorVariableKey) {
    const CalculatorState* state = OpenCalculator();
    if (!state || !FormHasVariable(state->form)) return;
  }
  const ExpressionToken token = TokenOfKey(id);
  if (id != kCalculatorFirstKey && token == 0) return;
  InsertToken(token);
}

void CalculatorDialog::FlashKey(int id) {
  auto* key = qobject_cast<QAbstractButton*>(control(id));
  if (!key || key->isDown()) return;
  // The flash runs on a timer so that typing goes on while the key shows
  // pushed.
  key->setDown(true);
  key->repaint();
  QTimer::singleShot(kCalculatorFlashMs, key, [key] {
    key->setDown(false);
    key->update();
  });
}

void CalculatorDialog::OpenMenu(int menu) {
  QWidget* button = control(kCalculatorFirstMenuButton + menu);
  if (!button || !BuildCalculatorMenu(menu)) return;
  {
    CMfsMenu popup(this);
    // The button's caption heads the menu, greyed.
    const auto* caption = qobject_cast<QAbstractButton*>(button);
    const QString title = StripMnemonic(caption ? caption->text() : QString()).left(kMenuTitleLimit);
    MfsNode* heading = CreateTextNode(nullptr, title.toStdU16String());
    popup.AppendStyledItem(heading, kMenuTitleId, false, false);
    popup.addSeparator();
    for (const CalculatorMenuItem& item : CalculatorMenuItems()) {
      if (item.separatorBefore) popup.addSeparator();
      popup.AppendStyledItem(item.caption, item.command, item.checked);
    }
    // The object behind the hovered item shows in the sketch.
    connect(&popup, &QMenu::hovered, this, [](QAction* action) {
      const int id = action ? action->data().toInt() : kMenuTitleId;
      HighlightReferencedObject(id == kMenuTitleId ? nullptr : FindCalculatorMenuObject(id));
      Host().FlushDirtyRegion(false);
    });
    menuOpen_ = true;
    QAction* chosen = popup.exec(button->mapToGlobal(QPoint(0, 0)));
    menuOpen_ = false;
    HighlightReferencedObject(nullptr);
    Host().FlushDirtyRegion(false);
    FreeMfsNode(heading);
    if (chosen && chosen->data().toInt() != kMenuTitleId) {
      ExecuteCalculatorMenuItem(chosen->data().toInt());
      if (menu == kCalculatorEquationMenu) SetKeypadBitmaps();
      AfterEdit();
    }
  }
  FreeCalculatorMenu();
}

void CalculatorDialog::OnButtonClicked(int id) {
  if (id >= kCalculatorFirstKey && id <= kCalculatorLastKey) {
    PressKey(id);
    return;
  }
  if (id >= kCalculatorFirstMenuButton && id < kCalculatorFirstMenuButton + kMenuCount) {
    OpenMenu(id - kCalculatorFirstMenuButton);
    return;
  }
  CVGPDialog::OnButtonClicked(id);
}

void CalculatorDialog::OnOK() {
  // The model decides: Enter on an expression it cannot accept only beeps.
  const QWidget* ok = control(kIdOk);
  if (ok && !ok->isEnabled()) {
    Platform().MessageBeep(kPlainBeep);
    return;
  }
  CVGPDialog::OnOK();
}

void CalculatorDialog::ApplySketchPick(const SketchPickHandler& handler) {
  // The picked value goes in at the caret as a key's token would.
  if (handler && handler(nullptr) != 0) AfterEdit();
}

// The model's own timers run on the formula box's tick; this one lends the
// core its idle work while the dialog holds the event loop.
void CalculatorDialog::OnTimer() {
  if (const auto& idle = CalculatorShell().serviceIdle) idle();
}

bool CalculatorDialog::TypeCharacter(char16_t character) {
  CalculatorState* state = OpenCalculator();
  if (!state) return false;
  const QString separator = QLocale().decimalPoint();
  if (separator.size() == 1 && character == separator.front().unicode()) character = DecimalPointCharacter();
  const std::u16string typedBefore = state->typed;
  ExpressionToken inserted = 0;
  const bool recognised = TypeCalculatorCharacter(character, nullptr, &inserted);
  AfterEdit();
  // After the keys' refresh: disabling a key would end its flash at once.
  if (recognised) FlashKey(KeyOfToken(inserted));
  state = OpenCalculator();
  return recognised || (state && state->typed != typedBefore);
}

bool CalculatorDialog::RouteKey(QKeyEvent* event) {
  if (!OpenCalculator()) return false;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const RoutedCalculatorKey routed = RouteCalculatorKey(event->key(), event->modifiers(), event->text());
  switch (routed.action) {
    case CalculatorKeyAction::kPass:
      return false;
    case CalculatorKeyAction::kCaret:
    case CalculatorKeyAction::kBackspace:
      MoveCalculatorCaret(routed.caretCommand, shift, nullptr);
      AfterEdit();
      if (routed.action == CalculatorKeyAction::kBackspace) FlashKey(kCalculatorBackspaceKey);
      return true;
    case CalculatorKeyAction::kTab:
      return TypeCharacter(u'\t');
    case CalculatorKeyAction::kSpace:
      TypeCharacter(u' ');
      return true;
    case CalculatorKeyAction::kShortcut: {
      const auto& lookup = CalculatorShell().shortcutRow;
      const int32_t row = lookup ? lookup(event->key(), shift) : -1;
      if (row == kSelectAllCommandRow) {
        MoveCalculatorCaret(kCalculatorSelectAll, false, nullptr);
        AfterEdit();
        return true;
      }
      if (row == kNewParameterCommandRow) {
        const bool accepted = InsertNewParameterToken();
        if (accepted) AfterEdit();
        return accepted;
      }
      return false;
    }
    case CalculatorKeyAction::kEnter:
      OnOK();
      return true;
    case CalculatorKeyAction::kEscape:
      OnCancel();
      return true;
    case CalculatorKeyAction::kType: {
      bool handled = false;
      for (QChar c : event->text()) handled = TypeCharacter(c.unicode()) || handled;
      if (handled) return true;
      // Typing the Help button's letter must never press it.
      const QChar first = event->text().front();
      return IsHelpMnemonic(first, event->modifiers(), helpLetter_);
    }
  }
  return false;
}

bool CalculatorDialog::eventFilter(QObject* watched, QEvent* event) {
  if (CVGPDialog::eventFilter(watched, event)) return true;
  if (!watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  const QEvent::Type type = event->type();
  if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove ||
       type == QEvent::MouseButtonRelease) &&
      widget->window() == this)
    return RouteMouse(widget, static_cast<QMouseEvent*>(event));
  if (type != QEvent::KeyPress) return false;
  // A key goes first to the control with the focus and then up to its
  // parents; it is routed once, at the control.
  if (widget == this || widget->window() != this || widget->focusPolicy() == Qt::NoFocus) return false;
  if (menuOpen_) return false;
  return RouteKey(static_cast<QKeyEvent*>(event));
}

CalculatorDividerRects CalculatorDialog::DividerRects() const {
  auto rect = [this](int id) {
    const QWidget* w = control(id);
    return w ? w->geometry() : QRect();
  };
  return {rect(kCalculatorResultGroup), rect(kCalculatorResult), rect(kCalculatorMessage),
          rect(kCalculatorFormulaGroup), rect(kCalculatorFormulaBox)};
}

void CalculatorDialog::SetDividerRects(const CalculatorDividerRects& rects) {
  const std::array<std::pair<int, QRect>, 5> placed = {{{kCalculatorResultGroup, rects.resultGroup},
                                                        {kCalculatorResult, rects.result},
                                                        {kCalculatorMessage, rects.message},
                                                        {kCalculatorFormulaGroup, rects.formulaGroup},
                                                        {kCalculatorFormulaBox, rects.formula}}};
  for (const auto& [id, r] : placed) {
    if (QWidget* w = control(id)) w->setGeometry(r);
  }
}

int CalculatorDialog::MoveDividerBy(int d) {
  CalculatorDividerRects rects = DividerRects();
  if (rects.resultGroup.isNull() || rects.formula.isNull()) return 0;
  const int oldBottom = rects.resultGroup.bottom();
  const int moved = MoveDivider(rects, d);
  if (moved == 0) return 0;
  SetDividerRects(rects);
  const int top = std::min(oldBottom, rects.resultGroup.bottom());
  update(QRect(0, top, width(), std::abs(moved) + 2));
  return moved;
}

void CalculatorDialog::resizeEvent(QResizeEvent* event) {
  CVGPDialog::resizeEvent(event);
  MoveDividerBy(0);
}

bool CalculatorDialog::RouteMouse(QWidget* widget, QMouseEvent* event) {
  // The gap lies partly over the group boxes, so the divider is handled
  // before whichever control is under the pointer.
  const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (event->button() != Qt::LeftButton || DividerZoneAt(DividerRects(), at) != DividerZone::kGap) return false;
      dragging_ = true;
      dragPoint_ = at;
      return true;
    case QEvent::MouseMove:
      if (dragging_) {
        dragPoint_.ry() += MoveDividerBy(at.y() - dragPoint_.y());
        return true;
      }
      if (widget == this || qobject_cast<QGroupBox*>(widget))
        setCursor(DividerZoneAt(DividerRects(), at) == DividerZone::kGap ? Qt::SizeVerCursor : Qt::ArrowCursor);
      return false;
    case QEvent::MouseButtonRelease:
      if (!dragging_) return false;
      dragging_ = false;
      return true;
    default:
      return false;
  }
}

bool RunCalculatorWindow(int helpTopic, int captionItem) {
  CalculatorDialog dialog(helpTopic, captionItem);
  return dialog.DoModal() == kIdOk;
}

}  // namespace vgp
