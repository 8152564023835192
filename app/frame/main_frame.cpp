// The main window: menus, toolbox, document windows and their activation.

#include "app/frame/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/document_naming.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/custom_tools/script_playback.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/clipboard/document_drop_target.h"
#include "app/document/document_file.h"
#include "app/document/file_dialog.h"
#include "app/document/file_name_bytes.h"
#include "app/document/metafile_picture_reports.h"
#include "app/document/recent_files.h"
#include "app/document/sketch_document.h"
#include "app/frame/bars/mfs_edit_bar.h"
#include "app/frame/bars/motion_bar.h"
#include "app/frame/commands/frame_command_router.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/frame_bars.h"
#include "app/frame/frame_input_filter.h"
#include "app/frame/frame_menus.h"
#include "app/frame/resource_menus.h"
#include "app/frame/resource_text.h"
#include "app/frame/toolbox_bar.h"
#include "app/frame/window_arrangement.h"
#include "app/script/script_view.h"
#include "app/startup/idle_driver.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "platform/bridge/host_bridge.h"
#include "platform/bridge/long_operation.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
// The patterns of the files a drop on the window opens.
constexpr uint16_t kDocumentDropPatterns = 1439;
// The menu bar and shortcuts while no document is open.
constexpr uint16_t kFrameMenu = 128;
constexpr uint16_t kFrameAccelerators = 128;
constexpr uint16_t kUntitled = 61443;
constexpr uint16_t kSaveChangesPrompt = 61699;

constexpr uint32_t kNewCommand = 57600;
constexpr uint32_t kOpenCommand = 57601;
constexpr uint32_t kCloseCommand = 57602;
constexpr uint32_t kSaveCommand = 57603;
constexpr uint32_t kSaveAsCommand = 57604;
constexpr int32_t kDocumentCommandGroup = 4;
}  // namespace

