// Switching the main window between its own menus and a document's, and the
// commands that come from them.

#include "app/frame/frame_menus.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/interaction/activity_mask.h"
#include "VGPCore/interaction/command_execution.h"
#include "VGPCore/interaction/command_state_sources.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/context_menu.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/custom_transforms/transformation_commands.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "app/document/recent_files.h"
#include "app/document/sketch_document.h"
#include "app/frame/commands/font_menu.h"
#include "app/frame/commands/frame_command_table.h"
#include "app/frame/core_commands.h"
#include "app/frame/help_link_items.h"
#include "app/frame/menu_builder.h"
#include "app/frame/resource_text.h"
#include "app/frame/sketch_context_menu.h"
#include "app/frame/window_arrangement.h"
#include "app/view/sketch_frame.h"
#include "app/view/sketch_view.h"
#include "app/view/view_coordinates.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/menu_resources.h"
#include "platform/services/platform_services.h"

namespace vgp {

namespace {

constexpr uint32_t kEditUndoCommand = 57643;
constexpr uint32_t kEditRedoCommand = 57644;
constexpr uint32_t kExitCommand = 57665;
// WatchWindowMenu also uses this value to recognise the Window menu: it is the top-level menu with
// an item whose data is 57650. A menu without that item gets no document list.
constexpr uint32_t kCascadeCommand = 57650;
constexpr uint32_t kTileCommand = 57651;
constexpr uint32_t kNextWindowCommand = 57680;
constexpr uint32_t kPreviousWindowCommand = 57681;
// The document list's items carry this property, so that a refill finds them.
constexpr char kWindowListProperty[] = "windowListItem";
// Set on a menu once FillWindowList is connected to it. ShowDocumentMenus runs on the same menus
// again and again, and without the mark each run would add another connection.
constexpr char kWindowMenuWatched[] = "windowMenuWatched";
// Windows numbered with an access key.
constexpr int kNumberedWindows = 9;
constexpr uint16_t kConstructionActivity = 1;
constexpr unsigned kRefusalBeep = 0xFFFFFFFFu;
constexpr int kCommandNameList = 1;
constexpr int kPreferencesItem = 162;
constexpr int kAdvancedPreferencesItem = 163;
constexpr char kWatchedProperty[] = "menuLoopWatched";

// The routine handed to the core is a plain function with no object argument, so the instance is
// reached through this pointer. The constructor sets it, and the destructor clears it if it still
// points to the object being destroyed.
FrameMenus* g_contextMenus = nullptr;

void ShowContextMenuOfFrame(SketchPoint at, bool blankArea, bool object) {
  if (g_contextMenus != nullptr) g_contextMenus->ShowContextMenu(at, blankArea, object);
}

// Shift pressed or let go while a menu is open renames the Preferences item
// at once: the open menu holds the keyboard, so its own key events tell.
class ShiftWatcher : public QObject {
 public:
  ShiftWatcher(QObject* parent, std::function<void(bool)> changed) : QObject(parent), changed_(std::move(changed)) {}

 protected:
  // Reports true for a press of Shift and false for its release. The event is passed on to the
  // base class, which does not consume it, so the menu still gets its keys. Auto-repeated presses
  // report true again, which sets the same text once more.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Shift) changed_(event->type() == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(bool)> changed_;
};

// Walks the menu and its submenus to any depth. An item that opens a submenu is searched rather
// than tested itself, and an item without numeric data reads as 0.
void SetPreferencesText(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (QMenu* sub = action->menu()) {
      SetPreferencesText(sub, text);
    } else if (!action->isSeparator() && action->data().toUInt() == kPreferencesCommand) {
      action->setText(text);
    }
  }
}

// Handed to the core as a plain function pointer. A sketch that belongs to no document counts as
// unmodified.
bool DocumentModified(Sketch* sketch) {
  const CVGPAppDoc* document = DocumentOfSketch(sketch);
  return document != nullptr && document->IsModified();
}

bool DocumentBoundToFile(Sketch* sketch) {
  const CVGPAppDoc* document = DocumentOfSketch(sketch);
  return document != nullptr && !document->PathName().isEmpty();
}

}  // namespace

