#pragma once
// The program's main window: the menu bar, the toolbox, the status bar and
// the document windows in its workspace.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "VGPCore/document/streams/stream_layer.h"

class QMdiArea;
class QMdiSubWindow;

namespace vgp {

class CVGPAppDoc;
class CChildFrame;
class FrameBars;
class FrameMenus;
class FrameCommandRouter;
class CScriptView;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  CMainFrame();
  ~CMainFrame() override;
  // False when a bar could not be made: the program does not start.
  bool IsCreated() const;

  // A command chosen from the menu bar or by a shortcut.
  void OnCommand(uint32_t command);

  // A new document with one page in a window of its own; null when it cannot be made.
  CChildFrame* OnFileNew();
  // Opens the files handed over by a second start, the command line or the
  // Open dialog; answers how many opened. Each opened file heads the
  // recent-file list.
  int OpenFiles(const QStringList& files);
  // Opens the n-th recent file; one that does not open leaves the list.
  void OpenRecentFile(int index);
  // Opens a document held in a stream (a download) under the title; the
  // read's result, reported to the user when it is not 0.
  int32_t OpenDocumentFromStream(StreamHandle stream, const QString& title);
  CChildFrame* ActiveChildFrame() const;
  CVGPAppDoc* ActiveDocument() const;
  QMdiArea* Workspace() const { return workspace_; }
  FrameMenus* Menus() const { return menus_.get(); }
  FrameCommandRouter* Commands() const { return router_.get(); }
  // Null when its template could not be built.
  CScriptView* ScriptView() const;
  // Carries out the core's quit request: closes with the save prompts.
  void CarryOutQuit();
  // Whether a document window opened while none is active opens maximised;
  // maximising or restoring a document window changes it.
  bool MaximizesDocuments() const { return maximizeDocuments_; }
  void SetMaximizesDocuments(bool on) { maximizeDocuments_ = on; }

  // Asks about every modified document; false when the user cancelled.
  bool SaveAllModified();
  bool SaveModified(CVGPAppDoc* document);
  bool OtherWindowShows(const QMdiSubWindow* window, const CVGPAppDoc* document) const;
  // Saves to the document's path, or asks for one.
  bool DoFileSave(CVGPAppDoc* document);
  // name empty: ask; replace: the document takes the new name.
  bool DoSave(CVGPAppDoc* document, const QString& name, bool replace);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // A modal dialog or message box that closes gives the keyboard back here.
  bool event(QEvent* event) override;
  // Keeps the document windows open while a long operation lets events through.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CChildFrame* AddDocumentWindow(CVGPAppDoc* document);
  // The file heads the recent-file list and the File menu shows it.
  void NoteRecentFile(const QString& path);
  QPoint CascadedWindowPosition(const QMdiSubWindow* previous, QSize size) const;
  void OnSubWindowActivated(QMdiSubWindow* window);
  // Once no modal window is left and no other window took over, this one
  // becomes active again with the keyboard in its document.
  void ReturnKeyboardAfterModal();

  QMdiArea* workspace_ = nullptr;
  FrameBars* bars_ = nullptr;
  QPointer<CScriptView> scriptView_;
  CVGPAppDoc* activeDocument_ = nullptr;
  // The document windows, the one used last at the end; a closed window
  // hands the front to the one used before it.
  // Held as objects: a window's destroyed signal comes from ~QWidget, when
  // it is no longer a QMdiSubWindow, and the list is tidied then.
  QList<QPointer<QObject>> usedWindows_;
  QMdiSubWindow* closingWindow_ = nullptr;
  bool maximizeDocuments_ = false;
  std::unique_ptr<FrameMenus> menus_;
  std::unique_ptr<FrameCommandRouter> router_;
  bool quitting_ = false;
};

// Gives the keyboard to the active document's view, as a bar does when the
// user leaves it; the window itself when it is no main frame or has no
// document open.
void FocusActiveView(QWidget* window);

}  // namespace vgp
