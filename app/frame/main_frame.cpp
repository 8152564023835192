// The main window: menus, toolbox, document windows and their activation.

#include "app/frame/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>

#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/random_generator.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/document/document_file.h"
#include "app/document/sketch_document.h"
#include "app/frame/frame_bars.h"
#include "app/frame/resource_menus.h"
#include "app/frame/resource_text.h"
#include "app/startup/idle_driver.h"
#include "app/startup/startup_stages.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "platform/bridge/host_bridge.h"

namespace vgp {

namespace {
constexpr uint16_t kApplicationTitle = 57344;
// The menu bar and shortcuts while no document is open.
constexpr uint16_t kFrameMenu = 128;
constexpr uint16_t kFrameAccelerators = 128;
constexpr uint16_t kUntitled = 61443;
constexpr uint16_t kSaveChangesPrompt = 61699;
constexpr uint16_t kSaveAsTitle = 61441;

constexpr uint32_t kNewCommand = 57600;
constexpr uint32_t kOpenCommand = 57601;
constexpr uint32_t kCloseCommand = 57602;
constexpr uint32_t kSaveCommand = 57603;
constexpr uint32_t kSaveAsCommand = 57604;
constexpr uint32_t kEditUndoCommand = 57643;
constexpr uint32_t kEditRedoCommand = 57644;
constexpr uint32_t kExitCommand = 57665;
// Undo and redo in the command table's undo groups, which their menu texts follow.
constexpr uint32_t kUndoCommandGroups = (1u << 4) | (1u << 6);
}  // namespace

CMainFrame::CMainFrame() {
  // Until now every run would draw the same random points and colours.
  Random_SeedFromClock();
  setWindowTitle(ResourceQString(kApplicationTitle));
  const CommandHandler handler = [this](uint32_t command) { OnCommand(command); };
  BuildMenuBar(menuBar(), kFrameMenu, handler);
  InstallAcceleratorTable(this, kFrameAccelerators, handler);
  // The document menu's undo key, until the menu builder brings its table.
  auto* undo = new QShortcut(QKeySequence::Undo, this);
  connect(undo, &QShortcut::activated, this, [this] { OnCommand(kEditUndoCommand); });
  bars_ = new FrameBars(this);
  workspace_ = new QMdiArea(this);
  workspace_->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(workspace_);
  connect(workspace_, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);
  resize(1024, 720);
}

bool CMainFrame::IsCreated() const { return bars_->IsCreated(); }

CMainFrame::~CMainFrame() {
  // The document windows go while the core still runs.
  disconnect(workspace_, nullptr, this, nullptr);
  for (QMdiSubWindow* window : workspace_->subWindowList()) delete window;
}

void CMainFrame::OnCommand(uint32_t command) {
  switch (command) {
    case kExitCommand:
      close();
      break;
    case kNewCommand:
      OnFileNew();
      break;
    case kOpenCommand: {
      const QStringList files =
          QFileDialog::getOpenFileNames(this, QString(), InitialFileFolder(), DocumentFileFilter());
      OpenFiles(files);
      break;
    }
    case kSaveCommand:
      if (CVGPAppDoc* doc = ActiveDocument()) DoFileSave(doc);
      break;
    case kSaveAsCommand:
      if (CVGPAppDoc* doc = ActiveDocument()) DoSave(doc, QString(), true);
      break;
    case kCloseCommand:
      if (QMdiSubWindow* window = workspace_->activeSubWindow()) window->close();
      break;
    case kEditUndoCommand:
    case kEditRedoCommand:
      Undo(command == kEditUndoCommand);
      break;
    default:
      break;
  }
}

void CMainFrame::Undo(bool undo) {
  CVGPAppDoc* doc = ActiveDocument();
  if (doc == nullptr || doc->CurrentPage() == nullptr) return;
  {
    SketchScope scope(doc->CurrentPage());
    if (UndoOrRedo(undo) == 0) MarkCommandGroupsDirty(kUndoCommandGroups);
    Host().FlushDirtyRegion(true);
  }
  ServiceCoreIdle(false);
  if (CChildFrame* frame = ActiveChildFrame()) frame->UpdateFrameCaption();
}

CChildFrame* CMainFrame::AddDocumentWindow(CVGPAppDoc* document) {
  auto* frame = new CChildFrame(document);
  QMdiSubWindow* window = workspace_->addSubWindow(frame);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->resize(760, 560);
  window->installEventFilter(this);
  // Idle work waits for a document's menu; the document windows share the
  // frame's menu bar until the menu builder makes one of their own.
  MenusReady() = true;
  window->show();
  frame->RestoreFrameGeometry();
  frame->View()->OnInitialUpdate();
  workspace_->setActiveSubWindow(window);
  OnSubWindowActivated(window);
  return frame;
}

CChildFrame* CMainFrame::OnFileNew() {
  auto* document = new CVGPAppDoc;
  if (!document->OnNewDocument()) {
    delete document;
    return nullptr;
  }
  QString untitled = ResourceQString(kUntitled);
  document->SetTitle(untitled + QString::number(++untitledCount_));
  return AddDocumentWindow(document);
}

void CMainFrame::OpenFiles(const QStringList& files) {
  for (const QString& file : files) {
    auto* document = new CVGPAppDoc;
    const int32_t result = LoadDocumentFile(*document, file);
    if (result >= kFirstReadFailure) {
      delete document;
      ReportReadResult(result, file);
      continue;
    }
    AddDocumentWindow(document);
    if (result != 0) ReportReadResult(result, file);
  }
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
  CChildFrame* frame = window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
  if (frame == nullptr) return;
  CVGPAppDoc* doc = frame->Document();
  if (doc == activeDocument_ && FrontSketch() == doc->CurrentPage()) return;
  activeDocument_ = doc;
  if (QApplication::mouseButtons() & Qt::LeftButton) {
    // The click that brings a window to the front only activates it.
    doc->activatedWithButtonDown = true;
    if (frame->View()->rect().contains(frame->View()->mapFromGlobal(QCursor::pos()))) doc->swallowNextClick = true;
  }
  {
    SketchScope scope(doc->CurrentPage());
    ActivateCurrentSketch();
  }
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

bool CMainFrame::SaveAllModified() {
  for (CVGPAppDoc* doc : std::vector<CVGPAppDoc*>(OpenDocuments())) {
    if (!SaveModified(doc)) return false;
  }
  return true;
}

bool CMainFrame::DoFileSave(CVGPAppDoc* document) {
  if (!document->saveableInPlace || document->PathName().isEmpty()) return DoSave(document, QString(), true);
  return DoSave(document, document->PathName(), true);
}

bool CMainFrame::DoSave(CVGPAppDoc* document, const QString& path, bool replace) {
  QString name = path;
  if (name.isEmpty()) {
    QString suggested = document->PathName();
    if (suggested.isEmpty()) suggested = SuggestedFileName(document->Title());
    name = QFileDialog::getSaveFileName(this, ResourceQString(kSaveAsTitle),
                                        InitialFileFolder().isEmpty() ? suggested : InitialFileFolder() + suggested,
                                        DocumentFileFilter());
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
  const bool saved = result == 0;
  if (saved && replace && document->saveKind == kSaveKindCurrent) {
    document->SetPathName(name);
    document->SetTitle(QFileInfo(name).fileName());
    document->saveableInPlace = true;
  }
  document->saveKind = kSaveKindCurrent;
  if (CChildFrame* frame = ActiveChildFrame()) frame->UpdateFrameCaption();
  return saved;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!SaveAllModified()) {
    event->ignore();
    return;
  }
  disconnect(workspace_, nullptr, this, nullptr);
  activeDocument_ = nullptr;
  for (QMdiSubWindow* window : workspace_->subWindowList()) delete window;
  event->accept();
}

}  // namespace vgp