CMainFrame::CMainFrame() {
  // Until now every run would draw the same random points and colours.
  Random_SeedFromClock();
  setWindowTitle(ResourceQString(kApplicationTitle));
  const CommandHandler handler = [this](uint32_t command) { OnCommand(command); };
  BuildMenuBar(menuBar(), kFrameMenu, handler);
  InstallAcceleratorTable(this, kFrameAccelerators, handler);
  bars_ = new FrameBars(this, handler);
  // The script view floats beside the sketches, hidden until a custom tool's
  // script is asked for.
  scriptView_ = new CScriptView(this);
  if (!scriptView_->CreateBar(this)) delete scriptView_.data();
  workspace_ = new QMdiArea(this);
  menus_ = std::make_unique<FrameMenus>(this, workspace_, handler);
  router_ = std::make_unique<FrameCommandRouter>(this);
  router_->SetMathBarToggle([this] { bars_->ToggleMathBar(); });
  router_->SetMotionHandler([this](uint32_t command) {
    if (CMotionBar* bar = bars_->MotionBar()) bar->OnMotionButton(command);
  });
  router_->SetSymbolAnchor([this]() -> QWidget* {
    CMfsEditBar* bar = bars_->MathBar();
    return bar && bar->isVisible() ? bar->ButtonOf(kSymbolPopupCommand) : nullptr;
  });
  workspace_->setViewMode(QMdiArea::SubWindowView);
  // Ctrl+Tab, F6 and the Window menu go round every document window in the
  // order they were opened, not back and forth between the last two.
  workspace_->setActivationOrder(QMdiArea::CreationOrder);
  setCentralWidget(workspace_);
  connect(workspace_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
  new FrameInputFilter(
      this,
      [this] {
        const VGPToolBar* toolbox = bars_->Toolbox();
        return toolbox != nullptr && toolbox->isVisible();
      },
      [this] { ReturnKeyboardAfterModal(); });
  // Document files dropped anywhere on the window open as if chosen with Open.
  new DocumentDropTarget(this, ResourceQString(kDocumentDropPatterns),
                         [this](const QStringList& files) { OpenFiles(files); });
  resize(1024, 720);
}

bool CMainFrame::IsCreated() const { return bars_->IsCreated(); }

CScriptView* CMainFrame::ScriptView() const { return scriptView_.data(); }

CMainFrame::~CMainFrame() {
  // The document windows go while the core still runs. Every one of them, also
  // one closed whose deletion is still pending (the workspace no longer lists
  // it), stops reporting to this frame first: otherwise its end would reach
  // the frame's handlers after the frame's own members are gone.
  disconnect(workspace_, nullptr, this, nullptr);
  QList<QPointer<QMdiSubWindow>> windows;
  for (QMdiSubWindow* window : workspace_->findChildren<QMdiSubWindow*>()) {
    disconnect(window, nullptr, this, nullptr);
    window->removeEventFilter(this);
    windows.push_back(window);
  }
  menus_.reset();
  router_.reset();
  for (const QPointer<QMdiSubWindow>& window : windows) delete window.data();
}

void CMainFrame::OnCommand(uint32_t command) {
  if (menus_ && menus_->OnCommand(command)) return;
  if (router_ && router_->Run(command)) return;
  switch (command) {
    case kNewCommand:
      OnFileNew();
      break;
    case kOpenCommand:
      OpenFiles(PromptOpenFileNames(this));
      break;
    case kSaveCommand:
      if (CVGPAppDoc* doc = ActiveDocument()) DoFileSave(doc);
      break;
    case kSaveAsCommand:
      if (CVGPAppDoc* doc = ActiveDocument()) DoSave(doc, QString(), true);
      break;
    case kCloseCommand:
      if (QMdiSubWindow* window = workspace_->activeSubWindow()) window->close();
      break;
    default:
      if (command >= kFirstRecentFileCommand && command <= kLastRecentFileCommand) {
        OpenRecentFile(static_cast<int>(command - kFirstRecentFileCommand));
      }
      break;
  }
}

CChildFrame* CMainFrame::AddDocumentWindow(CVGPAppDoc* document) {
  auto* frame = new CChildFrame(document);
  QMdiSubWindow* previous = workspace_->activeSubWindow();
  QMdiSubWindow* window = workspace_->addSubWindow(frame);
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The window's own menu closes on Ctrl+W as well as Ctrl+F4; two owners
  // of one key make it an ambiguous shortcut that closes nothing, so Ctrl+W
  // stays the Close item's alone.
  if (QMenu* system = window->systemMenu()) {
    const QKeySequence closeItemKey(Qt::CTRL | Qt::Key_W);
    for (QAction* action : system->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      if (keys.removeAll(closeItemKey) > 0) action->setShortcuts(keys);
    }
  }
  const QSize size(760, 560);
  window->setGeometry(
      FitWindowInWorkspace(QRect(CascadedWindowPosition(previous, size), size), workspace_->viewport()->size()));
  window->installEventFilter(this);
  connect(window, &QObject::destroyed, this, [this](QObject* gone) {
    if (closingWindow_ == gone) closingWindow_ = nullptr;
    usedWindows_.removeAll(nullptr);
    if (menus_ == nullptr) return;
    for (QMdiSubWindow* other : workspace_->subWindowList())
      if (other != gone) return;
    menus_->ShowFrameMenus();
  });
  // Idle work waits for a document's menu, which its activation installs.
  MenusReady() = true;
  if (previous == nullptr && maximizeDocuments_) {
    window->showMaximized();
  } else {
    window->show();
  }
  frame->RestoreFrameGeometry();
  frame->View()->OnInitialUpdate();
  workspace_->setActiveSubWindow(window);
  OnSubWindowActivated(window);
  return frame;
}

// A new document window goes a title bar's height below and right of the
// active one, as desktops cascade them, and back to the corner when a window
// of its size would pass the workspace's right or bottom edge there.
QPoint CMainFrame::CascadedWindowPosition(const QMdiSubWindow* previous, QSize size) const {
  if (previous == nullptr) return {0, 0};
  const int step = std::max(16, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, previous));
  const QPoint at = previous->pos() + QPoint(step, step);
  const QSize room = workspace_->viewport()->size();
  if (at.x() + size.width() > room.width() || at.y() + size.height() > room.height()) return {0, 0};
  return at;
}

