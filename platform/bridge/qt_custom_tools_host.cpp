// The custom-tools host on Qt widgets.

#include "platform/bridge/qt_custom_tools_host.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <vector>

#include "platform/bridge/idle_suspension.h"

namespace vgp {

namespace {

// Turns the flat menu model into nested Qt menus, runs them at the pointer and answers with the
// identifier kept in the chosen action. Texts pass through MenuText on their way in, so no
// character becomes a mnemonic. The modifier query stands apart from the menu and keeps no state.
QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Menu texts keep "&" as a plain character.
QString MenuText(std::u16string_view text) { return ToQString(text).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

int32_t QtCustomToolsHost::TrackPopupMenu(const PopupMenuModel& model) {
  QMenu root;
  // The last entry is the menu being filled; a submenu's begin pushes and its end pops, so items
  // after the end land in the parent again.
  std::vector<QMenu*> open{&root};
  for (const PopupMenuItem& item : model) {
    QMenu* menu = open.back();
    switch (item.kind) {
      case PopupMenuItem::kSeparator:
        menu->addSeparator();
        break;
      case PopupMenuItem::kHeader: {
        QAction* header = menu->addAction(MenuText(item.text));
        header->setEnabled(false);
        break;
      }
      case PopupMenuItem::kSubmenuBegin:
        open.push_back(menu->addMenu(MenuText(item.text)));
        break;
      case PopupMenuItem::kSubmenuEnd:
        // A surplus end is ignored: the root must stay, since the next item reads open.back().
        if (open.size() > 1) open.pop_back();
        break;
      default: {
        QAction* action = menu->addAction(MenuText(item.text));
        action->setData(item.id);
        // Identifier 0 cannot be chosen, because 0 is the answer for a dismissed menu.
        action->setEnabled(item.enabled && item.id != 0);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        break;
      }
    }
  }
  // Lives until the return, so it spans the menu's own event loop.
  IdleSuspension suspended(false);
  QAction* chosen = root.exec(QCursor::pos());
  return chosen ? chosen->data().toInt() : 0;
}

uint32_t QtCustomToolsHost::ModifierKeysDown() {
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  uint32_t out = 0;
  if (keys & Qt::ShiftModifier) out |= kModifierShift;
  if (keys & Qt::ControlModifier) out |= kModifierControl;
  if (keys & Qt::AltModifier) out |= kModifierAlt;
  return out;
}

}  // namespace vgp
