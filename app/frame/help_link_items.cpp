// The Help menu's link items.

#include "app/frame/help_link_items.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include "app/frame/command_prompts.h"
#include "app/frame/resource_text.h"

namespace vgp {

namespace {

// Reads link entries from a string list into plain items, then turns them into actions placed
// ahead of whatever the menu already holds. The menu is looked up by its title, and a failed
// lookup's null can go straight into the filling, which ignores it. A mark kept on the menu itself
// limits the filling to once per menu.
constexpr int kHelpMenuList = 22;
constexpr int kHelpNameList = 24;
constexpr qsizetype kTextCapacity = 255;  // characters of an item's text
constexpr const char* kFilledProperty = "quilloryHelpLinks";

}  // namespace

QString ShownHelpLinkText(const QString& text) {
  if (text.startsWith(u'0')) return text.mid(1);
  if (text.startsWith(u'1')) return QStringLiteral("     ") + text.mid(1);
  return text;
}

std::vector<HelpLinkItem> ReadHelpLinkItems() {
  std::vector<HelpLinkItem> items;
  for (int n = 0; n < kMaxHelpLinkItems; ++n) {
    // Texts sit at the even indexes, each followed by its target: item 3 reads index 6.
    const QString text = ListQString(kHelpMenuList, 2 * n).left(kTextCapacity);
    if (text.isEmpty() || text == QStringLiteral(" ")) break;
    HelpLinkItem item;
    // Separators use up a number too, which keeps commands in step with list positions: item 3 is
    // 45059 even if item 2 is a separator.
    item.command = kFirstHelpLinkItem + static_cast<uint32_t>(n);
    item.separator = text == QStringLiteral("-");
    if (!item.separator) item.text = ShownHelpLinkText(text);
    items.push_back(item);
  }
  return items;
}

QMenu* FindHelpSubmenu(const QList<QAction*>& topLevel) {
  const QString name = ListQString(kHelpNameList, 0);
  if (name.isEmpty()) return nullptr;
  for (QAction* action : topLevel) {
    if (action && action->menu() && action->text() == name) return action->menu();
  }
  return nullptr;
}

void FillHelpLinks(QMenu* help, const std::function<void(uint32_t)>& command) {
  if (!help || help->property(kFilledProperty).toBool()) return;
  help->setProperty(kFilledProperty, true);
  const QList<QAction*> existing = help->actions();
  // Every insertion goes before this same action, so the list's order is kept; null, for an empty
  // menu, makes insertAction append.
  QAction* before = existing.isEmpty() ? nullptr : existing.front();
  for (const HelpLinkItem& item : ReadHelpLinkItems()) {
    auto* action = new QAction(help);
    if (item.separator) {
      action->setSeparator(true);
    } else {
      action->setText(item.text);
      action->setData(item.command);
      action->setStatusTip(CommandPromptText(item.command));
      const uint32_t id = item.command;
      QObject::connect(action, &QAction::triggered, action, [command, id] {
        if (command) command(id);
      });
    }
    help->insertAction(before, action);
  }
}

}  // namespace vgp