CChildFrame* CMainFrame::OnFileNew() {
  auto* document = new CVGPAppDoc;
  if (!document->OnNewDocument()) {
    delete document;
    return nullptr;
  }
  std::array<char16_t, kUntitledNameCapacity> title{};
  MakeUntitledName(title.data());
  document->SetTitle(QString::fromUtf16(title.data()));
  return AddDocumentWindow(document);
}

int CMainFrame::OpenFiles(const QStringList& files) {
  int opened = 0;
  for (const QString& file : files) {
    // A file open already opens again, as a copy under a name of its own
    // (the reader tells the user so): no two windows ever save to one file.
    auto* document = new CVGPAppDoc;
    ReadReport report;
    // Its metafile pictures are drawn after the read: a failure among them
    // is told later, once, unless the read's own message already was.
    MetafileReadScope pictures(file);
    const int32_t result = LoadDocumentFile(*document, file, &report);
    if (result != 0 || report.simplified != 0) pictures.NoteReported();
    if (result >= kFirstReadFailure) {
      delete document;
      pictures.Abandon();
      ReportReadResult(result, file, report);
      continue;
    }
    ++opened;
    // A copy of an older format or of an open file keeps no path of its own.
    if (!document->PathName().isEmpty()) NoteRecentFile(document->PathName());
    AddDocumentWindow(document);
    if (ReadHasNote(result, report)) ReportReadResult(result, file, report);
  }
  return opened;
}

void CMainFrame::NoteRecentFile(const QString& path) {
  AddRecentFile(path);
  if (menus_) menus_->RefreshRecentFiles();
}

void CMainFrame::OpenRecentFile(int index) {
  const QStringList files = RecentFiles();
  if (index < 0 || index >= files.size()) return;
  // A file that no longer opens leaves the list.
  if (OpenFiles({files[index]}) == 0) {
    RemoveRecentFile(index);
    if (menus_) menus_->RefreshRecentFiles();
  }
}

int32_t CMainFrame::OpenDocumentFromStream(StreamHandle stream, const QString& title) {
  auto* document = new CVGPAppDoc;
  ReadReport report;
  MetafileReadScope pictures(title);
  const int32_t result = LoadDocumentFromStream(*document, stream, title, &report);
  if (result != 0 || report.simplified != 0) pictures.NoteReported();
  if (result >= kFirstReadFailure) {
    delete document;
    pictures.Abandon();
    ReportReadResult(result, title, report);
    return result;
  }
  AddDocumentWindow(document);
  if (ReadHasNote(result, report)) ReportReadResult(result, title, report);
  return result;
}

CChildFrame* CMainFrame::ActiveChildFrame() const {
  QMdiSubWindow* window = workspace_->activeSubWindow();
  if (window == nullptr) {
    const auto windows = workspace_->subWindowList(QMdiArea::ActivationHistoryOrder);
    if (windows.isEmpty()) return nullptr;
    window = windows.back();
  }
  return qobject_cast<CChildFrame*>(window->widget());
}