// The span owns nothing: it points into the core document's own bytes or into the built-in
// description, so it must not be kept after the document is gone. A null document, one without a
// core, or one whose first menu is empty gets the built-in description.
std::span<const uint8_t> DocumentMenuDescription(const CVGPAppDoc* document) {
  const CoreDocument* core = document ? document->Core() : nullptr;
  if (core && core->menuCount > 0 && core->menus[0].data && core->menus[0].size > 0)
    return {core->menus[0].data, static_cast<size_t>(core->menus[0].size)};
  return BuiltInMenuDescription();
}

// The bar's actions are copied in the initialiser list, before Show can replace them.
// ShowFrameMenus later puts this same list back.
FrameMenus::FrameMenus(QMainWindow* frame, QMdiArea* workspace, std::function<void(uint32_t)> command)
    : frame_(frame), workspace_(workspace), command_(std::move(command)), frameMenus_(frame->menuBar()->actions()) {
  for (QAction* top : frameMenus_) {
    if (QMenu* menu = top->menu()) QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { OnInitMenu(); });
  }
  shiftWatcher_ = new ShiftWatcher(frame, [this](bool held) {
    // With a sketch in front, a change of Shift is ignored here; OnInitMenu passes the key's state
    // to the core through SetShiftState instead.
    if (FrontSketch() == nullptr) UpdatePreferencesText(held);
  });
  // Must come after shiftWatcher_ is made. WatchMenu marks a menu as watched even when there is no
  // watcher to install, so a menu visited earlier would never follow the Shift key.
  for (QAction* top : frameMenus_) WatchMenu(top->menu());
  // Save and Close read the shell's documents.
  CommandStateSources documents;
  documents.documentModified = &DocumentModified;
  documents.documentBoundToFile = &DocumentBoundToFile;
  InstallCommandStateSources(documents);
  QPointer<QMainWindow> target(frame);
  // The queued call works on copies of the window pointer and the command function, not on this
  // object, so it does not depend on the FrameMenus still existing when it runs.
  const std::function<void(uint32_t)> run = command_;
  AddHelpLinks(frameMenus_);
  g_contextMenus = this;
  SetContextMenuRoutine(&ShowContextMenuOfFrame);
  InstallShellCommandHandlers([target, run](uint32_t command) {
    if (!target) return;
    // Carried out once the core has returned from the command.
    QMetaObject::invokeMethod(
        target.data(),
        [target, run, command] {
          if (target && run) run(command);
        },
        Qt::QueuedConnection);
  });
}

void FrameMenus::AddHelpLinks(const QList<QAction*>& topLevel) { FillHelpLinks(FindHelpSubmenu(topLevel), command_); }

// The registrations with the core that lead back to this object are withdrawn here. The shift
// watcher is a child of the frame but its callback holds this object, so it is deleted now; its
// QPointer is null if the frame has already deleted it, and deleting null does nothing.
FrameMenus::~FrameMenus() {
  if (g_contextMenus == this) {
    g_contextMenus = nullptr;
    SetContextMenuRoutine(nullptr);
  }
  if (fontObserver_ != nullptr) RemoveFontListObserver(fontObserver_);
  delete shiftWatcher_.data();
  RemoveShellCommandHandlers();
  builder_.reset();
}

// Removing an action from the bar does not delete it, which lets the frame's and the document's
// menus take turns. The loop walks a copy of the list, so removal does not disturb it. The recent
// files come last because they are written into the menu that now stands first in the bar.
void FrameMenus::Show(const QList<QAction*>& actions) {
  QMenuBar* bar = frame_->menuBar();
  for (QAction* action : bar->actions()) bar->removeAction(action);
  bar->addActions(actions);
  for (QAction* top : actions) WatchMenu(top->menu());
  RefreshRecentFiles();
}

void FrameMenus::RefreshRecentFiles() {
  const QList<QAction*> top = frame_->menuBar()->actions();
  // The File menu is found by position, as the first one in the bar, not by its title or items.
  if (!top.isEmpty()) UpdateRecentFileMenu(top.front()->menu(), command_);
}

