#pragma once
// The custom-tools menu opened from the toolbox: the core fills it (the tools
// of the open documents and the tool folder, with the commands around them),
// the menu opens beside the held button, each item shows its prompt in the
// status bar, and the choice goes back to the core.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace vgp {

struct CustomToolsMenu;

// The status-bar prompt of an item of the menu: the commands' own, the one
// shared by every tool; empty for the others.
QString CustomToolsItemPrompt(const CustomToolsMenu& menu, int32_t id);

// Shows the menu at the point (its top-right corner with alignRight) owned
// by the window; answers the item chosen and carried out, 0 for none or when
// the menu could not be filled. whileOpen runs once the menu shows (tests).
int32_t ShowCustomToolsPopup(bool alignRight, QPoint at, QWidget* owner,
                             const std::function<void(QMenu*)>& whileOpen = nullptr);

}  // namespace vgp
