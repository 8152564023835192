// The toolbox's custom-tools menu as a Qt menu.

#include "app/frame/toolbox/custom_tools_popup.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTimer>
#include <vector>

#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"
#include "app/frame/command_prompts.h"
#include "platform/bridge/custom_tools_host.h"

namespace vgp {

namespace {

constexpr uint32_t kFirstToolItemCommand = 3000;

QString MenuText(const std::u16string& text) {
  return QString::fromStdU16String(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace

QString CustomToolsItemPrompt(const CustomToolsMenu& menu, int32_t id) {
  for (const CustomToolsMenuEntry& entry : menu.entries) {
    if (entry.id != id) continue;
    // The prompts are those of the menu's first four commands: new tool,
    // tool options, the script view and a tool, whatever number the item got.
    if (entry.table) return CommandPromptText(kFirstToolItemCommand + 3);
    switch (entry.indexOrCommand) {
      case kCommandNewTool:
        return CommandPromptText(kFirstToolItemCommand);
      case kCommandToolOptions:
        return CommandPromptText(kFirstToolItemCommand + 1);
      case kCommandToggleScriptView:
        return CommandPromptText(kFirstToolItemCommand + 2);
      default:
        return {};
    }
  }
  return {};
}

int32_t ShowCustomToolsPopup(bool alignRight, QPoint at, QWidget* owner, const std::function<void(QMenu*)>& whileOpen) {
  CustomToolsMenu menu;
  if (!BuildToolboxCustomToolsMenu(menu)) return 0;
  QMenu root(owner);
  root.setObjectName(QStringLiteral("customToolsMenu"));
  std::vector<QMenu*> open{&root};
  for (const PopupMenuItem& item : menu.items) {
    QMenu* current = open.back();
    switch (item.kind) {
      case PopupMenuItem::kSeparator:
        current->addSeparator();
        break;
      case PopupMenuItem::kHeader:
        current->addAction(MenuText(item.text))->setEnabled(false);
        break;
      case PopupMenuItem::kSubmenuBegin:
        open.push_back(current->addMenu(MenuText(item.text)));
        break;
      case PopupMenuItem::kSubmenuEnd:
        if (open.size() > 1) open.pop_back();
        break;
      default: {
        QAction* action = current->addAction(MenuText(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled && item.id != 0);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setStatusTip(CustomToolsItemPrompt(menu, item.id));
        break;
      }
    }
  }
  // A menu opened on its own is a window the status tips do not leave; the
  // frame's status bar is told of the item under the pointer directly.
  QObject::connect(&root, &QMenu::hovered, &root, [owner](QAction* action) {
    QStatusTipEvent tip(action->statusTip());
    if (owner) QApplication::sendEvent(owner, &tip);
  });
  QPoint corner = at;
  if (alignRight) corner.rx() -= root.sizeHint().width();
  if (whileOpen) QTimer::singleShot(0, &root, [&root, whileOpen] { whileOpen(&root); });
  // The sketches keep animating under the menu: its loop runs the idle work.
  QAction* chosen = root.exec(corner);
  const int32_t id = chosen ? chosen->data().toInt() : 0;
  if (owner) {
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(owner, &none);
  }
  if (id != 0) ExecuteCustomToolsMenuItem(menu, id);
  return id;
}

}  // namespace vgp