// Accepts null, since a top-level action need not have a menu. The property keeps a menu that is
// shown again from getting a second connection, which would run OnExitMenuLoop twice for one
// closing.
void FrameMenus::WatchMenu(QMenu* menu) {
  if (menu == nullptr || menu->property(kWatchedProperty).toBool()) return;
  menu->setProperty(kWatchedProperty, true);
  if (shiftWatcher_) menu->installEventFilter(shiftWatcher_);
  QObject::connect(menu, &QMenu::aboutToHide, menu,
                   [this] { OnExitMenuLoop(QGuiApplication::mouseButtons() & Qt::LeftButton, QCursor::pos()); });
}

// Static because the observer list takes a plain function and a data pointer, here the object
// itself. The font index is ignored: the recent section is updated as a whole. Until a builder
// with a Text submenu exists there is nothing to update.
void FrameMenus::RecentFontsChanged(void* data, int32_t) {
  auto* self = static_cast<FrameMenus*>(data);
  QMenu* text = self->builder_ ? self->builder_->TextMenu() : nullptr;
  if (text == nullptr) return;
  // Brought up to date once the list's change is done, not from inside its notice.
  QPointer<QMenu> menu(text);
  const std::function<void(uint32_t)> handler = self->command_;
  QMetaObject::invokeMethod(
      text,
      [menu, handler] {
        if (menu) UpdateRecentFontsMenu(menu.data(), handler);
      },
      Qt::QueuedConnection);
}

void FrameMenus::UpdatePreferencesText(bool shiftHeld) {
  const QString text = ListQString(kCommandNameList, shiftHeld ? kAdvancedPreferencesItem : kPreferencesItem);
  for (QAction* top : frame_->menuBar()->actions())
    if (QMenu* menu = top->menu()) SetPreferencesText(menu, text);
}

void FrameMenus::OnExitMenuLoop(bool primaryDown, const QPoint& pointer) {
  if (!primaryDown) return;
  QMdiSubWindow* window = workspace_->activeSubWindow();
  auto* child = window ? qobject_cast<CChildFrame*>(window->widget()) : nullptr;
  if (child == nullptr || child->View() == nullptr) return;
  CVGPView* view = child->View();
  // The pointer comes in screen coordinates and is converted to the view's. A press that lands
  // outside the view, on another control for instance, keeps its normal effect.
  if (!view->rect().contains(view->mapFromGlobal(pointer))) return;
  // The press that closed the menu is handed on to the widget under the
  // pointer at once.
  child->SwallowPressUnderWay();
}

// Works on the current sketch, which need not be the front one. The menu opens at the given sketch
// point converted to the screen; the mouse position is used when the sketch has no view.
void FrameMenus::ShowContextMenu(SketchPoint at, bool blankArea, bool object) {
  if (!builder_ || !documentShown_) return;
  CVGPAppDoc* document = DocumentOfSketch(CurrentSketch());
  CVGPView* view = document ? document->GetActiveView() : nullptr;
  QPoint pointer = QCursor::pos();
  if (view != nullptr) {
    int32_t x = 0;
    int32_t y = 0;
    SketchToClientPoint(view->Mapping(), at, x, y);
    pointer = view->mapToGlobal(QPoint(x, y));
  }
  QWidget* owner = view != nullptr ? static_cast<QWidget*>(view) : frame_;
  // The colour swatches go with objects, which the press has selected.
  SketchContextMenu popup = BuildSketchContextMenu(*builder_, blankArea, object, object, owner);
  if (!popup.menu) return;
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  const QRect workArea = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), QSize(1 << 15, 1 << 15));
  // exec runs its own event loop and returns when the menu closes, with null if nothing was
  // chosen. An item without a command number gives 0 and is dropped below.
  const QAction* chosen = popup.menu->exec(ContextMenuPosition(*popup.menu, popup.defaultAction, pointer, workArea));
  if (chosen == nullptr) return;
  const uint32_t command = chosen->data().toUInt();
  if (command == 0) return;
  // Carried out as a menu bar's item is, once the press that opened the menu has returned.
  QPointer<QMainWindow> target(frame_);
  const std::function<void(uint32_t)> run = command_;
  QMetaObject::invokeMethod(
      frame_,
      [target, run, command] {
        if (target && run) run(command);
      },
      Qt::QueuedConnection);
}

