// The common dialog base: exchange and callback, placement, layout, help,
// cancelling and picking.

#include "dialogs/framework/vgp_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>

#include "VGPCore/document/links/help_links.h"
#include "dialogs/framework/control_ids.h"
#include "dialogs/framework/dialog_picking.h"
#include "dialogs/widgets/live_update_event.h"
#include "platform/bridge/qt_program_window.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr unsigned kPlainBeep = 0xFFFFFFFFu;

// The virtual geometry spans all screens of the desktop, so a dialog may open on a second monitor.
// Without any screen the result is an empty rectangle.
QRect DesktopOf(const QWidget* window) {
  QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen ? screen->virtualGeometry() : QRect();
}

}  // namespace

// With no parent given, the main window becomes the owner, which OnInitDialog needs before it lets
// a dialog pick.
CVGPDialog::CVGPDialog(DialogCompletion callback, int templateId, void* context, bool picking, QWidget* parent)
    : CAnimationFriendlyDialog(templateId, parent ? parent : ProgramMainWindow()),
      pickingEnabled_(picking),
      pickingDialog_(picking),
      context_(context),
      callback_(std::move(callback)) {}

CVGPDialog::CVGPDialog(int templateId, QWidget* parent) : CVGPDialog(nullptr, templateId, nullptr, false, parent) {}

// Repeats the teardown of OnDestroy for a dialog that goes away without it; a second round does
// nothing. The picking hook holds a callback to this object, so it must be gone before the object
// is.
CVGPDialog::~CVGPDialog() {
  qApp->removeEventFilter(this);
  if (filterInstalled_) OnPickingActivation(false);
  Unlink();
}

// Takes this dialog off the chain that OnInitDialog put it on, but only while it is the current
// one.
void CVGPDialog::Unlink() {
  if (CurrentPickingDialog() == this) SetCurrentPickingDialog(nextPicking_);
}

PlacementStore& CVGPDialog::OwnPlacement() {
  static PlacementStore store;
  return store;
}

bool CVGPDialog::SavedPlacement(bool store, QPoint& point) { return UsePlacementStore(OwnPlacement(), store, point); }

// Without a visible main window nothing is shown and the caller gets kIdOk at once, so that result
// alone does not prove that a user confirmed anything.
int CVGPDialog::DoModal() {
  QWidget* main = ProgramMainWindow();
  if (main == nullptr || !main->isVisible()) return kIdOk;
  return CAnimationFriendlyDialog::DoModal();
}

Qt::WindowModality CVGPDialog::RunModality() const {
  // Without the filter the sketch behind could take any click, so the dialog
  // blocks it as every other dialog does.
  return pickingDialog_ && PickingFilterAvailable() ? Qt::NonModal : Qt::ApplicationModal;
}

// The rows are copied up to the one with control id 0, and an end row is added again because
// LayoutDialogControls gets only a pointer. A table with no rows still makes the dialog resizable,
// while null leaves it fixed. Call it before OnInitDialog, which makes that choice.
void CVGPDialog::SetResizeLayout(bool showGrip, const ControlLayoutEntry* entries) {
  layout_.clear();
  showGrip_ = showGrip;
  if (entries == nullptr) return;
  for (const ControlLayoutEntry* row = entries; row->controlId != 0; ++row) layout_.push_back(*row);
  layout_.push_back(ControlLayoutEntry{});
}

// The list ends at the first 0; null empties it.
void CVGPDialog::SetNoValidateControls(const int* ids) {
  noValidate_.clear();
  for (const int* id = ids; id != nullptr && *id != 0; ++id) noValidate_.push_back(*id);
}

bool CVGPDialog::UpdateData(bool save) { return DoDataExchange(save); }

// A call made while an exchange is running does nothing and returns true. The callback runs after
// a save even when the save returned false, and a non-zero answer from it asks for the fields to
// be loaded again.
bool CVGPDialog::ExchangeAndNotify(bool save) {
  if (exchanging_) return true;
  exchanging_ = true;
  const bool result = UpdateData(save);
  int reload = 0;
  if (save && callback_) reload = callback_(context_, 0);
  exchanging_ = false;
  // The flag is cleared before this call, which would otherwise return at once. It goes no deeper,
  // as loading never runs the callback.
  if (reload != 0) ExchangeAndNotify(false);
  return result;
}

// The fields are saved first, so that a reload the handler asks for does not bring back values
// from before the user's edits.
void CVGPDialog::ApplySketchPick(const SketchPickHandler& handler) {
  ExchangeAndNotify(true);
  if (handler && handler(context_) != 0) ExchangeAndNotify(false);
}

