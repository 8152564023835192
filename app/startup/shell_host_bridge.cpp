// The host bridge's operations on the shell's documents and views.

#include "app/startup/shell_host_bridge.h"

#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <optional>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/clipboard/deferred_sketch_pictures.h"
#include "app/clipboard/dropped_pictures.h"
#include "app/clipboard/picture_object_copy.h"
#include "app/clipboard/sketch_picture_copy.h"
#include "app/document/document_file.h"
#include "app/document/metafile_picture_reports.h"
#include "app/document/sketch_document.h"
#include "app/frame/bars/floating_bar_frame.h"
#include "app/frame/bars/format_bar.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/frame_status_bar.h"
#include "app/frame/menu_builder.h"
#include "app/frame/toolbox_bar.h"
#include "app/startup/link_opening.h"
#include "app/view/sketch_view.h"
#include "app/view/view_coordinates.h"
#include "dialogs/colour/colour_chooser.h"
#include "dialogs/widgets/mfs_menu.h"
#include "platform/bridge/styled_popup_source.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

// Declared ahead of the class because eventFilter's inline body calls it; the definition follows
// the class.
bool IsInput(QEvent::Type type);

// Swallows the first waiting press or key that the mask asks about, with
// its release, while the queue is worked off once.
class InterruptFilter final : public QObject {
 public:
  // The mask combines the kInterrupt bits. With no bit set the filter finds nothing, yet it still
  // swallows the input that passes while it is installed.
  explicit InterruptFilter(int mask) : mask_(mask) {}
  bool found() const { return found_; }

 protected:
  // Installed on the application, so it sees an event before the object it is meant for. Returning
  // true ends delivery there; false lets the event through, so repaints and timers still work
  // during a poll.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (found_) {
      // The release that belongs to the consumed press goes with it.
      if ((releaseOf_ == QEvent::MouseButtonPress && type == QEvent::MouseButtonRelease) ||
          (releaseOf_ == QEvent::KeyPress && type == QEvent::KeyRelease)) {
        return true;
      }
      // After the first hit the rest of the input is swallowed as well, so several presses waiting
      // in the queue make one interrupt.
      return IsInput(type) || QObject::eventFilter(watched, event);
    }
    // A double click arrives as its own event type, so it is swallowed further down but does not
    // count as the press asked for.
    if ((mask_ & kInterruptClick) && type == QEvent::MouseButtonPress) {
      found_ = true;
      releaseOf_ = type;
      return true;
    }
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A key held down keeps sending presses; these repeats do not count as "any key". Escape is
      // tested without that condition, so a held Escape still interrupts. With just
      // kInterruptEscape set, pressing A leaves both tests false: the key is swallowed and found_
      // stays false.
      const bool any = (mask_ & kInterruptKey) && !key->isAutoRepeat();
      const bool escape = (mask_ & kInterruptEscape) && key->key() == Qt::Key_Escape;
      if (any || escape) {
        found_ = true;
        releaseOf_ = type;
        return true;
      }
    }
    // Other input waits out the long work rather than reaching the core in
    // the middle of it.
    return IsInput(type) || QObject::eventFilter(watched, event);
  }

 private:
  int mask_;
  bool found_ = false;
  // The type of the press that set found_, None until then; it decides which kind of release
  // belongs to it.
  QEvent::Type releaseOf_ = QEvent::None;
};

// The event types withheld from the program during a poll. A type added here is blocked for as
// long as InterruptFilter is installed, so what the window needs to keep itself drawn must stay
// out.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return true;
    default:
      return false;
  }
}

// Starts from the core's current sketch, not from the window in front, and may give null when no
// shell document belongs to that sketch. GetMouseInSketch asks for the front document instead.
CVGPAppDoc* CurrentHostDocument() { return DocumentOfSketch(CurrentSketch()); }

}  // namespace

void ShellHostBridge::InvalidateDocumentViews(HostDocument* document) {
  // The cast gives null for a null document and for one that is not the shell's; both are passed
  // over.
  if (auto* doc = dynamic_cast<CVGPAppDoc*>(document)) doc->InvalidateViews(false);
}

