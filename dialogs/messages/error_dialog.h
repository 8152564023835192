#pragma once
// The program's own message box: a title, a text, up to four answer buttons
// and Help, sized to its text. OK and Yes share the right-hand place, Cancel
// and No the middle one.

#include <QString>

#include "dialogs/framework/vgp_dialog.h"

namespace vgp {

enum ErrorDialogButtons : int {
  kErrorButtonOk = 1,
  kErrorButtonCancel = 2,
  kErrorButtonYes = 4,
  kErrorButtonNo = 8,
};

class ErrorDialog : public CVGPDialog {
  Q_OBJECT
 public:
  // buttons: the ErrorDialogButtons to show; Help shows when the topic is not 0.
  ErrorDialog(const QString& title, QWidget* parent, const QString& text, int buttons, int helpTopic);

  // The flag of the button that ended the dialog (2 for Escape and the close box).
  int Answer() const { return Result(); }
  bool SavedPlacement(bool store, QPoint& point) override;

  // Shows the message over the program's main window and answers the flag.
  static int Run(const QString& title, const QString& text, int buttons, int helpTopic);

 protected:
  bool DoDataExchange(bool save) override;
  bool OnInitDialog() override;
  void OnButtonClicked(int id) override;
  void OnOK() override { EndDialog(kErrorButtonOk); }
  void OnCancel() override { EndDialog(kErrorButtonCancel); }

 private:
  void PlaceButtons();
  void FitText();

  QString text_;
  QString title_;
  int buttons_;
};

}  // namespace vgp
