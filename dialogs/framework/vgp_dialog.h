#pragma once
// The common dialog base: a completion callback run after each saving exchange
// (and on live update), a remembered place per dialog class, an optional
// resizable layout with a size grip, help topics, validation skipped while the
// user is cancelling, and picking objects in the sketch behind the dialog.

#include <QPoint>
#include <QSize>
#include <functional>
#include <vector>

#include "dialogs/framework/animation_friendly_dialog.h"
#include "dialogs/framework/control_layout.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/framework/dialog_placement.h"
#include "dialogs/widgets/cancelling_source.h"
#include "dialogs/widgets/dialog_controls.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

// Edit and combo-box notifications handed to OnControlNotify.
enum ControlNotification : int {
  kNotifyComboEditUpdate = 6,
  kNotifyComboDropDown = 7,
  kNotifyEditSetFocus = 0x100,
  kNotifyEditKillFocus = 0x200,
};

class CVGPDialog : public CAnimationFriendlyDialog, public CancellingSource, public DialogControls {
  Q_OBJECT
 public:
  // A null parent means the program's main window.
  CVGPDialog(DialogCompletion callback, int templateId, void* context, bool picking, QWidget* parent = nullptr);
  CVGPDialog(int templateId, QWidget* parent = nullptr);
  ~CVGPDialog() override;

  // Without a visible main window nothing shows and the answer is OK at once.
  int DoModal() override;

  void SetHelpTopic(int topic) { helpTopic_ = topic; }
  virtual int GetHelpTopic() const { return helpTopic_; }
  // Opens the help topic when there is one; answers the topic.
  virtual int ShowHelp();
  // Replaces the template's title when not empty.
  void SetCaption(const QString& caption) { caption_ = caption; }

  // Rows ended by id 0; the dialog becomes resizable, never below its first size.
  void SetResizeLayout(bool showGrip, const ControlLayoutEntry* entries);
  // Places the controls for the present size at once: a dialog that grows
  // itself before it is first shown gets no resize event until then.
  void ApplyResizeLayout();
  // Control ids ended by 0 whose clicks count as cancelling.
  void SetNoValidateControls(const int* ids);
  bool Cancelling() const override;
  // The controls by id, for the value exchange and the number fields.
  QWidget* control(int id) const override { return CAnimationFriendlyDialog::control(id); }
  bool replaceControl(int id, QWidget* replacement) override;
  void SetCancelling(bool cancelling) { cancelling_ = cancelling; }

  // Exchanges the controls with the record (save: controls to record) and, when
  // saving, runs the callback; a non-zero callback reloads the controls. A call
  // from inside an exchange answers true at once.
  virtual bool ExchangeAndNotify(bool save);
  bool UpdateData(bool save);
  // The user picked in the sketch: the controls are saved, the handler runs on
  // the record and, when it asks, the controls are reloaded.
  virtual void ApplySketchPick(const SketchPickHandler& handler);
  // A pick the filter reported: applied with the cancelling flag set, so that
  // no field complains about a value the pick is about to replace.
  void ApplyPickedHandler(const SketchPickHandler& handler);
  // store: remembers the point for the class; otherwise reads it back and
  // answers whether one was remembered.
  virtual bool SavedPlacement(bool store, QPoint& point);

  virtual void UpdateControls() {}
  virtual void OnControlNotify(int code, QWidget* control) {
    (void)code;
    (void)control;
  }
  virtual void OnOK();
  virtual void OnCancel();
  // Enter, Escape and the close box come here.
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

  // Moves a control by an offset in its parent and repaints it.
  static void MoveControlBy(QWidget* control, int dx, int dy);

  void* Context() const { return context_; }
  bool HasCallback() const { return static_cast<bool>(callback_); }
  bool IsPickingDialog() const { return pickingDialog_; }
  bool PickingEnabled() const { return pickingEnabled_; }
  void SetPickingEnabled(bool enabled) { pickingEnabled_ = enabled; }
  CVGPDialog* NextPickingDialog() const { return nextPicking_; }
  QSize MinimumTrackSize() const { return minimumTrack_; }

  int valid_ = 1;  // the outcome of the last saving exchange, kept by subclasses

 protected:
  // The controls to the record (save) or back; false when a value was refused.
  virtual bool DoDataExchange(bool save) {
    (void)save;
    return true;
  }
  bool OnInitDialog() override;
  void OnDestroy() override;
  void OnButtonClicked(int id) override;
  Qt::WindowModality RunModality() const override;
  // The one place where the picking filter comes and goes with the activation.
  virtual void OnPickingActivation(bool active);

  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static PlacementStore& OwnPlacement();
  // Whether a click on the control skips the checks of the field it leaves.
  bool SkipsValidation(const QWidget* child) const;
  QWidget* DirectChildOf(QObject* object) const;
  void WatchControls();
  void Unlink();

  int helpTopic_ = 0;
  bool pickingEnabled_ = false;
  bool pickingDialog_ = false;
  QString caption_;
  std::vector<ControlLayoutEntry> layout_;
  bool showGrip_ = false;
  QSize layoutBase_;
  QSize minimumTrack_{10, 10};
  void* context_ = nullptr;
  DialogCompletion callback_;
  bool exchanging_ = false;
  CVGPDialog* nextPicking_ = nullptr;
  bool cancelling_ = false;
  std::vector<int> noValidate_;
  bool filterInstalled_ = false;
};

}  // namespace vgp
