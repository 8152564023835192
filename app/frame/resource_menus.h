#pragma once
// Qt menu bars and shortcuts built from the compiled menus and accelerator tables.

#include <QKeySequence>
#include <cstdint>
#include <functional>

#include "platform/services/menu_resources.h"

class QMenuBar;
class QWidget;

namespace vgp {

// Receives the window command id of a chosen item or pressed shortcut.
using CommandHandler = std::function<void(uint32_t command)>;

// Fills the bar with the pop-ups of the menu; every command item becomes an action
// that carries its command id as data and reports it to the handler. The item
// texts keep their access keys and show their shortcut texts after the tab.
// Answers false when there is no such menu.
bool BuildMenuBar(QMenuBar* bar, uint16_t menu_id, const CommandHandler& handler);

// Gives every action of `owner` whose command the table binds the keys bound to it,
// and adds an action of its own, without a menu item, for each command the owner
// has none for, so that the shortcut works all the same.
void InstallAcceleratorTable(QWidget* owner, uint16_t table_id, const CommandHandler& handler);

// The key of an accelerator entry as Qt names it; empty for a key Qt cannot name.
QKeySequence KeySequenceOf(const AcceleratorEntry& entry);

}  // namespace vgp
