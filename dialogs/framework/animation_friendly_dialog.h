#pragma once
// The base of every modal dialog: built from its template at run time, run by
// the one modal loop of the dialogs, during which the sketches keep animating
// (the shell's idle driver serves every event loop as it waits), with the keys
// dialogs have: Enter presses the default button, Escape cancels, and access
// keys work without Alt where the focus takes no letters.

#include <QDialog>
#include <QPointer>
#include <QString>

#include "dialogs/framework/template_builder.h"

class QEventLoop;

namespace vgp {

// Results of a dialog run, and the ids of the buttons every dialog knows.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
inline constexpr int kIdHelp = 57670;
inline constexpr int kDialogMissingTemplate = -1;

class CAnimationFriendlyDialog : public QDialog {
  Q_OBJECT
 public:
  CAnimationFriendlyDialog(int templateId, QWidget* parent);
  ~CAnimationFriendlyDialog() override;

  // Builds the dialog, runs it modally and answers the result it ended with;
  // -1 when its template is missing.
  virtual int DoModal();
  // Ends the modal run with the result.
  void EndDialog(int result);

  // The control of an id, or null.
  QWidget* control(int id) const;
  const BuiltControls& Controls() const { return controls_; }
  int TemplateId() const { return templateId_; }
  // Whether the dialog's modal loop is running.
  bool InModalLoop() const { return loop_ != nullptr; }
  // The result of the last run.
  int Result() const { return result_; }

  // Builds the controls from the template; false when it is missing. DoModal
  // builds on its own; tests and pages build without running.
  bool BuildFromTemplate();

 protected:
  // Puts another widget in a built control's place, id and tab position; the
  // old widget goes.
  // keepOld: the caller disposes of the old control itself.
  void ReplaceControl(int id, QWidget* replacement, bool keepOld = false);
  // After the controls are built and before the dialog shows; false ends the run.
  virtual bool OnInitDialog();
  // After the run ended, while the controls still exist.
  virtual void OnDestroy();
  // How the run blocks the other windows.
  virtual Qt::WindowModality RunModality() const { return Qt::ApplicationModal; }
  // A button of the template was clicked.
  virtual void OnButtonClicked(int id);

  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  int templateId_;
  bool built_ = false;
  bool ended_ = false;
  int result_ = 0;
  ControlClassChoice classes_;
  BuiltControls controls_;
  QEventLoop* loop_ = nullptr;
};

}  // namespace vgp
