#pragma once
// The Text submenu's fonts: every font of the system font list after the
// submenu's own items (at most 1000), a greyed "recent fonts" section above
// them once fonts were used, and the check marks and states that follow the
// current text style whenever the submenu opens.

#include <QString>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace vgp {

// Appends font n of the list (n from 1) as command 32899 + n, each chosen
// one handed to `handler`; remembers where the fonts begin.
void BuildFontMenu(QMenu* menu, const std::function<void(uint32_t)>& handler);
// Brings the recent section up to date: with recent fonts, a greyed title
// and separator at the fonts' start (the first time), then one item per
// recent font in the list's order. Without recent fonts nothing changes.
void UpdateRecentFontsMenu(QMenu* menu, const std::function<void(uint32_t)>& handler);
// Checks the font item (not a recent one) whose face equals the name,
// without regard to case, and unchecks every other; an empty name unchecks all.
void CheckCurrentFontItem(QMenu* menu, const QString& face);
// The style items, the fonts and their checks after the current text style
// of the front sketch: without one the style items and fonts are greyed.
void RefreshTextMenu(QMenu* menu, const std::function<void(uint32_t)>& handler);

// How many font items the menu holds (recent ones not counted).
int FontItemCount(const QMenu* menu);

}  // namespace vgp
