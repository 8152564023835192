// Building Qt menus and shortcuts from the compiled menu and accelerator resources.

#include "app/frame/resource_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/frame/command_prompts.h"

namespace vgp {

namespace {

// Turns menu resources into Qt menus and accelerator entries into key sequences, both tied
// together by the command id kept as each action's data. BuildMenuBar walks the resource through
// AddEntries, which connects each command to the handler. InstallAcceleratorTable then finds the
// owner's actions by that id and adds the keys that KeySequenceOf works out. The menus should
// therefore exist under the owner before the table is installed; otherwise the keys go to separate
// actions without a menu item.
QString FromUtf16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct VirtualKeyName {
  uint16_t key;
  Qt::Key qt;
};

// Letters, digits and function keys are computed in KeySequenceOf instead. A virtual key found in
// neither place yields an empty sequence, and its table entry is skipped.
constexpr VirtualKeyName kVirtualKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
};

void AddEntries(QMenu* menu, const std::vector<MenuResourceEntry>& entries, const CommandHandler& handler) {
  for (const auto& e : entries) {
    switch (e.kind) {
      case MenuEntryKind::kSeparator:
        menu->addSeparator();
        break;
      case MenuEntryKind::kPopup:
        AddEntries(menu->addMenu(FromUtf16(e.text)), e.entries, handler);
        break;
      case MenuEntryKind::kCommand: {
        QAction* action = menu->addAction(FromUtf16(e.text));
        const uint32_t command = e.command;
        action->setData(command);
        action->setStatusTip(CommandPromptText(command));
        // The lambda keeps its own copies of the handler and the id, since the entry and the
        // reference are gone by the time an item is chosen.
        QObject::connect(action, &QAction::triggered, action, [handler, command] {
          if (handler) handler(command);
        });
        break;
      }
    }
  }
}

}  // namespace

bool BuildMenuBar(QMenuBar* bar, uint16_t menu_id, const CommandHandler& handler) {
  auto menu = LoadMenuResource(menu_id);
  if (!menu) return false;
  for (const auto& e : menu->entries) {
    if (e.kind == MenuEntryKind::kPopup) {
      AddEntries(bar->addMenu(FromUtf16(e.text)), e.entries, handler);
    } else if (e.kind == MenuEntryKind::kCommand) {
      // A command at the top of a bar: an action of the bar itself.
      QMenu holder;
      // A temporary menu lets AddEntries set up the action like any other. The action starts as
      // the holder's child, so it must move to the bar before the holder is destroyed at the end
      // of this block.
      AddEntries(&holder, {e}, handler);
      QAction* action = holder.actions().value(0);
      if (action != nullptr) {
        action->setParent(bar);
        bar->addAction(action);
      }
    }
  }
  return true;
}

QKeySequence KeySequenceOf(const AcceleratorEntry& entry) {
  Qt::KeyboardModifiers modifiers;
  if (entry.flags & kAcceleratorControl) modifiers |= Qt::ControlModifier;
  if (entry.flags & kAcceleratorShift) modifiers |= Qt::ShiftModifier;
  if (entry.flags & kAcceleratorAlt) modifiers |= Qt::AltModifier;
  int key = 0;
  if (entry.flags & kAcceleratorVirtualKey) {
    if ((entry.key >= 'A' && entry.key <= 'Z') || (entry.key >= '0' && entry.key <= '9')) {
      key = entry.key;  // Qt's letter and digit keys are their ASCII codes
    } else if (entry.key >= 0x70 && entry.key < 0x70 + 24) {
      // For example, 0x74 is 4 past 0x70 and gives Key_F1 + 4, which is F5.
      key = Qt::Key_F1 + (entry.key - 0x70);
    } else {
      for (const auto& k : kVirtualKeys)
        if (k.key == entry.key) key = k.qt;
    }
  } else if (entry.key >= 1 && entry.key < 0x20) {
    // A control character is typed as Ctrl with its key: 28 is Ctrl+\.
    modifiers |= Qt::ControlModifier;
    key = entry.key + 0x40;
  } else if (entry.key >= 0x20 && entry.key < 0x7F) {
    key = entry.key;  // printable ASCII: Qt's key code is the character
  }
  if (key == 0) return {};
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

void InstallAcceleratorTable(QWidget* owner, uint16_t table_id, const CommandHandler& handler) {
  for (const auto& entry : LoadAcceleratorTable(table_id)) {
    QKeySequence keys = KeySequenceOf(entry);
    if (keys.isEmpty()) continue;
    QList<QAction*> bound;
    // The search covers nested children, so items deep in submenus are found. The validity test
    // matters because missing data also reads as 0 and would match an entry with command 0.
    for (QAction* action : owner->findChildren<QAction*>())
      if (action->data().isValid() && action->data().toUInt() == entry.command) bound.append(action);
    // The new action becomes a child of the owner, so a later entry for the same command finds it
    // and adds a second key rather than a second action.
    if (bound.isEmpty()) {
      QAction* action = new QAction(owner);
      const uint32_t command = entry.command;
      action->setData(command);
      QObject::connect(action, &QAction::triggered, action, [handler, command] {
        if (handler) handler(command);
      });
      owner->addAction(action);
      bound.append(action);
    }
    for (QAction* action : bound) {
      // setShortcuts replaces the whole list, so the keys already there are carried over; the
      // contains test keeps a repeated entry from doubling a key.
      QList<QKeySequence> shortcuts = action->shortcuts();
      if (!shortcuts.contains(keys)) shortcuts.append(keys);
      action->setShortcuts(shortcuts);
    }
  }
}

}  // namespace vgp