void ShellHostBridge::ScrollSketchView(SketchPoint origin) {
  Sketch* sketch = CurrentSketch();
  CVGPAppDoc* doc = CurrentHostDocument();
  if (sketch == nullptr || doc == nullptr) return;
  // The visible rectangle keeps its size and moves to the new origin. With left 10 and right 410
  // the width is 400, so an origin x of 50 gives a right edge of 450. The sums are made in int and
  // narrowed to 16 bits, so the far edges have to stay within 32767.
  const int width = sketch->visibleRect.right - sketch->visibleRect.left;
  const int height = sketch->visibleRect.bottom - sketch->visibleRect.top;
  sketch->visibleRect = {origin.x, origin.y, static_cast<int16_t>(origin.x + width),
                         static_cast<int16_t>(origin.y + height)};
  // Comes after the rectangle is written, since the view is to follow the new position.
  doc->SyncViewScroll(true);
}

// The sketch point lies on the current view; without one the menu opens at
// the pointer.
int ShellHostBridge::TrackStyledTextPopup(int current, int count, SketchPoint at, const void* source) {
  if (source == nullptr) return 0;
  QPoint screen = QCursor::pos();
  CVGPAppDoc* doc = CurrentHostDocument();
  if (CVGPView* view = doc ? doc->GetActiveView() : nullptr) {
    int32_t x = 0;
    int32_t y = 0;
    SketchToClientPoint(view->Mapping(), at, x, y);
    screen = view->mapToGlobal(QPoint(x, y));
  }
  // The core hands the source over as an untyped pointer and the cast checks nothing: it must
  // point to a StyledPopupSource.
  return TrackStyledPopupMenu(current, count, *static_cast<const StyledPopupSource*>(source), screen);
}