CVGPAppDoc* CMainFrame::ActiveDocument() const {
  CChildFrame* frame = ActiveChildFrame();
  return frame ? frame->Document() : nullptr;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window) {
  // A maximised window's title, mark included, shows in the main window's.
  // The workspace takes the mark over when it changes, not when another
  // window comes to the front, and sets it from the window it leaves once
  // this signal is over: a new unchanged window closed again would leave the
  // changed one without its mark. It is taken once the workspace is done.
  QTimer::singleShot(0, this, [this] {
    QMdiSubWindow* front = workspace_->activeSubWindow();
    setWindowModified(front != nullptr && front->isMaximized() && front->widget() != nullptr &&
                      front->widget()->isWindowModified());
  });
  usedWindows_.removeAll(nullptr);
  if (window != nullptr && window != closingWindow_) {
    // As the front window closes the workspace fronts the one opened first;
    // the one used last before it comes back instead, once the close is over.
    const bool frontedByClose = closingWindow_ != nullptr;
    closingWindow_ = nullptr;
    if (frontedByClose && !usedWindows_.isEmpty() && usedWindows_.back() != window) {
      QPointer<QMdiSubWindow> wanted = static_cast<QMdiSubWindow*>(usedWindows_.back().data());
      QTimer::singleShot(0, this, [this, wanted] {
        if (wanted) workspace_->setActiveSubWindow(wanted);
      });
    } else {
      usedWindows_.removeAll(window);
      usedWindows_.push_back(window);
    }
  }
  CChildFrame* frame = window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
  if (frame == nullptr) return;
  CVGPAppDoc* doc = frame->Document();
  if (doc == activeDocument_ && FrontSketch() == doc->CurrentPage()) return;
  if (doc != activeDocument_ && IsScriptPlaying()) {
    // A stepwise playback goes into the document it started in: leaving that
    // document ends it, keeping the steps played so far.
    FrontSketchScope scope;
    StopScriptPlayback(false, false, false);
  }
  activeDocument_ = doc;
  menus_->ShowDocumentMenus(doc);
  if (QApplication::mouseButtons() & Qt::LeftButton) {
    // The click that brings a window to the front only activates it.
    doc->activatedWithButtonDown = true;
    if (frame->View()->rect().contains(frame->View()->mapFromGlobal(QCursor::pos()))) frame->SwallowPressUnderWay();
  }
  {
    SketchScope scope(doc->CurrentPage());
    ActivateCurrentSketch();
  }
  // The script shown is matched against the new front sketch's selection now,
  // not at the view's next tick.
  if (scriptView_) scriptView_->FollowFrontSketch();
  if (isVisible()) {
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    FlushCommandStates();
    SetCurrentSketch(previous);
  }
  frame->View()->setFocus();
}

bool CMainFrame::SaveModified(CVGPAppDoc* document) {
  if (!document->IsModified()) return true;
  QString name =
      document->saveableInPlace && !document->PathName().isEmpty() ? document->PathName() : document->Title();
  if (name.isEmpty()) name = ResourceQString(kUntitled);
  QString prompt = ResourceQString(kSaveChangesPrompt);
  prompt.replace(QStringLiteral("%1"), name);
  const auto answer = QMessageBox::question(this, ResourceQString(kApplicationTitle), prompt,
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Yes) return DoFileSave(document);
  return true;
}

bool CMainFrame::OtherWindowShows(const QMdiSubWindow* window, const CVGPAppDoc* document) const {
  for (QMdiSubWindow* other : workspace_->subWindowList()) {
    auto* frame = qobject_cast<CChildFrame*>(other->widget());
    if (other != window && frame && frame->Document() == document) return true;
  }
  return false;
}

bool CMainFrame::SaveAllModified() {
  for (CVGPAppDoc* doc : std::vector<CVGPAppDoc*>(OpenDocuments())) {
    if (!SaveModified(doc)) return false;
  }
  return true;
}

bool CMainFrame::DoFileSave(CVGPAppDoc* document) {
  if (document->PathName().isEmpty()) return DoSave(document, QString(), true);
  if (!document->saveableInPlace) {
    // The file or its disk cannot be written: the user hears so before a
    // name is asked for, rather than wondering why Save asks one.
    Error_ShowText(kResultAccessDenied,
                   MessageNamingFiles(kResultAccessDenied, {document->PathName()}).toStdU16String(), false);
    return DoSave(document, QString(), true);
  }
  return DoSave(document, document->PathName(), true);
}

