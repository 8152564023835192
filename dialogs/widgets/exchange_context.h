#pragma once
// One exchange of values between a dialog's controls and its record, in one
// direction. A control that refuses its text prepares the context for itself
// and fails it: the exchange is abandoned, the dialog stays open and the
// control gets the focus back with its text selected.

#include <QPointer>
#include <QWidget>

namespace vgp {

class ExchangeContext {
 public:
  ExchangeContext(QWidget* dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  bool Saving() const { return saving_; }
  QWidget* Dialog() const { return dialog_; }
  // The control a failure returns to.
  void PrepareControl(QWidget* control) { prepared_ = control; }
  QWidget* PreparedControl() const { return prepared_; }
  // Abandons the exchange; the prepared control (if any) takes the focus,
  // an edit with its whole text selected.
  void Fail();
  bool Failed() const { return failed_; }
  // The same dialog, loading (the controls show what the record now holds).
  ExchangeContext LoadingCopy() const { return ExchangeContext(dialog_, false); }

 private:
  QPointer<QWidget> dialog_;
  QPointer<QWidget> prepared_;
  bool saving_ = false;
  bool failed_ = false;
};

}  // namespace vgp
