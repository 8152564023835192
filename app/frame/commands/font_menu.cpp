// The font list of the Text submenu and its recent section.

#include "app/frame/commands/font_menu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/interaction/commands/text_format.h"
#include "VGPCore/text/captions/recent_fonts.h"
#include "app/frame/commands/text_style_commands.h"
#include "app/frame/resource_text.h"
#include "platform/drawing/system_font_list.h"

namespace vgp {

namespace {

// Fills a menu with one checkable item per system font and keeps a section of recent fonts above
// them. What has to be remembered between calls lives in the menu itself: a property holds the
// position where the fonts begin, and object names tell font items, recent items, title and
// separator apart. BuildFontMenu has to run first, once the menu's own items are in place. Each
// refresh then updates the recent section, sets the enabled states from the current text style and
// checks the matching font.
constexpr char kFontBaseProperty[] = "fontBase";
constexpr char kRecentTitleName[] = "recentTitle";
constexpr char kRecentSeparatorName[] = "recentSeparator";
constexpr char kRecentFontName[] = "recentFont";
constexpr char kFontItemName[] = "font";
constexpr int kRecentTitleList = 3;
constexpr int kRecentTitleItem = 32;

QString FaceOf(int32_t index) {
  // The index is not checked here; BuildFontMenu keeps it between 1 and the last entry of the
  // list.
  const std::u16string& name = SystemFonts()[index].name;
  return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

// Creates the item as a child of the menu but does not place it; the caller adds or inserts it.
QAction* NewItem(QMenu* menu, const QString& text, uint32_t command, const char* name,
                 const std::function<void(uint32_t)>& handler) {
  auto* action = new QAction(text, menu);
  action->setObjectName(QString::fromLatin1(name));
  action->setData(command);
  action->setCheckable(true);
  // The command is read from the action at the click, not captured, because recent items are given
  // new commands later. The handler is captured by value, so it outlives the caller's reference.
  QObject::connect(action, &QAction::triggered, action, [action, handler] {
    if (handler) handler(action->data().toUInt());
  });
  return action;
}

QAction* FindNamed(const QMenu* menu, const char* name) {
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

}  // namespace

void BuildFontMenu(QMenu* menu, const std::function<void(uint32_t)>& handler) {
  if (menu == nullptr) return;
  // The count is taken before any font is added, so it is the index of the first font. Items added
  // to the menu's own part afterwards would make it wrong.
  menu->setProperty(kFontBaseProperty, static_cast<int>(menu->actions().size()));
  const int32_t last = std::min(SystemFonts().Count() - 1, kFontMenuLimit);
  QList<QAction*> fonts;
  fonts.reserve(last);
  for (int32_t i = 1; i <= last; ++i)
    fonts.append(NewItem(menu, FaceOf(i), kFontCommandBase + static_cast<uint32_t>(i), kFontItemName, handler));
  menu->addActions(fonts);
}

void UpdateRecentFontsMenu(QMenu* menu, const std::function<void(uint32_t)>& handler) {
  if (menu == nullptr || RecentFontList_Count() == 0) return;
  const int base = menu->property(kFontBaseProperty).toInt();
  QAction* separator = FindNamed(menu, kRecentSeparatorName);
  if (separator == nullptr) {
    const QList<QAction*> actions = menu->actions();
    // With no action at that position, before is null and insertAction appends at the end.
    QAction* before = base < actions.size() ? actions[base] : nullptr;
    auto* title = new QAction(ListQString(kRecentTitleList, kRecentTitleItem), menu);
    title->setObjectName(QString::fromLatin1(kRecentTitleName));
    title->setEnabled(false);
    separator = new QAction(menu);
    separator->setSeparator(true);
    separator->setObjectName(QString::fromLatin1(kRecentSeparatorName));
    separator->setEnabled(false);
    // Both go in front of the same action, so the title ends up above the separator.
    menu->insertAction(before, title);
    menu->insertAction(before, separator);
  }
  // New items are inserted directly before the separator, so this list is in menu order and
  // recent[i] is the i-th line of the section.
  QList<QAction*> recent;
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String(kRecentFontName)) recent.append(action);
  const qsizetype count = static_cast<qsizetype>(RecentFontList_Count());
  while (recent.size() < count) {
    QAction* item = NewItem(menu, QString(), 0, kRecentFontName, handler);
    menu->insertAction(separator, item);
    recent.append(item);
  }
  while (recent.size() > count) delete recent.takeLast();
  for (qsizetype i = 0; i < count; ++i) {
    const RecentFontEntry* entry = RecentFontList_At(static_cast<size_t>(i));
    recent[i]->setText(QString::fromUtf16(entry->faceName));
    // Items are reused, so the command has to change along with the text: font index 5 gives 32899
    // + 5 = 32904, the same command as that font's item in the full list.
    recent[i]->setData(kFontCommandBase + static_cast<uint32_t>(entry->fontIndex));
    // A click toggles a checkable item, so the mark it left is cleared here.
    recent[i]->setChecked(false);
  }
}

void CheckCurrentFontItem(QMenu* menu, const QString& face) {
  if (menu == nullptr) return;
  bool found = false;
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QLatin1String(kFontItemName)) continue;
    // Only the first item with the face is checked, even if the list holds the name twice.
    const bool match = !found && !face.isEmpty() && action->text().compare(face, Qt::CaseInsensitive) == 0;
    action->setChecked(match);
    found = found || match;
  }
}

void RefreshTextMenu(QMenu* menu, const std::function<void(uint32_t)>& handler) {
  if (menu == nullptr) return;
  // Comes before the loop below so that recent items created now get their enabled state too.
  UpdateRecentFontsMenu(menu, handler);
  FrontSketchScope scope;
  MfsStyle style;
  const bool hasStyle = CurrentSketch() != nullptr && GetCurrentTextStyle(style);
  for (QAction* action : menu->actions()) {
    // An action without data, such as the recent title, reads as command 0, which is outside the
    // font range.
    const uint32_t command = action->data().toUInt();
    if (IsTextStyleCommand(command)) {
      const StyleItemState state = TextStyleItemState(command, hasStyle ? &style : nullptr);
      action->setCheckable(true);
      action->setEnabled(state.enabled);
      action->setChecked(state.checked);
    } else if (command == kTextStyleDialogCommand || (command > kFontCommandBase && command <= kLastFontCommand)) {
      action->setEnabled(hasStyle);
    }
  }
  // The font field counts from 1: field f is entry f - 1, field 1 the default font.
  QString face;
  // Without a style or a font field the face stays empty, and every font item is unchecked.
  if (hasStyle && style[kStyleFont] > 0) {
    const std::u16string& name = FontRecordAt(style[kStyleFont]).name;
    face = QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  }
  CheckCurrentFontItem(menu, face);
}

int FontItemCount(const QMenu* menu) {
  if (menu == nullptr) return 0;
  int n = 0;
  for (const QAction* action : menu->actions()) n += action->objectName() == QLatin1String(kFontItemName) ? 1 : 0;
  return n;
}

}  // namespace vgp
