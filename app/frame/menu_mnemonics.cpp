// Access keys of an open menu matched against its available items only.

#include "app/frame/menu_mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>

namespace vgp {

namespace {

bool CarriesKey(const QAction* action, QChar key) {
  if (action->isSeparator() || !action->isVisible()) return false;
  const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
  if (mnemonic.isEmpty()) return false;
  return QChar(static_cast<char16_t>(mnemonic[0].key())).toUpper() == key;
}

}  // namespace

bool HandleMenuAccessKey(QMenu* menu, const QKeyEvent& key) {
  if (menu == nullptr || key.text().size() != 1) return false;
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier && modifiers != Qt::ShiftModifier) return false;
  const QChar wanted = key.text().at(0).toUpper();
  QList<QAction*> carriers;
  int greyed = 0;
  for (QAction* action : menu->actions()) {
    if (!CarriesKey(action, wanted)) continue;
    if (action->isEnabled()) {
      carriers.append(action);
    } else {
      ++greyed;
    }
  }
  // Without a greyed item of the key the toolkit's own handling is this one.
  if (greyed == 0) return false;
  if (carriers.isEmpty()) return true;
  if (carriers.size() == 1) {
    // Enter on the item runs it (or opens its submenu) and closes the menus
    // as a click would.
    menu->setActiveAction(carriers.front());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(menu, &enter);
    return true;
  }
  const qsizetype at = carriers.indexOf(menu->activeAction());
  menu->setActiveAction(carriers.at(at < 0 ? 0 : (at + 1) % carriers.size()));
  return true;
}

}  // namespace vgp