bool CMainFrame::DoSave(CVGPAppDoc* document, const QString& path, bool replace) {
  QString name = path;
  if (name.isEmpty()) {
    QString suggested = document->PathName();
    if (suggested.isEmpty()) suggested = SuggestedFileName(document->Title());
    name = PromptSaveFileName(this, document, suggested, replace);
    if (name.isEmpty()) {
      // A cancelled choice leaves every file as it was.
      document->saveKind = kSaveKindCurrent;
      return false;
    }
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int32_t result = SaveDocumentFile(*document, name);
  QApplication::restoreOverrideCursor();
  if (result != 0) ReportSaveResult(result, name);
  // A web page's notes (16 to 19) are successes too.
  const bool saved = result < kFirstReadFailure;
  if (saved && replace && document->saveKind == kSaveKindCurrent) {
    document->SetPathName(name);
    document->SetTitle(ReadableFileName(name));
    document->saveableInPlace = true;
    NoteRecentFile(name);
  }
  document->saveKind = kSaveKindCurrent;
  // Save and Close follow whether the document is modified.
  MarkCommandGroupDirty(kDocumentCommandGroup);
  if (CChildFrame* frame = ActiveChildFrame()) frame->UpdateFrameCaption();
  return saved;
}

void CMainFrame::CarryOutQuit() {
  quitting_ = true;
  close();
  quitting_ = false;
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::WindowUnblocked) {
    // After the dialog's own hiding is done: without a window manager that
    // activates the window below, the keyboard would reach nothing.
    QTimer::singleShot(0, this, [this] { ReturnKeyboardAfterModal(); });
  }
  return QMainWindow::event(event);
}

void CMainFrame::ReturnKeyboardAfterModal() {
  if (!isVisible() || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
    return;
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != this) return;
  // Asked for even when Qt still counts this window active: the desktop may
  // have given the keyboard to no window at all.
  activateWindow();
  QWidget* focus = focusWidget();
  if (focus == nullptr || !focus->isVisible()) {
    CChildFrame* frame = ActiveChildFrame();
    focus = frame ? static_cast<QWidget*>(frame->View()) : nullptr;
  }
  if (focus != nullptr && QApplication::focusWidget() != focus) focus->setFocus(Qt::ActiveWindowFocusReason);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // The work reads or writes a document: closing it underneath would pull
  // the sketch away from the running reader or writer.
  if (event->type() == QEvent::Close && LongOperationPassesEvents() && qobject_cast<QMdiSubWindow*>(watched)) {
    event->ignore();
    return true;
  }
  // Closing a document's last window closes the document: a modified one
  // asks first, and Cancel keeps the window.
  if (event->type() == QEvent::Close) {
    if (auto* window = qobject_cast<QMdiSubWindow*>(watched)) {
      if (auto* frame = qobject_cast<CChildFrame*>(window->widget())) {
        if (!OtherWindowShows(window, frame->Document()) && !SaveModified(frame->Document())) {
          event->ignore();
          return true;
        }
      }
      if (window == workspace_->activeSubWindow()) closingWindow_ = window;
      usedWindows_.removeAll(window);
    }
  }
  // The next document opened while none is active takes the state the
  // user gave this one.
  if (event->type() == QEvent::WindowStateChange) {
    if (auto* window = qobject_cast<QMdiSubWindow*>(watched); window && window == workspace_->activeSubWindow()) {
      if (window->isMaximized()) {
        maximizeDocuments_ = true;
      } else if (!window->isMinimized()) {
        maximizeDocuments_ = false;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (LongOperationPassesEvents()) {
    event->ignore();
    return;
  }
  // The close box quits through the core's Quit command, which comes back
  // here through the quit request.
  if (!quitting_ && menus_ && menus_->RunQuitCommand()) {
    event->ignore();
    return;
  }
  // A document's menus without the Quit item leave the close box inert: the
  // document decides how the program is left.
  if (!quitting_ && menus_ && menus_->DocumentMenusShown()) {
    event->ignore();
    return;
  }
  if (!SaveAllModified()) {
    event->ignore();
    return;
  }
  disconnect(workspace_, nullptr, this, nullptr);
  activeDocument_ = nullptr;
  for (QMdiSubWindow* window : workspace_->subWindowList()) delete window;
  event->accept();
}

void FocusActiveView(QWidget* window) {
  auto* frame = qobject_cast<CMainFrame*>(window);
  CChildFrame* child = frame ? frame->ActiveChildFrame() : nullptr;
  // The workspace itself takes no keys: focus left there would drop them.
  if (child != nullptr && child->View() != nullptr) {
    child->View()->setFocus(Qt::OtherFocusReason);
  } else if (window != nullptr) {
    window->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace vgp
