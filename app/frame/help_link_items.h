#pragma once
// The link items at the top of the Help menu, read from string list 22:
// pairs of item text and target, up to an empty text, a text of one blank
// or 64 pairs. A text "-" is a separator, a leading "0" marks a heading
// (shown without it), a leading "1" an indented entry (five blanks before
// the text). Item n carries command 45056 + n, which opens target n.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace vgp {

inline constexpr uint32_t kFirstHelpLinkItem = 45056;
inline constexpr int kMaxHelpLinkItems = 64;

struct HelpLinkItem {
  bool separator = false;
  QString text;  // as shown
  uint32_t command = 0;
};

// The items of the list as the menu shows them.
std::vector<HelpLinkItem> ReadHelpLinkItems();
// The shown form of one text of the list (not for "-").
QString ShownHelpLinkText(const QString& text);

// The submenu of the top-level item whose text is item 0 of string list 24
// ("帮助(&H)"); null when there is none.
QMenu* FindHelpSubmenu(const QList<QAction*>& topLevel);

// Puts the link items at the top of the menu, each running its command
// through the routine; a menu that has them already is left alone.
void FillHelpLinks(QMenu* help, const std::function<void(uint32_t)>& command);

}  // namespace vgp
