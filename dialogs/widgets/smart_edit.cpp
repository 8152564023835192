// The number and calculation edit field.

#include "dialogs/widgets/smart_edit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <cmath>

#include "VGPCore/text/captions/typed_text_mfs.h"
#include "VGPCore/text/styled/numbers/evaluate_number_text.h"
#include "VGPCore/text/styled/numbers/number_text.h"
#include "dialogs/widgets/cancelling_source.h"
#include "dialogs/widgets/live_update_event.h"
#include "platform/bridge/host_bridge.h"
#include "platform/drawing/ui_font_faces.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Texts are read as a 256-character buffer would hold them, terminator included.
constexpr int kTextCapacity = 256;
constexpr uint16_t kMustBeNumberCaption = 36906;
constexpr uint16_t kEnterExpressionText = 36907;
// The speed field's extra characters.
constexpr int kApplicationTextsList = 3;
constexpr int kSpeedCharactersItem = 30;

char16_t g_decimalCharacter = u'.';
// The field whose bad value is being reported. GetValue sets it before the message box opens, and
// the focus handlers or the destructor clear it.
QPointer<SmartEdit> g_beingReported;

const QEvent::Type kSelectAllEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

char16_t Substituted(char16_t character) {
  SubstituteTypedCharacter(character);
  return character;
}

