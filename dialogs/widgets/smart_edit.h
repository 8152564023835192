#pragma once
// The edit field of every dialog field that takes a number: it lets through
// only what a number or a small calculation needs, turns a typed p into pi
// and a typed point into the program's decimal character, tells its dialog
// after every edit (live preview), shows numbers with a chosen precision and
// reads its text back through the core's number evaluator, complaining when
// the text is not a value unless the user is on the way out.

#include <QLineEdit>
#include <string>

#include "dialogs/widgets/exchange_context.h"

namespace vgp {

class SmartEdit : public QLineEdit {
  Q_OBJECT

 public:
  // `accepted`: the characters the field takes (zero-terminated), null for
  // the number set. With `escapeLeaves`, Escape hands the keyboard to the
  // main window instead of closing the dialog (fields on bars).
  SmartEdit(const char16_t* accepted, QWidget* parent, bool escapeLeaves);
  ~SmartEdit() override;

  virtual bool IsAcceptedChar(char16_t character) const;
  // The last value set, or the text's value when the user changed it. With a
  // context, a text that is not a value is reported and fails the exchange
  // (not while notifying, quiet or the owner is cancelling).
  virtual bool GetValue(double& out, ExchangeContext* context);
  virtual bool GetFloatValue(float& out, ExchangeContext* context);
  virtual void SetValue(double value);
  // The unit the evaluator found in the last text; kNoUnit for none or when
  // the text was not a value.
  virtual int GetUnitCode() const { return unitCode_; }
  virtual void SetPrecision(int decimals) { precision_ = decimals; }
  // Runs when the field loses the focus (a slider beside it follows).
  virtual void OnValueChanged() {}

  // Adds the characters of the speed field (string list 3 item 30).
  void AppendAcceptedChars();
  // The control's font with the face of the program's own interface.
  void UseOwnFont();
  bool HasValidValue() const;
  // A character as the field turns it when typed (p to pi, the point to the
  // decimal character).
  static char16_t ConvertTypedCharacter(char16_t character);
  // Puts text in as if the user had typed it: the value is read from it.
  void TypeText(const QString& text);
  // The value rounded to one decimal, half away from zero.
  void RoundValueToTenths();
  bool IsParentCancelling() const;

  void SetSelectAllOnClick(bool on) { selectAllOnClick_ = on; }
  void SetRepaintFrameOnFocus(bool on) { repaintFrameOnFocus_ = on; }
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  const std::u16string& AcceptedChars() const { return accepted_; }
  bool Changed() const { return changed_; }
  int Precision() const { return precision_; }

  static constexpr int kNoUnit = -1;
  // The program's decimal character, read from formatted output at start-up.
  static void SetDecimalCharacter(char16_t character);
  static char16_t DecimalCharacter();
  // The number set before substitution: the blank stands for the decimal character.
  static constexpr char16_t kDefaultAccepted[] = u" 01234567890.+-*/^()p";

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void TextEdited();
  void RepaintFrame();
  void PostSelectAll();
  std::u16string CurrentText() const;

  double value_ = 0.0;
  bool changed_ = false;
  bool notifying_ = false;
  bool selectAllOnClick_ = false;
  bool repaintFrameOnFocus_ = false;
  std::u16string accepted_;
  bool escapeLeaves_ = false;
  int unitCode_ = kNoUnit;
  int precision_ = 1;
  bool quiet_ = false;
};

// The field whose bad text is being reported, so that the focus the message
// box takes is not reported a second time; null when none.
SmartEdit* SmartEditBeingReported();

}  // namespace vgp
