#pragma once
// The main window's two menu bars: the frame's own menu 128 while no
// document is open, and a document's menus (the skeleton menu 129 with the
// document's compiled menu description merged in by the menu builder) while
// one is. Also the upkeep when a menu opens and the commands that belong to
// the menus: the core's items, undo and redo, exit and the window commands.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QAction;
class QMenu;
class QMainWindow;
class QMdiArea;

namespace vgp {

class CVGPAppDoc;
class MenuBuilder;
struct SketchPoint;

class FrameMenus {
 public:
  // Takes the frame's menu bar as it stands as the frame's own menus;
  // command: how the frame runs a window command.
  FrameMenus(QMainWindow* frame, QMdiArea* workspace, std::function<void(uint32_t)> command);
  ~FrameMenus();
  FrameMenus(const FrameMenus&) = delete;
  FrameMenus& operator=(const FrameMenus&) = delete;

  // Shows the document's menus, installing its description first when it is
  // not the one installed: the document's own, else the built-in one.
  void ShowDocumentMenus(CVGPAppDoc* document);
  void ShowFrameMenus();
  bool DocumentMenusShown() const { return documentShown_; }
  // The builder; null until a document's menus were first shown.
  MenuBuilder* Builder() const { return builder_.get(); }

  // Runs the commands that belong here; false for any other.
  bool OnCommand(uint32_t command);
  // Runs the core's Quit command through its item (the core may refuse it
  // now); false when no item carries it, or while the bar's own Exit closes
  // the window.
  bool RunQuitCommand();
  // Before a menu of the bar opens: construction given up, Shift noted and
  // the command states brought up to date; without a sketch in front, the
  // Preferences item names the sheet that Shift would open.
  void OnInitMenu();
  // A menu of the bar closed. When the primary button is down with the
  // pointer over the active document's view, the press that closed the menu
  // and is passed on to the view does not reach the sketch.
  void OnExitMenuLoop(bool primaryDown, const QPoint& pointer);
  // The Preferences items of the bar: the advanced sheet's name while Shift
  // is held, the plain one otherwise.
  void UpdatePreferencesText(bool shiftHeld);
  // The recent-file items of the File menu shown, as the list now stands.
  void RefreshRecentFiles();
  // The context menu of a right-button press at a point of the current
  // sketch; the chosen item's command reaches the frame once the core's
  // press is over.
  void ShowContextMenu(SketchPoint at, bool blankArea, bool object);

 private:
  void Show(const QList<QAction*>& actions);
  // The link items at the top of the menus' Help menu (once per menu).
  void AddHelpLinks(const QList<QAction*>& topLevel);
  void WatchMenu(QMenu* menu);
  // The Window menu of the installed bar lists the open document windows
  // each time it opens.
  void WatchWindowMenu(const QList<QAction*>& topLevel);
  void FillWindowList(QMenu* menu);
  static void RecentFontsChanged(void* data, int32_t fontIndex);

  QMainWindow* frame_;
  QMdiArea* workspace_;
  std::function<void(uint32_t)> command_;
  QList<QAction*> frameMenus_;
  std::unique_ptr<MenuBuilder> builder_;
  bool documentShown_ = false;
  // Set while Exit of the bar without a document closes the window, which
  // then ends without the core's Quit command.
  bool frameworkExit_ = false;
  // Registered on the first menu that finds the Text submenu.
  void* fontObserver_ = nullptr;
  QPointer<QObject> shiftWatcher_;
};

// Which description a document's menus come from: its own first one, else
// the built-in one.
std::span<const uint8_t> DocumentMenuDescription(const CVGPAppDoc* document);

}  // namespace vgp