// Both types hold 16-bit units, and the length is passed along, so the view needs no terminator.
QString ToQString(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Fields that already exist keep the accepted characters they were built with; only fields
// constructed later with the default set accept the new one.
void SmartEdit::SetDecimalCharacter(char16_t character) { g_decimalCharacter = character; }
char16_t SmartEdit::DecimalCharacter() { return g_decimalCharacter; }

SmartEdit* SmartEditBeingReported() { return g_beingReported.data(); }

SmartEdit::SmartEdit(const char16_t* accepted, QWidget* parent, bool escapeLeaves)
    : QLineEdit(parent), escapeLeaves_(escapeLeaves) {
  std::u16string source = accepted ? std::u16string(accepted) : std::u16string(kDefaultAccepted);
  // The first place of the default set is reserved for the decimal character.
  if (!accepted) source[0] = g_decimalCharacter;
  // Accepted characters go through the same substitution as typed ones, so that the two compare
  // equal.
  for (char16_t c : source) accepted_.push_back(Substituted(c));
  // Every change the user makes (typing, pasting, undo) passes the filter and
  // tells the dialog; texts the program sets are neither filtered nor count as
  // the user's change, so a value set is read back as it was set.
  connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
  UseOwnFont();
}

SmartEdit::~SmartEdit() {
  if (g_beingReported == this) g_beingReported = nullptr;
}

// An empty set accepts nothing, so the filter would then remove every character.
bool SmartEdit::IsAcceptedChar(char16_t character) const {
  return !accepted_.empty() && accepted_.find(character) != std::u16string::npos;
}

void SmartEdit::AppendAcceptedChars() {
  for (char16_t c : GetListString(kApplicationTextsList, kSpeedCharactersItem)) accepted_.push_back(Substituted(c));
}

void SmartEdit::UseOwnFont() {
  QFont own = font();
  own.setFamily(ToQString(GetDefaultUiFontFace()));
  setFont(own);
}

std::u16string SmartEdit::CurrentText() const { return text().left(kTextCapacity - 1).toStdU16String(); }

bool SmartEdit::HasValidValue() const {
  double value = 0.0;
  return EvaluateNumberText(CurrentText(), &value, nullptr);
}

bool SmartEdit::IsParentCancelling() const {
  const CancellingSource* source = FindCancellingSource(this);
  return source && source->Cancelling();
}

// The full value is kept while the text may show fewer digits; until the user edits, GetValue
// returns the kept value and does not read the text.
void SmartEdit::SetValue(double value) {
  value_ = value;
  changed_ = false;
  std::u16string shown = FormatNumberText(value, kTextCapacity, precision_);
  if (!IsAcceptedChar(g_decimalCharacter)) {
    // A field without the decimal character shows whole numbers: cut, not rounded.
    const size_t point = shown.rfind(g_decimalCharacter);
    // With a point as decimal character "3.7" becomes "3", and ".5" becomes empty and then "0".
    if (point != std::u16string::npos) shown.resize(point);
    if (shown.empty()) shown.push_back(u'0');
  }
  // The core's evaluator reads plain numbers; no text carries a unit.
  unitCode_ = kNoUnit;
  setText(ToQString(shown));
}

// The output starts as the last set value, so it is usable even when false is returned. A
// successful reading of edited text is handed out but not stored in value_, and the field still
// counts as changed.
bool SmartEdit::GetValue(double& out, ExchangeContext* context) {
  out = value_;
  if (!changed_) return true;
  double read = 0.0;
  if (EvaluateNumberText(CurrentText(), &read, nullptr)) {
    unitCode_ = kNoUnit;
    out = read;
    return true;
  }
  // These cases fail silently: a caller that only asks, a live update in progress, a quiet field,
  // or a dialog being cancelled.
  if (!context || notifying_ || quiet_ || IsParentCancelling()) return false;
  context->PrepareControl(this);
  // Must be set before the box opens: the box takes the focus, and focusOutEvent would otherwise
  // report the same text again.
  g_beingReported = this;
  const bool wasEmpty = text().isEmpty();
  Host().ShowErrorMessage(true, LoadString(kEnterExpressionText), LoadString(kMustBeNumberCaption), 0, false);
  // An emptied field gets its last value back, selected for overtyping; other bad text is left for
  // the user to correct.
  if (wasEmpty) {
    SetValue(value_);
    selectAll();
  }
  context->Fail();
  return false;
}

bool SmartEdit::GetFloatValue(float& out, ExchangeContext* context) {
  double value = 0.0;
  if (!GetValue(value, context)) return false;
  out = static_cast<float>(value);
  return true;
}

// When the text cannot be read, the result is ignored on purpose and the last set value is
// rounded. Halves go away from zero: 0.25 becomes 0.3 and -0.25 becomes -0.3.
void SmartEdit::RoundValueToTenths() {
  double value = 0.0;
  GetValue(value, nullptr);
  SetValue(std::round(value * 10.0) / 10.0);
}

// The substitution runs first, so a character it turns into a point also ends up as the decimal
// character.
char16_t SmartEdit::ConvertTypedCharacter(char16_t character) {
  SubstituteTypedCharacter(character);
  return character == u'.' ? g_decimalCharacter : character;
}

void SmartEdit::TypeText(const QString& text) {
  setText(text);
  // setText does not emit textEdited, so the filter and the notice to the dialog are run by hand.
  TextEdited();
}

void SmartEdit::TextEdited() {
  changed_ = true;
  const QString typed = text().left(kTextCapacity - 1);
  QString kept;
  kept.reserve(typed.size());
  for (QChar c : typed) {
    if (IsAcceptedChar(c.unicode())) kept.append(c);
  }
  // Typing "12a3" beeps and leaves "123" with the cursor at 3. The setText here does not emit
  // textEdited, so the filter does not call itself.
  if (kept.size() != typed.size()) {
    QApplication::beep();
    setText(kept);
    setCursorPosition(static_cast<int>(kept.size()));
  }
  if (notifying_) return;
  // The owner handles the event before sendEvent returns and may change this field or read it. The
  // flag stops a nested notice and keeps GetValue from opening a message box over a half-typed
  // number.
  notifying_ = true;
  if (QWidget* owner = FieldOwnerWidget(this)) {
    QEvent update(LiveUpdateEventType());
    QCoreApplication::sendEvent(owner, &update);
  }
  notifying_ = false;
}

void SmartEdit::keyPressEvent(QKeyEvent* event) {
  // Moving the focus away also runs focusOutEvent, so the value is still checked on leaving.
  if (escapeLeaves_ && event->key() == Qt::Key_Escape) {
    QWidget* main = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
        main = top;
        break;
      }
    }
    if (main) {
      main->setFocus(Qt::OtherFocusReason);
    } else {
      clearFocus();
    }
    event->accept();
    return;
  }
  // Qt numbers Left, Up, Right and Down consecutively, so the range covers just the four arrows.
  if (selectAllOnClick_ && event->key() >= Qt::Key_Left && event->key() <= Qt::Key_Down) PostSelectAll();
  const QString typed = event->text();
  if (typed.size() == 1) {
    char16_t c = typed.at(0).unicode();
    const char16_t original = c;
    SubstituteTypedCharacter(c);
    if (c == u'.') c = g_decimalCharacter;
    if (c != original) {
      // The text is replaced through a second event that keeps the key and modifiers. Its accepted
      // state is copied back so that propagation follows what the line edit decided.
      QKeyEvent substituted(event->type(), event->key(), event->modifiers(), QString(QChar(c)), event->isAutoRepeat(),
                            static_cast<quint16>(event->count()));
      QLineEdit::keyPressEvent(&substituted);
      event->setAccepted(substituted.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void SmartEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (selectAllOnClick_) PostSelectAll();
}

void SmartEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (selectAllOnClick_) PostSelectAll();
}

// Posted instead of called, so the selection happens after the current key or mouse handling has
// placed the cursor, which would otherwise undo it. The event queue owns and deletes the event.
void SmartEdit::PostSelectAll() { QCoreApplication::postEvent(this, new QEvent(kSelectAllEvent)); }

bool SmartEdit::event(QEvent* event) {
  if (event->type() == kSelectAllEvent) {
    selectAll();
    return true;
  }
  return QLineEdit::event(event);
}

void SmartEdit::RepaintFrame() {
  if (!repaintFrameOnFocus_ || !parentWidget()) return;
  // The parent repaints two pixels beyond the field on each side: a 50 by 20 field at (10, 10)
  // updates 54 by 24 from (8, 8).
  parentWidget()->update(geometry().adjusted(-2, -2, 2, 2));
}

void SmartEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Focus back in the reported field ends the report, so leaving it again checks the text anew.
  if (g_beingReported == this) g_beingReported = nullptr;
  RepaintFrame();
}

void SmartEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // This holds for whichever field is being reported, not just this one, so a second field losing
  // focus meanwhile raises no box either.
  if (g_beingReported) {
    // The message box about a bad value took the focus: nothing to report again.
    g_beingReported = nullptr;
    OnValueChanged();
    return;
  }
  if (!IsParentCancelling()) {
    ExchangeContext leaving(FieldOwnerWidget(this), true);
    float value = 0.0f;
    // Called only for the check and its message; the number read is dropped.
    GetFloatValue(value, &leaving);
  }
  RepaintFrame();
  OnValueChanged();
}

}  // namespace vgp
