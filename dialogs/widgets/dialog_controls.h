#pragma once
// How the value exchange finds the controls of a dialog or page: by the
// control id of the template. The template builder answers for the dialogs
// it builds; pages and dialogs put together in code use a ControlTable.

#include <QPointer>
#include <QWidget>
#include <map>

namespace vgp {

class DialogControls {
 public:
  virtual ~DialogControls() = default;
  // The control with the id, or null when there is none.
  virtual QWidget* control(int id) const = 0;
  // Puts another widget under the id (a number field over a plain edit) and
  // hides the control it replaces, which stays alive for its replacer to
  // dispose of: the value exchange shows and hides whatever answers to the id,
  // so a replaced control must no longer answer to it. False when the id has
  // no control.
  virtual bool replaceControl(int id, QWidget* replacement) = 0;
};

class ControlTable : public DialogControls {
 public:
  void add(int id, QWidget* widget) { controls_[id] = widget; }
  QWidget* control(int id) const override;
  bool replaceControl(int id, QWidget* replacement) override;

 private:
  // Guarded: a control deleted with its parent is simply gone.
  std::map<int, QPointer<QWidget>> controls_;
};

}  // namespace vgp
