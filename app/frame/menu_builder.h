#pragma once
// The menu builder: merges a compiled menu description into the skeleton
// menu 129, binds every command item to its row of the core's command table,
// collects the commands' shortcuts from the per-row shortcut string and
// turns them into the window's shortcuts. From then on the core decides each
// bound item's text, check mark and enabled state (ApplyMenuItemState), and
// a chosen item reaches the core as the command 0x9000 + its binding slot.
//
// The description is a blob of 16-bit little-endian words: a header (unused
// word, submenu count S, entry count E), the root submenu record and a check
// word equal to (S + E) mod 65536. A record is {size, entry count, two
// reserved words, a title ending in a 0 byte padded to an even size, the
// attribute words ending in 0, the entry words}.

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace vgp {

// InstallMenuDescription's answers.
enum MenuInstallResult : int32_t {
  kMenuInstalled = 0,
  kMenuInstalledWithDrops = 2,
  kMenuBindingsRefused = 3,
  kMenuMalformed = 4,
};

inline constexpr uint16_t kSkeletonMenu = 129;
inline constexpr uint16_t kTextSubmenu = 213;
inline constexpr uint32_t kFirstColorCommand = 32859;
inline constexpr int kColorItemCount = 16;

// One keyboard shortcut of a bound item, as the per-row shortcut string gives it.
struct ShortcutRecord {
  uint32_t command = 0;  // 0x9000 + binding slot
  char16_t key = 0;
  bool hasVariant = false;
  bool isVariant = false;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

class MenuBuilder {
 public:
  // owner: the window whose actions carry the shortcuts (the main frame);
  // handler: receives the command id of every chosen item.
  MenuBuilder(QWidget* owner, std::function<void(uint32_t)> handler);
  ~MenuBuilder();
  MenuBuilder(const MenuBuilder&) = delete;
  MenuBuilder& operator=(const MenuBuilder&) = delete;

  // Builds the description into a fresh skeleton and binds its items; the
  // previous installation's items and bindings go first.
  int32_t InstallMenuDescription(std::span<const uint8_t> description);
  // The bytes of the description installed last (empty after a failure).
  const std::vector<uint8_t>& InstalledDescription() const { return installed_; }

  // The skeleton with the description merged in: its top-level pop-ups in
  // order, ready to be shown in a menu bar.
  QList<QAction*> TopLevelActions() const;
  // The action of a bound item; null when the slot carries no item.
  QAction* BoundAction(uint16_t slot) const;
  const std::vector<ShortcutRecord>& Shortcuts() const { return shortcuts_; }
  // The Text submenu with its fonts; null when the description has none.
  QMenu* TextMenu() const;
  // The items of the context rows that no menu of the bar carries, bound
  // like the bar's; never shown itself. Null before an installation.
  const QMenu* ExtraContextMenu() const;

  // The core's verdict on a bound item (see HostBridge::ApplyMenuItemState).
  void ApplyMenuItemState(int binding, int value, int textId, int mode, int bindingKind, bool refreshText);
  // The Transform menu's numbered items, one per custom transformation of
  // the current sketch (command 3201 + i; "Ctrl+" and i + 1 for the first
  // nine), placed where the description put its section.
  void RebuildTransformationSection(int count);
  QList<QAction*> TransformationItems() const;

  // The item text followed by a tab and the shortcut that the command's
  // record shows now (the Shift variant's while Shift is held).
  QString FormatShortcutText(uint32_t command, const QString& text) const;
  // A Ctrl+letter: the command of the last matching record; false for none.
  bool LookupCtrlShortcut(int virtualKey, bool shiftHeld, uint32_t& command) const;

  // Gives the owner's actions their keys again: the frame's own table (as it
  // was when the builder was made), with the keys of the installed items
  // taking the place of any entry with the same key and modifiers.
  void RebuildAccelerators();

  // Runs before any menu of the installed bar opens.
  void SetAboutToShowRoutine(std::function<void()> routine) { aboutToShow_ = std::move(routine); }

  // The key that a shortcut record stands for; empty for one Qt cannot name.
  static QKeySequence KeyOfRecord(const ShortcutRecord& record);

 private:
  struct Reader;
  bool BuildLevel(Reader& reader, int depth, QMenu* parent, QMenu*& built, bool& reused);
  QMenu* NewPopup(const QString& title);
  QAction* InsertAt(QMenu* menu, int position, QAction* action);
  void InsertTopLevel(QMenu* menu);
  void AddColorItems(QMenu* menu);
  void AddExtraContextItems();
  QAction* NewBoundAction(QMenu* menu, uint16_t slot, const QString& text);
  void RegisterShortcut(uint16_t slot, char16_t key, QString& text, int32_t row);
  // textId -1 takes the pop-up away from the action.
  void SetArcInteriorPopup(QAction* action, uint16_t slot, int textId);
  void ResetSkeleton();
  void Unbind();

  QWidget* owner_;
  std::function<void(uint32_t)> handler_;
  std::function<void()> aboutToShow_;
  QPointer<QMenuBar> skeleton_;
  int nextTopLevel_ = 3;
  std::vector<QPointer<QAction>> bound_;  // by binding slot
  std::vector<ShortcutRecord> shortcuts_;
  std::vector<uint8_t> installed_;
  QString shortcutString_;
  bool dropped_ = false;
  bool textSubmenu_ = false;
  QPointer<QMenu> textMenu_;
  QPointer<QMenu> arcPopup_;
  QPointer<QMenu> extraMenu_;
  // The custom-transformation section: the menu and position where it is
  // built, its items and the names they show, and its remembered state.
  QPointer<QMenu> transformMenu_;
  int transformPosition_ = 0;
  std::vector<QPointer<QAction>> transformItems_;
  std::vector<std::u16string> transformNames_;
  bool transformEnabled_ = true;
  // The owner's keys before any installation, restored by every rebuild.
  std::vector<std::pair<QPointer<QAction>, QList<QKeySequence>>> frameKeys_;
};

// The builder whose items the core's verdicts go to; null when none.
MenuBuilder* ActiveMenuBuilder();

}  // namespace vgp