bool CVGPDialog::replaceControl(int id, QWidget* replacement) {
  QWidget* old = control(id);
  if (old == nullptr || replacement == nullptr) return false;
  // The replacer disposes of the old control; until then it must not show
  // over its replacement.
  ReplaceControl(id, replacement, true);
  // Passing the control that is already there is allowed and must not hide it.
  if (old != replacement) old->hide();
  return true;
}

// While the pick is applied Cancelling() answers true, so a field that asks it can skip its
// checks.
void CVGPDialog::ApplyPickedHandler(const SketchPickHandler& handler) {
  cancelling_ = true;
  ApplySketchPick(handler);
  cancelling_ = false;
}

int CVGPDialog::ShowHelp() {
  if (helpTopic_ != 0) OpenHelpTopic(helpTopic_);
  return helpTopic_;
}

void CVGPDialog::MoveControlBy(QWidget* control, int dx, int dy) {
  if (control == nullptr) return;
  control->move(control->pos() + QPoint(dx, dy));
  control->update();
}

bool CVGPDialog::OnInitDialog() {
  exchanging_ = false;
  if (!caption_.isEmpty()) setWindowTitle(caption_);

  PickingActive() = false;
  QWidget* owner = parentWidget();
  // Besides an owner, this asks for the same conditions under which RunModality leaves the sketch
  // open to clicks. The dialog that was current is kept so that Unlink can put it back.
  if (owner != nullptr && pickingDialog_ && PickingFilterAvailable()) {
    nextPicking_ = CurrentPickingDialog();
    SetCurrentPickingDialog(this);
    PickingActive() = true;
  }

  // The size at this point is both the smallest the dialog may take and the base from which
  // ApplyResizeLayout works.
  const QSize first = size();
  layoutBase_ = first;
  minimumTrack_ = first;
  if (layout_.empty()) {
    setFixedSize(first);
  } else {
    setMinimumSize(first);
    setSizeGripEnabled(showGrip_);
  }

  QPoint at;
  QWidget* main = owner ? owner->window() : ProgramMainWindow();
  if (!SavedPlacement(false, at)) {
    at = main ? DefaultDialogPlacement(QRect(QPoint(), first), main->frameGeometry()) : pos();
    SavedPlacement(true, at);
  }
  // A remembered corner may lie on a screen that is no longer there, so it is clamped at each
  // opening.
  move(ClampRectToDesktop(QRect(QPoint(), first), at, DesktopOf(main)));

  WatchControls();
  UpdateData(false);
  UpdateControls();
  return true;
}

void CVGPDialog::OnDestroy() {
  // pos() and move() both refer to the corner of the window frame, so the dialog does not drift
  // between closing and opening.
  QPoint corner = pos();
  SavedPlacement(true, corner);
  if (filterInstalled_) OnPickingActivation(false);
  qApp->removeEventFilter(this);
}

void CVGPDialog::OnOK() {
  if (filterInstalled_) {
    SetCurrentPickingDialog(nullptr);
    PickingActive() = false;
  }
  // A failed exchange keeps the dialog open. This calls UpdateData directly, so the callback is
  // not run on OK.
  if (!UpdateData(true)) return;
  EndDialog(kIdOk);
}

void CVGPDialog::OnCancel() {
  if (filterInstalled_) {
    SetCurrentPickingDialog(nullptr);
    PickingActive() = false;
  }
  // Set before the dialog ends, so that a field losing the focus on the way out finds Cancelling()
  // true.
  cancelling_ = true;
  EndDialog(kIdCancel);
}

void CVGPDialog::OnButtonClicked(int id) {
  if (id == kIdHelp) {
    ShowHelp();
    return;
  }
  CAnimationFriendlyDialog::OnButtonClicked(id);
}

// filterInstalled_ pairs each install with one removal, so repeated calls with the same state
// change nothing.
void CVGPDialog::OnPickingActivation(bool active) {
  const DialogPickingHooks& hooks = PickingHooks();
  if (active && !filterInstalled_ && hooks.install) {
    hooks.install(this, [this](const SketchPickHandler& handler) { ApplyPickedHandler(handler); });
    filterInstalled_ = true;
    PickingActive() = true;
  } else if (!active && filterInstalled_) {
    if (hooks.remove) hooks.remove(this);
    filterInstalled_ = false;
  }
}

