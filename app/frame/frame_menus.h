#pragma once
// The main window's two menu bars: the frame's own menu 128 while no
// document is open, and a document's menus (the skeleton menu 129 with the
// document's compiled menu description merged in by the menu builder) while
// one is. Also the upkeep when a menu opens and the commands that belong to
// the menus: the core's items, undo and redo, exit and the window commands.

#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

class QAction;
class QMainWindow;
class QMdiArea;

namespace vgp {

class CVGPAppDoc;
class MenuBuilder;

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
  // now); false when no item carries it.
  bool RunQuitCommand();
  // Before a menu of the bar opens: construction given up, Shift noted and
  // the command states brought up to date.
  void OnInitMenu();

 private:
  void Show(const QList<QAction*>& actions);
  // The link items at the top of the menus' Help menu (once per menu).
  void AddHelpLinks(const QList<QAction*>& topLevel);

  QMainWindow* frame_;
  QMdiArea* workspace_;
  std::function<void(uint32_t)> command_;
  QList<QAction*> frameMenus_;
  std::unique_ptr<MenuBuilder> builder_;
  bool documentShown_ = false;
};

// Which description a document's menus come from: its own first one, else
// the built-in one.
std::span<const uint8_t> DocumentMenuDescription(const CVGPAppDoc* document);

}  // namespace vgp