// The builder is made on first use and kept when the frame's menus return, so reopening a document
// with the same description needs no rebuilding.
void FrameMenus::ShowDocumentMenus(CVGPAppDoc* document) {
  if (!builder_) {
    builder_ = std::make_unique<MenuBuilder>(frame_, command_);
    builder_->SetAboutToShowRoutine([this] { OnInitMenu(); });
  }
  const std::span<const uint8_t> wanted = DocumentMenuDescription(document);
  const std::vector<uint8_t>& installed = builder_->InstalledDescription();
  // The bytes are compared, not the addresses: two documents with equal descriptions share the
  // installed menus, and switching between them installs nothing.
  const bool same = installed.size() == wanted.size() && std::equal(wanted.begin(), wanted.end(), installed.begin());
  if (!same) {
    // The fallback is skipped when the refused description was already the built-in one, since a
    // second attempt would pass the same bytes.
    const int32_t result = builder_->InstallMenuDescription(wanted);
    // A description the builder refuses gives way to the built-in one.
    if ((result == kMenuBindingsRefused || result == kMenuMalformed) &&
        wanted.data() != BuiltInMenuDescription().data())
      builder_->InstallMenuDescription(BuiltInMenuDescription());
  }
  // The top-level actions are asked for after the installation, because a new description can
  // bring new menus that still need their links and their window list.
  AddHelpLinks(builder_->TopLevelActions());
  WatchWindowMenu(builder_->TopLevelActions());
  Show(builder_->TopLevelActions());
  documentShown_ = true;
}

void FrameMenus::WatchWindowMenu(const QList<QAction*>& topLevel) {
  for (QAction* top : topLevel) {
    QMenu* menu = top->menu();
    if (menu == nullptr || menu->property(kWindowMenuWatched).toBool()) continue;
    const QList<QAction*> items = menu->actions();
    const bool windowMenu = std::any_of(items.begin(), items.end(),
                                        [](const QAction* item) { return item->data().toUInt() == kCascadeCommand; });
    if (!windowMenu) continue;
    menu->setProperty(kWindowMenuWatched, true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] { FillWindowList(menu); });
  }
}

// Rebuilds the list from nothing at each opening. Items from the last time are found by their
// property, taken out and deleted, so the menu's own items stay. With no window open, not even the
// separator is added.
void FrameMenus::FillWindowList(QMenu* menu) {
  for (QAction* item : menu->actions()) {
    if (item->property(kWindowListProperty).toBool()) {
      menu->removeAction(item);
      delete item;
    }
  }
  const QList<QMdiSubWindow*> windows = workspace_->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  QAction* separator = menu->addSeparator();
  separator->setProperty(kWindowListProperty, true);
  QMdiSubWindow* active = workspace_->activeSubWindow();
  int number = 0;
  // Creation order keeps the numbers steady while the user switches windows. For example, a second
  // window titled "A&B[*]" is listed as "&2 A&&B", while a tenth gets its title without a number.
  // The "[*]" is Qt's placeholder for the modified mark.
  for (QMdiSubWindow* window : windows) {
    ++number;
    QString title = window->windowTitle();
    title.remove(QStringLiteral("[*]"));
    // An ampersand in a title is shown, not taken as an access key.
    title.replace(QStringLiteral("&"), QStringLiteral("&&"));
    if (number <= kNumberedWindows) title = QStringLiteral("&%1 ").arg(number) + title;
    QAction* item = menu->addAction(title);
    item->setProperty(kWindowListProperty, true);
    item->setCheckable(true);
    item->setChecked(window == active);
    // A weak pointer, because the items stay in the menu until its next opening and a window may
    // close before then.
    QPointer<QMdiSubWindow> target(window);
    QMdiArea* workspace = workspace_;
    QObject::connect(item, &QAction::triggered, item, [workspace, target] {
      if (target) workspace->setActiveSubWindow(target.data());
    });
  }
}

void FrameMenus::ShowFrameMenus() {
  Show(frameMenus_);
  documentShown_ = false;
}

// True means that an item carries Quit and was run, not that the program is ending: the result of
// the core command is not looked at.
bool FrameMenus::RunQuitCommand() {
  if (frameworkExit_) return false;
  uint16_t slot = 0;
  if (!LookupBoundMenuItem(kQuitCommandRow, slot)) return false;
  ExecuteCoreCommand(slot);
  return true;
}