void CVGPDialog::WatchControls() {
  // Keys and clicks on the controls decide the cancelling flag before the
  // controls see them; edits and combo boxes report their notifications. The
  // application-wide filter also sees the lists of the combo boxes, which are
  // windows of their own.
  qApp->installEventFilter(this);
  for (QWidget* widget : Controls().ordered) {
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // Only editable combo boxes have a line edit. textEdited reports typing but not text set by
      // code, so loading the fields raises no notification.
      if (QLineEdit* edit = combo->lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this, combo] { OnControlNotify(kNotifyComboEditUpdate, combo); });
    }
  }
}

// Climbs from an inner part to the control that holds it: the line edit inside a combo box gives
// the combo box. The dialog itself and objects outside it give null.
QWidget* CVGPDialog::DirectChildOf(QObject* object) const {
  for (QObject* o = object; o != nullptr; o = o->parent()) {
    if (o->parent() == this) return qobject_cast<QWidget*>(o);
    if (o == this) return nullptr;
  }
  return nullptr;
}

bool CVGPDialog::SkipsValidation(const QWidget* child) const {
  if (child == nullptr) return false;
  const int id = ControlIdOf(child);
  return id == kIdCancel || id == kIdHelp || std::find(noValidate_.begin(), noValidate_.end(), id) != noValidate_.end();
}

bool CVGPDialog::Cancelling() const {
  if (cancelling_) return true;
  // A press gives its control the focus before the press itself comes by
  // the event filter, so the field it leaves asks while the button is still
  // down: a control whose clicks skip the checks skips them for that field too.
  if (!(QApplication::mouseButtons() & Qt::LeftButton)) return false;
  QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && SkipsValidation(DirectChildOf(focus));
}

// Sees the events of the whole application, so it drops what does not concern this dialog's
// controls. Only F1 is consumed; all else goes on to its receiver.
bool CVGPDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A combo box's list is a window of its own.
  if (type == QEvent::Show || type == QEvent::Hide) {
    for (QWidget* widget : Controls().ordered) {
      auto* combo = qobject_cast<QComboBox*>(widget);
      if (combo == nullptr || watched != combo->view()->window()) continue;
      SetComboListOpen(type == QEvent::Show);
      if (type == QEvent::Show) OnControlNotify(kNotifyComboDropDown, combo);
    }
    return false;
  }
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::FocusIn &&
      type != QEvent::FocusOut)
    return false;
  QWidget* child = DirectChildOf(watched);
  if (child == nullptr) return false;
  if (type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Each key decides anew: Escape sets the flag and a letter typed after it clears it.
    cancelling_ = key == Qt::Key_Escape || key == Qt::Key_F1;
    if (key == Qt::Key_F1) {
      ShowHelp();
      return true;
    }
  } else if (type == QEvent::MouseButtonPress) {
    cancelling_ = SkipsValidation(child);
  } else if (watched == child && qobject_cast<QLineEdit*>(child)) {
    // Comparing with the child leaves out the line edit inside a combo box, whose direct child is
    // the combo box.
    OnControlNotify(type == QEvent::FocusIn ? kNotifyEditSetFocus : kNotifyEditKillFocus, child);
  }
  return false;
}

bool CVGPDialog::event(QEvent* event) {
  if (event->type() == LiveUpdateEventType()) {
    if (callback_) ExchangeAndNotify(true);
    event->accept();
    return true;
  }
  return CAnimationFriendlyDialog::event(event);
}

// Every pass starts from the first size, not the previous one, so rounding cannot add up over many
// resizes.
void CVGPDialog::ApplyResizeLayout() {
  if (!layout_.empty() && layoutBase_.isValid())
    LayoutDialogControls(this, layout_.data(), layoutBase_, width(), height());
}

void CVGPDialog::resizeEvent(QResizeEvent* event) {
  CAnimationFriendlyDialog::resizeEvent(event);
  ApplyResizeLayout();
}

void CVGPDialog::mousePressEvent(QMouseEvent* event) {
  // The dialog's own background takes no clicks.
  Platform().MessageBeep(kPlainBeep);
  CAnimationFriendlyDialog::mousePressEvent(event);
}

void CVGPDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // Coming back to the dialog clears a flag left by an earlier Escape, F1 or Help press.
    if (isActiveWindow() && isVisible()) cancelling_ = false;
    // A window activated as it shows (no window manager in between) is
    // activated before its loop runs: it takes picks from then on too.
    if (pickingDialog_ && pickingEnabled_ && (InModalLoop() || isVisible()) &&
        !TakeActivationBackFromMainWindow(this)) {
      // The same call installs the filter on activation and removes it when another window takes
      // over. If the activation was taken back from the main window, the filter stays as it is.
      OnPickingActivation(isActiveWindow());
    }
  }
  CAnimationFriendlyDialog::changeEvent(event);
}

}  // namespace vgp