int ShellHostBridge::TrackCorePopupMenu(const std::vector<CorePopupRow>& rows, SketchPoint at) {
  QPoint screen = QCursor::pos();
  CVGPAppDoc* doc = CurrentHostDocument();
  CVGPView* view = doc ? doc->GetActiveView() : nullptr;
  if (view) {
    int32_t x = 0;
    int32_t y = 0;
    SketchToClientPoint(view->Mapping(), at, x, y);
    screen = view->mapToGlobal(QPoint(x, y));
  }
  // Without a view the menu simply has no parent. It lives on the stack and owns its actions, so
  // the pointers in the list below hold until this method returns.
  QMenu menu(view);
  std::vector<QAction*> actions;
  for (const CorePopupRow& row : rows) {
    if (row.separator) {
      // Separators take a place in the list too, which keeps its indexes equal to those of the
      // rows.
      actions.push_back(menu.addSeparator());
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdU16String(row.text));
    // A row is checkable just when it is checked, so the others show no empty check box.
    action->setCheckable(row.checked);
    action->setChecked(row.checked);
    actions.push_back(action);
  }
  QAction* chosen = menu.exec(screen);
  // The answer is the row's position counted from 1, separators included: for the rows Copy,
  // separator, Paste, choosing Paste gives 3. A menu closed without a choice returns null from
  // exec, and the answer is 0.
  for (size_t i = 0; i < actions.size(); ++i) {
    if (actions[i] == chosen && chosen) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::vector<Rect16> ShellHostBridge::CoveringWindowRects() {
  std::vector<Rect16> rects;
  CVGPAppDoc* doc = CurrentHostDocument();
  CVGPView* view = doc ? doc->GetActiveView() : nullptr;
  if (!view) return rects;
  // The view's area in screen coordinates, the system in which top-level windows report their
  // frames.
  const QRect viewArea(view->mapToGlobal(QPoint(0, 0)), view->size());
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const bool floating = qobject_cast<FloatingBarFrame*>(top) != nullptr ||
                          (qobject_cast<QToolBar*>(top) && qobject_cast<QToolBar*>(top)->isFloating()) ||
                          (qobject_cast<QDockWidget*>(top) && qobject_cast<QDockWidget*>(top)->isFloating());
    if (!floating || !top->isVisible()) continue;
    // The frame geometry takes in the window's title bar and borders, which cover the view as much
    // as its contents do.
    const QRect covered = top->frameGeometry().intersected(viewArea);
    if (covered.isEmpty()) continue;
    const QPoint topLeft = view->mapFromGlobal(covered.topLeft());
    // QRect's bottom right is the last pixel inside: a rectangle from x 100 with width 50 gives
    // 149, not 150.
    const QPoint bottomRight = view->mapFromGlobal(covered.bottomRight());
    rects.push_back(ClientToSketchRect(view->Mapping(), topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()));
    // The list ends at the limit; floating bars beyond it are not reported.
    if (rects.size() == kCoveringWindowLimit) break;
  }
  return rects;
}

bool ShellHostBridge::GetCurrentViewPort(GraphicsPort*& port) {
  // Cleared first, so that a false answer never leaves the caller with the port of an earlier
  // view.
  port = nullptr;
  CVGPAppDoc* doc = CurrentHostDocument();
  CVGPView* view = doc ? doc->GetActiveView() : nullptr;
  if (view == nullptr) return false;
  port = &view->Port();
  return true;
}

void ShellHostBridge::FlushDirtyRegion(bool reset) {
  if (CVGPAppDoc* doc = CurrentHostDocument()) doc->RedrawDirtyArea(reset);
}

void ShellHostBridge::ForEachOpenDocument(const std::function<void(CoreDocument*, Sketch*, intptr_t)>& callback,
                                          intptr_t value) {
  // A copy: the callback may close a document.
  const std::vector<CVGPAppDoc*> documents = OpenDocuments();
  // The callback gets null in place of a core document and must work from the sketch, which is the
  // current page of each document; other pages are not visited.
  for (CVGPAppDoc* doc : documents) callback(nullptr, doc->CurrentPage(), value);
}

int ShellHostBridge::CheckDocumentNotOpen(std::u16string_view titleOrPath) {
  // The length is passed along because a string view need not end in a zero.
  const QString name = QString::fromUtf16(titleOrPath.data(), static_cast<qsizetype>(titleOrPath.size()));
  for (const CVGPAppDoc* doc : OpenDocuments()) {
    // The whole path or the whole title must match, whatever the case, so "Plan" and "plan" count
    // as the same document. The answer is 0 for open and 1 for not open.
    if (doc->PathName().compare(name, Qt::CaseInsensitive) == 0 ||
        doc->Title().compare(name, Qt::CaseInsensitive) == 0) {
      return 0;
    }
  }
  return 1;
}

int ShellHostBridge::OpenLink(HostDocument* document, std::u16string_view link) {
  // The current document stands in just for a null argument. A document of another kind casts to
  // null, and the link is then opened with no base.
  const CVGPAppDoc* base = document ? dynamic_cast<const CVGPAppDoc*>(document) : CurrentHostDocument();
  return OpenLinkInShell(base, link);
}

SketchPoint ShellHostBridge::GetMouseInSketch() {
  CVGPAppDoc* doc = FrontHostDocument();
  if (doc == nullptr) return {};
  const QPoint screen = QCursor::pos();
  // The view under the pointer wins if it shows the front document, which matters when a document
  // has several views. Otherwise the active view is used, and the point may then lie outside its
  // area.
  auto* view = qobject_cast<CVGPView*>(QApplication::widgetAt(screen));
  if (view == nullptr || view->Document() != doc) view = doc->GetActiveView();
  if (view == nullptr) return {};
  return view->ClientToSketch(view->mapFromGlobal(screen));
}

bool ShellHostBridge::PollUserInterrupt(int mask) {
  InterruptFilter filter(mask);
  qApp->installEventFilter(&filter);
  // Works off the waiting events once, without waiting for new ones. Socket activity stays pending
  // until the next ordinary turn of the event loop, but timers and repaints run here, so the
  // caller's data must be fit to be drawn when it polls.
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  qApp->removeEventFilter(&filter);
  return filter.found();
}

void ShellHostBridge::SetStatusText(std::u16string_view text) {
  if (FrameStatusBar* bar = FrameStatusBarOf(MainWindow())) bar->SetCorePrompt(text);
}

void ShellHostBridge::RefreshToolbox() {
  if (QMainWindow* window = MainWindow()) {
    if (auto* bar = window->findChild<VGPToolBar*>()) bar->RequestToolboxRefresh();
  }
}

void ShellHostBridge::ShowToolbox(bool hide) {
  QMainWindow* window = MainWindow();
  auto* bar = window ? window->findChild<VGPToolBar*>() : nullptr;
  // isVisibleTo ignores whether the main window itself is shown, so a bar meant to be visible in a
  // hidden window is not taken for a hidden one. Note the parameter's sense: true hides.
  if (bar == nullptr || bar->isVisibleTo(window) == !hide) return;
  bar->setVisible(!hide);
}

void ShellHostBridge::ApplyMenuItemState(int binding, int value, int textId, int type, int secondType,
                                         bool refreshText) {
  // The format bar's binding: the bar follows the text style.
  if (secondType == kBoundControl) {
    // For this type the value counts just as a flag, zero or not, and the menu builder is not
    // asked.
    if (CFormatBar* bar = FormatBarOf(MainWindow())) bar->UpdateFromTextFormat(value != 0);
    if (CMfsEditBar* bar = MathBarOf(MainWindow())) bar->RefreshStates();
    return;
  }
  if (MenuBuilder* builder = ActiveMenuBuilder())
    builder->ApplyMenuItemState(binding, value, textId, type, secondType, refreshText);
}

void ShellHostBridge::RebuildTransformationMenu(int count) {
  if (MenuBuilder* builder = ActiveMenuBuilder()) builder->RebuildTransformationSection(count);
}

bool ShellHostBridge::ShowTextFormatBar(bool show) {
  CFormatBar* bar = FormatBarOf(MainWindow());
  if (bar == nullptr) return false;
  const bool wasShown = !bar->isHidden();
  // setVisible can set off handlers that call back here; the flag, held for the length of that
  // call, makes such a nested call return without switching the bar again. The result is the state
  // before the call, so a caller can restore it.
  if (bar->ChangingVisibility() || wasShown == show) return wasShown;
  bar->ChangingVisibility() = true;
  bar->setVisible(show);
  bar->ChangingVisibility() = false;
  return wasShown;
}

void ShellHostBridge::ShowMotionBar(bool hide) {
  CMotionBar* bar = MotionBarOf(MainWindow());
  // Compares the bar's own hidden state with the one wanted, so a repeated request changes
  // nothing.
  if (bar == nullptr || bar->isHidden() == hide) return;
  bar->setVisible(!hide);
}

bool ShellHostBridge::IsMotionBarVisible() {
  const CMotionBar* bar = MotionBarOf(MainWindow());
  // Unlike the isHidden test in ShowMotionBar, this is false also while the main window is not
  // shown.
  return bar != nullptr && bar->isVisible();
}

void ShellHostBridge::SetMotionBarControl(int index) {
  if (CMotionBar* bar = MotionBarOf(MainWindow())) bar->SetControlState(index);
}

// The qualified name reaches the free function; inside the class the plain name would find this
// method.
bool ShellHostBridge::ChooseCustomColor(uint32_t& color) { return ::vgp::ChooseCustomColor(color, MainWindow()); }

PictureImage* ShellHostBridge::ReadClipboardPicture(const QMimeData& data, bool keepPixelSize) {
  std::optional<DroppedPicture> last;
  QStringList unreadable;
  ForEachDroppedPicture(
      data,
      [&](DroppedPicture picture) {
        // Each picture replaces the one before, so the last one read remains.
        last = std::move(picture);
        return true;
      },
      &unreadable);
  const CVGPAppDoc* document = CurrentHostDocument();
  PictureImage* image = last ? MakeDroppedPicture(*last, keepPixelSize, Platform().ScreenDotsPerInch(),
                                                  document ? MetafileReportName(*document) : QString())
                             : nullptr;
  // The clipboard offered a picture that cannot be read: the paste says so,
  // as a drop of the same picture does, rather than doing nothing.
  if (image == nullptr && CountDroppablePictures(data) > 0) {
    // Reached both when no picture could be read and when the last one could not be made into an
    // image. Data that offers no picture gives null without a message.
    Error_ShowText(kResultPictureUnreadable, MessageNamingFiles(kResultPictureUnreadable, unreadable).toStdU16String(),
                   false);
  }
  return image;
}

// The same count decides on the message in ReadClipboardPicture, so data accepted here ends in
// either an image or an error text.
bool ShellHostBridge::HoldsClipboardPicture(const QMimeData& data) { return CountDroppablePictures(data) > 0; }

// AddSketchPictures recognises this type by a cast and then leaves the drawing to it.
QMimeData* ShellHostBridge::NewSketchCopyData() { return new DeferredSketchPictures; }

void ShellHostBridge::AddSketchPictures(QMimeData& data, const ClipboardCopy& copy) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the resolution falls back to 96 dots per inch.
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96;
  Rect16 area = copy.area;
  // A picture copied alone comes without objects; it goes with its own pixels.
  if (GObj* picture = copy.scriptBlock.empty() ? LonePictureOf(CurrentSketch()) : nullptr) {
    // On success the picture's own pixels are all that is added, and the sketch area is not drawn.
    if (CopyPictureObjectToClipboard(data, picture, dpi)) return;
    // Without its own pixels the picture goes as a drawing of its bounds.
    area = picture->bounds;
  }
  // Data of another type cannot put the work off, so it gets its picture formats at once, with the
  // same sketch, area and resolution.
  if (auto* deferred = qobject_cast<DeferredSketchPictures*>(&data))
    deferred->DrawSketchArea(CurrentSketch(), area, GlobalPreferences(), dpi);
  else
    AddSketchPictureFormats(data, CurrentSketch(), area, GlobalPreferences(), dpi);
}

}  // namespace vgp