void FrameMenus::OnInitMenu() {
  // Has to be read before the activities are stopped, since afterwards a construction that was
  // under way can no longer be detected and its views would not be invalidated.
  const bool constructing = ActivityRunning(kConstructionActivity);
  StopActivitiesExcept(kKeepWhileRunningCommandRow);
  Sketch* front = FrontSketch();
  // Asks the window system for the keys held at this moment instead of relying on the last event
  // received, which may be older than the opening of the menu.
  const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  RefreshRecentFiles();
  if (front == nullptr) {
    UpdatePreferencesText(shiftHeld);
    return;
  }
  if (constructing) {
    if (CVGPAppDoc* doc = DocumentOfSketch(front)) doc->InvalidateViews(false);
  }
  Sketch* previous = nullptr;
  SetCurrentSketch(front, &previous);
  // The Text submenu fills its recent section as it opens; fonts used while
  // it is open join the section at once.
  if (builder_ && builder_->TextMenu() && fontObserver_ == nullptr)
    fontObserver_ = AddFontListObserver(this, &FrameMenus::RecentFontsChanged);
  // Shift is set before the flush so that the states are worked out with it. Both run with the
  // front sketch as the current one, and the previous one is put back afterwards.
  SetShiftState(shiftHeld);
  FlushCommandStates();
  SetCurrentSketch(previous);
}

namespace {

// A drag under way in the active document's sketch.
bool ActiveViewHoldsPointer(const QMdiArea* workspace) {
  const QMdiSubWindow* window = workspace->activeSubWindow();
  const auto* child = window ? qobject_cast<const CChildFrame*>(window->widget()) : nullptr;
  return child != nullptr && child->View() != nullptr && child->View()->HoldsPointer();
}

}  // namespace

// The two number ranges are tested before the single commands. A result of true means the command
// belongs here, even if it did nothing; false leaves it to the caller.
bool FrameMenus::OnCommand(uint32_t command) {
  if (command >= kFirstCoreItemCommand && command <= kLastCoreItemCommand) {
    // The offset in the range is the item's slot: the first command plus 3 runs slot 3.
    ExecuteCoreCommand(static_cast<uint16_t>(command - kFirstCoreItemCommand));
    return true;
  }
  if (command >= kFirstTransformationCommand &&
      command < kFirstTransformationCommand + static_cast<uint32_t>(kMaxTransformationItems)) {
    // A numbered Transform item, or its Ctrl+digit, whatever the menus show.
    Sketch* previous = nullptr;
    SetCurrentSketch(FrontSketch(), &previous);
    const auto n = static_cast<int32_t>(command - kFirstTransformationCommand);
    // The index counts from zero. With two transformations, 0 and 1 are applied, while 2 does
    // nothing and is still reported as handled.
    if (n < CountCustomTransformations(CurrentSketch())) {
      ApplyCustomTransformation(n);
      Host().FlushDirtyRegion(false);
    }
    SetCurrentSketch(previous);
    return true;
  }
  switch (command) {
    case kEditUndoCommand:
    case kEditRedoCommand: {
      Sketch* previous = nullptr;
      SetCurrentSketch(FrontSketch(), &previous);
      const bool ran = ExecuteCommandRow(command == kEditUndoCommand ? kUndoCommandRow : kRedoCommandRow);
      SetCurrentSketch(previous);
      if (!ran) Platform().MessageBeep(kRefusalBeep);
      return true;
    }
    case kExitCommand:
      // The bar without a document ends the program as the window system's
      // own exit does: modified documents are asked about, but only the
      // core's Quit command writes the preferences.
      frameworkExit_ = true;
      frame_->close();
      frameworkExit_ = false;
      return true;
    case kCascadeCommand:
      CascadeDocumentWindows(workspace_);
      return true;
    case kTileCommand:
      workspace_->tileSubWindows();
      return true;
    case kNextWindowCommand:
      // During a drag the command is swallowed, so the dragged sketch keeps its window active.
      if (!ActiveViewHoldsPointer(workspace_)) workspace_->activateNextSubWindow();
      return true;
    case kPreviousWindowCommand:
      if (!ActiveViewHoldsPointer(workspace_)) workspace_->activatePreviousSubWindow();
      return true;
    default:
      return false;
  }
}

}  // namespace vgp
