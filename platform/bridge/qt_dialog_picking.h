#pragma once
// Picking in the sketch while a dialog is open. The dialogs run their own
// local event loop without blocking the main window; while a picking dialog
// is active, this application-wide event filter decides where the pointer
// goes: over the current sketch's view, moves hover objects for the core's
// pick session and a left press picks one (or beeps when nothing is taken);
// over any other window of the program, the hover is cleared, a press beeps
// and everything is swallowed; the dialog's own events pass after the hover
// is cleared. Nothing is touched while a combo box of a dialog has its list
// dropped down.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "VGPCore/interaction/picking/pick_session.h"

namespace vgp {

// The cursor codes shown over the view: an object that can be picked lies
// under the pointer, or none does.
inline constexpr int kPickObjectCursor = 161;
inline constexpr int kPickNothingCursor = 162;

class DialogPickingFilter : public QObject {
 public:
  // applyPick gets the handler that the pick returned (null when the pick
  // callback gave none); the dialog runs it with its context and reloads its
  // controls when the handler answers nonzero.
  DialogPickingFilter(QWidget* dialog, std::function<void(PickHandler handler)> applyPick);
  ~DialogPickingFilter() override;

  // One filter is installed at a time: installing takes out the one before.
  void Install();
  void Remove();
  bool Installed() const;
  static void SetComboListOpen(bool open);
  // The cursor code last set over the view (0 before any).
  int LastCursorCode() const { return lastCursor_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool BelongsToDialog(const QWidget* widget) const;
  bool RouteToSketch(QWidget* widget, QEvent* event);
  void Refuse(QEvent* event);

  QPointer<QWidget> dialog_;
  std::function<void(PickHandler)> applyPick_;
  int lastCursor_ = 0;
};

}  // namespace vgp
