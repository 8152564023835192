// Merging a compiled menu description into the skeleton menu and keeping the
// bound items as the core decides.

#include "app/frame/menu_builder.h"

#include <algorithm>

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "VGPCore/interaction/command_conditions.h"
#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/context_menu.h"
#include "VGPCore/interaction/custom_transforms/custom_transformation_list.h"
#include "VGPCore/interaction/execute_handlers.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/command_prompts.h"
#include "app/frame/commands/colour_menu.h"
#include "app/frame/commands/font_menu.h"
#include "app/frame/core_commands.h"
#include "app/frame/menu_item_text.h"
#include "app/frame/resource_menus.h"
#include "app/frame/resource_text.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Set by the constructor and cleared by the destructor of the same builder. With two builders
// alive the one made last is found here, and destroying the older one leaves the pointer alone.
MenuBuilder* g_active = nullptr;

constexpr int kSubmenuTitleList = 2;
constexpr int kApplicationTextList = 3;
// The string in this item holds one character for each command row. A space there means the row
// has no key.
constexpr int kShortcutStringItem = 0;
constexpr int kCommandNameList = 1;
constexpr int kSectorItemText = 232;
constexpr int kCircularSegmentItemText = 234;
// The text id that moves both arc pop-up entries on to the next string in the command name list.
constexpr int kSeveralArcsDisplay = 18;
constexpr uint16_t kCtrlText = 1366;
constexpr uint16_t kShiftCtrlText = 1367;
constexpr uint16_t kAltText = 1368;
constexpr uint16_t kShiftText = 1369;
constexpr uint16_t kDeleteText = 1370;
constexpr uint16_t kUpArrowText = 1418;
constexpr uint16_t kDownArrowText = 1419;
constexpr uint16_t kLeftArrowText = 1420;
constexpr uint16_t kRightArrowText = 1421;

constexpr uint16_t kSubmenuEntry = 1;
// Marks an entry word as a command. The other 15 bits are the command number, so 0x8005 is command
// 5.
constexpr uint16_t kCommandEntryBit = 0x8000;
constexpr uint16_t kColorMenuAttribute = 260;
// Attributes from here up carry a length word and that many bytes. Those between the title
// attributes and this one are a single word and are passed over.
constexpr uint16_t kFirstPayloadAttribute = 256;
constexpr uint16_t kLastTitleAttribute = 22;
constexpr int kFirstTopLevelPosition = 3;
// Deeper nesting than any real menu bar has is taken as a damaged description,
// so that a crafted one cannot run the builder out of stack.
constexpr int kMaxDepth = 16;

constexpr int32_t kTextStyleRow = 98;
constexpr int32_t kTextToolbarRow = 99;
constexpr int32_t kCustomTransformListRow = 138;
constexpr int kFirstCustomTransformCommand = 3201;
// The range holds 3456 - 3201 + 1 = 256 commands, which caps the number of custom transformations
// shown.
constexpr int kLastCustomTransformCommand = 3456;
constexpr int32_t kSelectParentsRow = 49;
constexpr int32_t kSelectChildrenRow = 50;
// Items whose meaning changes with Shift: paste, undo and redo.
constexpr uint32_t kShiftVariantGroups = (1u << 5) | (1u << 6) | (1u << 7);

constexpr char16_t kDeleteMarker = u'8';
// The arrows run left, up, right, down without a gap from U+2190 to U+2193. IsArrow's range test
// and the table index in KeyOfRecord both rely on that order.
constexpr char16_t kLeftArrow = u'\u2190';
constexpr char16_t kDownArrow = u'\u2193';

// These characters take Alt where other printable characters take Ctrl in KeyOfRecord, so the
// texts and the real keys must both ask here.
bool IsAltPunctuation(char16_t c) {
  return c == u'=' || c == u'?' || c == u'/' || c == u'`' || c == u'+' || c == u'-' || c == u']' || c == u'[';
}
bool IsArrow(char16_t c) { return c >= kLeftArrow && c <= kDownArrow; }

QString KeyName(char16_t c) {
  switch (c) {
    case u'\u2190':
      return ResourceQString(kLeftArrowText);
    case u'\u2191':
      return ResourceQString(kUpArrowText);
    case u'\u2192':
      return ResourceQString(kRightArrowText);
    case u'\u2193':
      return ResourceQString(kDownArrowText);
    default:
      return QString(QChar(c));
  }
}

// Cuts at the first tab, which parts an item's name from its shortcut. Text without a tab comes
// back whole.
QString StripShortcut(const QString& text) {
  const qsizetype tab = text.indexOf(u'\t');
  return tab < 0 ? text : text.left(tab);
}

}  // namespace

MenuBuilder* ActiveMenuBuilder() { return g_active; }

// A cursor over little-endian words that checks its bounds. A failed read clears ok for good, so a
// caller may read several fields in a row and test ok once afterwards.
struct MenuBuilder::Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool ok = true;

  uint16_t Word() {
    // A read past the end gives 0 and leaves the position where it was. The 0 also ends the
    // attribute loop in BuildLevel, so a cut-off description cannot keep it running.
    if (at + 2 > bytes.size()) {
      ok = false;
      return 0;
    }
    const uint16_t w = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    at += 2;
    return w;
  }
  void Skip(size_t n) {
    if (at + n > bytes.size()) {
      ok = false;
      at = bytes.size();
      return;
    }
    at += n;
  }
  // The title: 8-bit text up to its 0 byte, padded to an even size.
  QByteArray Title() {
    QByteArray text;
    while (at < bytes.size() && bytes[at] != 0) text.append(static_cast<char>(bytes[at++]));
    if (at >= bytes.size()) {
      ok = false;
      return text;
    }
    ++at;
    // The text and its 0 byte together must fill an even number of bytes. Four characters make 5
    // bytes and need one more; three make 4 and need none.
    if (text.size() % 2 == 0) Skip(1);
    return text;
  }
};

MenuBuilder::MenuBuilder(QWidget* owner, std::function<void(uint32_t)> handler)
    : owner_(owner), handler_(std::move(handler)) {
  // Remembers the keys of the actions the owner has at this moment. RebuildAccelerators puts them
  // back, so an action with keys of its own must exist before the builder is made to be included.
  for (QAction* action : owner_->findChildren<QAction*>()) {
    if (!action->shortcuts().isEmpty()) frameKeys_.emplace_back(action, action->shortcuts());
  }
  shortcutString_ = ListQString(kApplicationTextList, kShortcutStringItem);
  g_active = this;
}

MenuBuilder::~MenuBuilder() {
  if (g_active == this) g_active = nullptr;
  // The core's bindings go before the skeleton is deleted, as they refer to menus inside it.
  Unbind();
  delete skeleton_.data();
}

// Forgets the bindings in the core and the builder's records of them together, since slots index
// both. The actions are not deleted here; ResetSkeleton replaces the bar that holds them.
void MenuBuilder::Unbind() {
  FreeMenuItemBindings();
  bound_.clear();
  shortcuts_.clear();
  transformMenu_ = nullptr;
  transformPosition_ = 0;
  transformItems_.clear();
  transformNames_.clear();
}

// Fills the place that BuildLevel noted for the custom transformations. Does nothing when the
// installed description has no such place.
void MenuBuilder::RebuildTransformationSection(int count) {
  QMenu* menu = transformMenu_.data();
  if (menu == nullptr) return;
  count = std::clamp(count, 0, kLastCustomTransformCommand - kFirstCustomTransformCommand + 1);
  std::vector<std::u16string> names;
  names.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    char16_t name[kTransformationNameUnits];
    GetCustomTransformationName(i, name);
    names.emplace_back(name);
  }
  // The state handler asks on every refresh; the items change only with the list.
  if (names == transformNames_ && transformItems_.size() == names.size() + (names.empty() ? 0 : 1)) return;
  // Deleting an action also takes it out of its menu, so the old section is gone before the
  // positions are counted again below.
  for (const QPointer<QAction>& item : transformItems_) delete item.data();
  transformItems_.clear();
  transformNames_ = names;
  if (names.empty()) return;
  const QList<QAction*> actions = menu->actions();
  // The position was noted when the items before it stood in the menu and the section did not. It
  // is clamped in case the menu is shorter now.
  const int position = std::clamp(transformPosition_, 0, static_cast<int>(actions.size()));
  QAction* before = position < actions.size() ? actions[position] : nullptr;
  auto* separator = new QAction(menu);
  separator->setSeparator(true);
  // At the top of a menu there is nothing to part the section from, so the separator is hidden. It
  // is still created and stored, which keeps the item count at names plus one for the comparison
  // above.
  separator->setVisible(position > 0);
  menu->insertAction(before, separator);
  transformItems_.emplace_back(separator);
  for (int i = 0; i < count; ++i) {
    QString text = QString::fromUtf16(names[static_cast<size_t>(i)].data(),
                                      static_cast<qsizetype>(names[static_cast<size_t>(i)].size()));
    // An ampersand in a name is shown, not taken as a mnemonic.
    text.replace(QStringLiteral("&"), QStringLiteral("&&"));
    // The first nine items show Ctrl with the digits 1 to 9. This is text only: no key is set on
    // the action here.
    if (i < 9) text += QStringLiteral("\t") + ResourceQString(kCtrlText) + QString::number(i + 1);
    auto* action = new QAction(text, menu);
    const uint32_t command = static_cast<uint32_t>(kFirstCustomTransformCommand + i);
    action->setData(command);
    action->setStatusTip(CommandPromptText(command));
    // A new item takes the last verdict given to the section, because ApplyMenuItemState may not
    // run again before the menu is seen.
    action->setEnabled(transformEnabled_);
    QObject::connect(action, &QAction::triggered, action, [this, command] {
      if (handler_) handler_(command);
    });
    menu->insertAction(before, action);
    transformItems_.emplace_back(action);
  }
}

// Leaves out the section's separator and any item that has been deleted since.
QList<QAction*> MenuBuilder::TransformationItems() const {
  QList<QAction*> items;
  for (const QPointer<QAction>& item : transformItems_) {
    if (item && !item->isSeparator()) items.append(item.data());
  }
  return items;
}

// Throws the old bar away with its added pop-ups and builds a new one from the menu resource, so a
// description is merged into a fresh skeleton and not on top of the last one.
void MenuBuilder::ResetSkeleton() {
  delete skeleton_.data();
  skeleton_ = new QMenuBar(owner_);
  skeleton_->hide();
  BuildMenuBar(skeleton_, kSkeletonMenu, handler_);
  for (QAction* top : skeleton_->actions()) {
    if (QMenu* menu = top->menu()) {
      // The callback is looked up when the menu opens, so it may be set or changed after the
      // skeleton is built. NewPopup connects the added menus in the same way.
      QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
        if (aboutToShow_) aboutToShow_();
      });
    }
  }
  nextTopLevel_ = kFirstTopLevelPosition;
  textSubmenu_ = false;
  dropped_ = false;
}

QList<QAction*> MenuBuilder::TopLevelActions() const { return skeleton_ ? skeleton_->actions() : QList<QAction*>(); }

QMenu* MenuBuilder::TextMenu() const { return textMenu_.data(); }

const QMenu* MenuBuilder::ExtraContextMenu() const { return extraMenu_.data(); }

// Null for a slot past the end, for a slot that has no item of its own, and for an action that has
// been deleted.
QAction* MenuBuilder::BoundAction(uint16_t slot) const { return slot < bound_.size() ? bound_[slot].data() : nullptr; }

// Reads a header of three words, then the nested levels, then a check word. Any failure after the
// bindings are reserved puts the plain skeleton back, while unknown commands are only left out and
// reported as drops.
int32_t MenuBuilder::InstallMenuDescription(std::span<const uint8_t> description) {
  Reader reader{description};
  reader.Word();
  const uint16_t submenus = reader.Word();
  const uint16_t entries = reader.Word();
  // The old bindings are freed before room for the new ones is reserved. From here on the previous
  // description no longer counts as installed, even if this one fails.
  Unbind();
  installed_.clear();
  if (!ReserveMenuItemBindings(entries)) return kMenuBindingsRefused;
  ResetSkeleton();
  QMenu* root = nullptr;
  bool reused = false;
  const bool built = reader.ok && BuildLevel(reader, 0, nullptr, root, reused);
  const uint16_t check = reader.Word();
  // The check word is the sum of the two header counts, cut to 16 bits: 3 submenus and 40 entries
  // need 43. It follows the last level, so a level that read too much or too little is likely to
  // be noticed here.
  if (!built || !reader.ok || check != static_cast<uint16_t>(submenus + entries)) {
    // Everything the description put in goes again; the skeleton stays usable.
    Unbind();
    ResetSkeleton();
    RebuildAccelerators();
    return kMenuMalformed;
  }
  if (textSubmenu_) {
    // The format bar keeps following the text style through this binding.
    ReserveMenuItemBindings(1);
    // One more binding is reserved because the header's entry count does not allow for this one.
    // It names no menu, and ApplyMenuItemState passes over its kind.
    BindMenuItem(MenuItemRef{kBoundControl, nullptr, 0}, kTextStyleRow);
  }
  // Has to follow the building of the levels, because it adds only the rows that have no menu item
  // by then.
  AddExtraContextItems();
  installed_.assign(description.begin(), description.end());
  // Comes last, when the bound actions and shortcut records are complete.
  RebuildAccelerators();
  return dropped_ ? kMenuInstalledWithDrops : kMenuInstalled;
}

QMenu* MenuBuilder::NewPopup(const QString& title) {
  // The skeleton is the parent, so deleting the skeleton also deletes the pop-up and the actions
  // it owns.
  auto* menu = new QMenu(title, skeleton_);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this] {
    if (aboutToShow_) aboutToShow_();
  });
  return menu;
}

QAction* MenuBuilder::InsertAt(QMenu* menu, int position, QAction* action) {
  const QList<QAction*> actions = menu->actions();
  // A position past the end gives a null "before" action, which Qt takes as an append.
  menu->insertAction(position < actions.size() ? actions[position] : nullptr, action);
  return action;
}

void MenuBuilder::InsertTopLevel(QMenu* menu) {
  const QList<QAction*> actions = skeleton_->actions();
  skeleton_->insertAction(nextTopLevel_ < actions.size() ? actions[nextTopLevel_] : nullptr, menu->menuAction());
  // Moving on after each insertion keeps the description's order: the first new menu stands at
  // index 3, the next at 4.
  ++nextTopLevel_;
}

void MenuBuilder::AddColorItems(QMenu* menu) {
  for (int i = 0; i < kColorItemCount; ++i) {
    // The actions start without text, and RefreshColourMenu fills them in. Their commands run on
    // without a gap from kFirstColorCommand, in item order.
    auto* action = new QAction(QString(), menu);
    const uint32_t command = kFirstColorCommand + static_cast<uint32_t>(i);
    action->setData(command);
    QObject::connect(action, &QAction::triggered, action, [this, command] {
      if (handler_) handler_(command);
    });
    menu->addAction(action);
  }
  // The swatches show the custom colours as they are when the menu opens.
  RefreshColourMenu(menu);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { RefreshColourMenu(menu); });
}

// Reads one level and calls itself for each submenu entry. Depth 0 is the bar itself, for which
// built stays null. With reused set the menu already hangs in its parent, so the caller must not
// insert it again. False means the whole description is refused.
bool MenuBuilder::BuildLevel(Reader& reader, int depth, QMenu* parent, QMenu*& built, bool& reused) {
  built = nullptr;
  reused = false;
  if (depth > kMaxDepth) return false;
  reader.Word();
  const uint16_t count = reader.Word();
  reader.Skip(4);
  const QByteArray ownTitle = reader.Title();
  QString title = QString::fromLatin1(ownTitle);
  bool colorMenu = false;
  for (uint16_t attribute = reader.Word(); reader.ok && attribute != 0; attribute = reader.Word()) {
    if (attribute <= kLastTitleAttribute) {
      // A title attribute replaces the title read from the stream. Attribute 1 picks list item 0,
      // and 22 picks item 21.
      title = ListQString(kSubmenuTitleList, attribute - 1);
    } else if (attribute >= kFirstPayloadAttribute) {
      reader.Skip(reader.Word());
      if (attribute == kColorMenuAttribute) colorMenu = true;
    }
  }
  if (!reader.ok) return false;

  QMenu* menu = nullptr;
  int base = 0;
  if (depth > 0) {
    // A submenu whose title matches one already in the parent is merged into it. The titles must
    // be equal to the letter, or a second menu appears.
    for (QAction* item : parent ? parent->actions() : skeleton_->actions()) {
      if (item->menu() != nullptr && item->text() == title) {
        menu = item->menu();
        reused = true;
        break;
      }
    }
    if (menu == nullptr) {
      menu = NewPopup(title);
      // Only a new menu gets the colour items, so merging into an existing one cannot add them
      // twice. They must go in before base is counted, which puts the described entries after
      // them.
      if (colorMenu) AddColorItems(menu);
    }
    if (depth == 1 && menu->actions().size() == 1 && menu->actions()[0]->isSeparator()) {
      // The skeleton's placeholder keeps an empty submenu open until now.
      QAction* placeholder = menu->actions()[0];
      menu->removeAction(placeholder);
      delete placeholder;
    }
    // The description's entries go behind what the menu already has. Entry positions below are
    // base plus the number inserted so far.
    base = static_cast<int>(menu->actions().size());
  }

  int inserted = 0;
  bool lastWasSeparator = false;
  for (uint16_t e = 0; e < count; ++e) {
    const uint16_t word = reader.Word();
    if (!reader.ok) return false;
    if (word == kSubmenuEntry) {
      QMenu* child = nullptr;
      bool childReused = false;
      if (!BuildLevel(reader, depth + 1, menu, child, childReused)) return false;
      if (!childReused) {
        if (depth == 0) {
          InsertTopLevel(child);
        } else {
          InsertAt(menu, base + inserted, child->menuAction());
          ++inserted;
        }
      }
      lastWasSeparator = false;
    } else if (word == 0) {
      // No separator goes on the bar, before the first added entry, or directly after another. The
      // custom transformation place does not count as an entry, so of two separators around it
      // only the first is kept; the section brings its own.
      if (depth == 0 || inserted == 0 || lastWasSeparator) continue;
      InsertAt(menu, base + inserted, new QAction(menu))->setSeparator(true);
      ++inserted;
      lastWasSeparator = true;
    } else if (word & kCommandEntryBit) {
      const int32_t n = word & ~kCommandEntryBit;
      // A number outside the command table is not looked up. It counts as a row that does not
      // exist and is dropped, while the rest of the menu is still built.
      const int32_t row = n < kMenuCommandCount ? MapMenuCommandToRow(n) : kNoCommandRow;
      if (row == kNoCommandRow) {
        dropped_ = true;
        continue;
      }
      if (depth == 0) {
        // Commands stand only in submenus of the bar.
        dropped_ = true;
        continue;
      }
      if (row == kCustomTransformListRow) {
        // Not an item of its own: the place where the custom transformations go.
        if (BindMenuItem(MenuItemRef{kBoundMenuItem, menu, 0}, row) < 0) return false;
        // The section is built later at this position; what the description
        // adds after it comes later in the menu, so the position holds.
        transformMenu_ = menu;
        transformPosition_ = base + inserted;
        transformItems_.clear();
        transformNames_.clear();
        continue;
      }
      if (row == kTextStyleRow) {
        QMenu* text = NewPopup(ResourceQString(kTextSubmenu));
        if (auto resource = LoadMenuResource(kTextSubmenu)) {
          for (const MenuResourceEntry& entry : resource->entries) {
            if (entry.kind == MenuEntryKind::kSeparator) {
              text->addSeparator();
            } else if (entry.kind == MenuEntryKind::kCommand) {
              QAction* action =
                  text->addAction(QString::fromUtf16(entry.text.data(), static_cast<qsizetype>(entry.text.size())));
              const uint32_t command = entry.command;
              action->setData(command);
              action->setStatusTip(CommandPromptText(command));
              QObject::connect(action, &QAction::triggered, action, [this, command] {
                if (handler_) handler_(command);
              });
            }
          }
        }
        BuildFontMenu(text, handler_);
        textMenu_ = text;
        // Styles, fonts and the recent section follow the current text when the submenu opens.
        QObject::connect(text, &QMenu::aboutToShow, text, [this, text] { RefreshTextMenu(text, handler_); });
        InsertAt(menu, base + inserted, text->menuAction());
        ++inserted;
        lastWasSeparator = false;
        // Makes InstallMenuDescription add the format bar's binding once the levels are built.
        // This branch binds nothing itself.
        textSubmenu_ = true;
        continue;
      }
      if (row == kTextToolbarRow) textSubmenu_ = true;
      const int32_t slot = BindMenuItem(MenuItemRef{kBoundMenuItem, menu, 0}, row);
      if (slot < 0) return false;
      QString text = QStringLiteral("X#0");
      // A row past the end of the string has no key. The two selection rows below take the arrows
      // whatever the string says.
      char16_t key = row < shortcutString_.size() ? shortcutString_[row].unicode() : u' ';
      if (row == kSelectParentsRow) key = u'\u2191';
      if (row == kSelectChildrenRow) key = u'\u2193';
      // The slot must be known first, because the shortcut record finds its action through the
      // command made from the slot. The call also appends the shortcut to the text.
      if (key != u' ') RegisterShortcut(static_cast<uint16_t>(slot), key, text, row);
      QAction* action = NewBoundAction(menu, static_cast<uint16_t>(slot), text);
      InsertAt(menu, base + inserted, action);
      // The owner carries the action too, so that its keys work while the
      // menu is closed or another bar is shown.
      owner_->addAction(action);
      ++inserted;
      lastWasSeparator = false;
    } else {
      // Bit-13 words, and words no description holds, are left out.
      dropped_ = true;
    }
  }
  built = menu;
  return true;
}

// The slot ties everything together: it gives the command sent to the handler, and BoundAction
// finds the item by it.
QAction* MenuBuilder::NewBoundAction(QMenu* menu, uint16_t slot, const QString& text) {
  const uint32_t command = kBoundMenuItemBase + slot;
  auto* action = new QAction(text, menu);
  action->setData(command);
  action->setStatusTip(CommandPromptText(command));
  QObject::connect(action, &QAction::triggered, action, [this, command] {
    if (handler_) handler_(command);
  });
  // Slots can be skipped, as the custom transformation place has no action. The gaps are filled
  // with null pointers: with slots 0, 1 and 3 bound, entry 2 is null.
  if (bound_.size() <= slot) bound_.resize(static_cast<size_t>(slot) + 1);
  bound_[slot] = action;
  return action;
}

// Gives context menu rows that are not on the bar a bound action of their own, so they are
// evaluated and run like the others.
void MenuBuilder::AddExtraContextItems() {
  extraMenu_ = new QMenu(skeleton_);
  for (const int32_t row : ContextMenuExtraRows()) {
    // A row the format bar alone follows has no item to copy.
    uint16_t slot = 0;
    if (FindBoundMenuItem(row, slot) && BoundItem(slot)->type == kBoundMenuItem) continue;
    // The room reserved for the description covers its own entries only, so each extra row asks
    // for one more. A refusal costs that row alone.
    if (!ReserveMenuItemBindings(1)) continue;
    const int32_t bound = BindMenuItem(MenuItemRef{kBoundMenuItem, extraMenu_.data(), 0}, row);
    if (bound < 0) continue;
    // The first evaluation writes the text.
    extraMenu_->addAction(NewBoundAction(extraMenu_.data(), static_cast<uint16_t>(bound), QString()));
  }
}

// The character's kind picks the modifiers: N is Ctrl+N, n is Shift+Ctrl+N, and an arrow or listed
// punctuation goes with Alt.
void MenuBuilder::RegisterShortcut(uint16_t slot, char16_t key, QString& text, int32_t row) {
  ShortcutRecord record;
  record.command = kBoundMenuItemBase + slot;
  record.key = key;
  QString shortcut;
  if (key >= u'A' && key <= u'Z') {
    shortcut = ResourceQString(kCtrlText) + QChar(key);
    record.ctrl = true;
  } else if (key >= u'a' && key <= u'z') {
    shortcut = ResourceQString(kShiftCtrlText) + QChar(key).toUpper();
    record.ctrl = true;
    record.shift = true;
  } else if (IsAltPunctuation(key) || IsArrow(key)) {
    shortcut = ResourceQString(kAltText) + KeyName(key);
    record.alt = true;
  } else {
    shortcut = ResourceQString(kShiftText) + KeyName(key);
  }
  text += u'\t' + shortcut;
  const CommandRecord* command = CommandRowAt(row);
  const bool variant = command && (kShiftVariantGroups & (1u << command->updateGroup));
  record.hasVariant = variant;
  shortcuts_.push_back(record);
  if (variant) {
    ShortcutRecord second = record;
    // The second record has the same command and key with Shift turned round, so a row with the
    // key Z answers to both Ctrl+Z and Ctrl+Shift+Z. The core tells the two meanings apart, not
    // the command number.
    second.hasVariant = false;
    second.isVariant = true;
    second.shift = !record.shift;
    shortcuts_.push_back(second);
  }
}

QString MenuBuilder::FormatShortcutText(uint32_t command, const QString& text) const {
  const bool shift = CommandShiftHeld();
  for (const ShortcutRecord& r : shortcuts_) {
    if (r.command != command) continue;
    // Of a pair, only the record that fits the Shift key as it is now is used, so the shown
    // shortcut changes with Shift. A command without a record gets its text back unchanged.
    if (r.hasVariant && r.isVariant != shift) continue;
    QString out = text + u'\t';
    const char16_t c = r.key;
    if (c >= u'A' && c <= u'Z') {
      if (r.isVariant) out += ResourceQString(kShiftText);
      out += ResourceQString(kCtrlText) + QChar(c);
    } else if (c >= u'a' && c <= u'z') {
      out += ResourceQString(kShiftText) + ResourceQString(kCtrlText) + QChar(c).toUpper();
    } else if (IsAltPunctuation(c) || IsArrow(c)) {
      out += ResourceQString(kAltText) + KeyName(c);
    } else if (c == kDeleteMarker) {
      out += ResourceQString(kDeleteText);
    }
    return out;
  }
  return text;
}

// Handles letters only and leaves command untouched when nothing matches.
bool MenuBuilder::LookupCtrlShortcut(int virtualKey, bool shiftHeld, uint32_t& command) const {
  if (virtualKey < 'A' || virtualKey > 'Z') return false;
  // Shift is stored as a small letter: N with Shift is 78 - 65 + 97 = 110, which is n.
  const char16_t wanted = shiftHeld ? static_cast<char16_t>(virtualKey - 'A' + 'a') : static_cast<char16_t>(virtualKey);
  // Searches from the end, so the shortcut registered last wins, as it does in
  // RebuildAccelerators.
  for (auto r = shortcuts_.rbegin(); r != shortcuts_.rend(); ++r) {
    if (r->ctrl && r->key == wanted && r->shift == shiftHeld) {
      command = r->command;
      return true;
    }
  }
  return false;
}

QKeySequence MenuBuilder::KeyOfRecord(const ShortcutRecord& record) {
  const char16_t c = record.key;
  Qt::KeyboardModifiers modifiers;
  int key = 0;
  // The marker is itself a printable character, so it must be tested first; the last branch would
  // turn it into Ctrl with that digit.
  if (c == kDeleteMarker) {
    modifiers = Qt::ControlModifier;
    key = Qt::Key_Delete;
  } else if (c >= u'A' && c <= u'Z') {
    modifiers = Qt::ControlModifier;
    // Set for the Shift variant of a capital letter, which keeps the capital as its key.
    if (record.shift) modifiers |= Qt::ShiftModifier;
    key = c;
  } else if (c >= u'a' && c <= u'z') {
    modifiers = Qt::ControlModifier | Qt::ShiftModifier;
    key = c - u'a' + u'A';
  } else if (IsArrow(c)) {
    static constexpr int kArrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
    modifiers = Qt::AltModifier;
    // The offset from the left arrow is the table index: left 0, up 1, right 2, down 3.
    key = kArrows[c - kLeftArrow];
  } else if (IsAltPunctuation(c)) {
    modifiers = Qt::AltModifier;
    key = c;  // printable ASCII: Qt's key code is the character
  } else if (c > u' ' && c < 0x7F) {
    modifiers = Qt::ControlModifier;
    key = c;
  }
  if (key == 0) return {};
  return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

// Starts again from the remembered frame keys and bare bound items, then hands out the recorded
// keys in order. Without the first step a key taken by an earlier description would never return
// to its frame action.
void MenuBuilder::RebuildAccelerators() {
  for (auto& [action, keys] : frameKeys_) {
    if (action) action->setShortcuts(keys);
  }
  for (const QPointer<QAction>& action : bound_) {
    if (action) action->setShortcuts({});
  }
  const QList<QAction*> all = owner_->findChildren<QAction*>();
  for (const ShortcutRecord& record : shortcuts_) {
    const QKeySequence key = KeyOfRecord(record);
    if (key.isEmpty()) continue;
    const uint32_t slot = record.command - kBoundMenuItemBase;
    QAction* target = BoundAction(static_cast<uint16_t>(slot));
    if (target == nullptr) continue;
    // A key that the table already binds goes to the new command instead.
    for (QAction* other : all) {
      if (other == target) continue;
      QList<QKeySequence> keys = other->shortcuts();
      // Qt treats a key shared by two active actions as ambiguous and triggers neither, so the
      // previous holder has to lose it.
      if (keys.removeAll(key) > 0) other->setShortcuts(keys);
    }
    // Keys are added to those the item already has, because an item with a Shift variant has two
    // records.
    QList<QKeySequence> keys = target->shortcuts();
    if (!keys.contains(key)) keys.append(key);
    target->setShortcuts(keys);
  }
}

void MenuBuilder::ApplyMenuItemState(int binding, int value, int textId, int mode, int bindingKind, bool refreshText) {
  if (binding < 0) return;
  // Must come before the lookup of the action, since the section's place has none and would be
  // passed over there.
  if (mode == kMenuTextCustomTransforms && bindingKind != kBoundControl) {
    // The section's items follow the verdict of its place.
    transformEnabled_ = value != 0;
    for (const QPointer<QAction>& item : transformItems_) {
      if (item) item->setEnabled(transformEnabled_);
    }
    return;
  }
  // The format bar has no item here.
  if (bindingKind == kBoundControl) return;
  const auto slot = static_cast<uint16_t>(binding);
  QAction* action = BoundAction(slot);
  if (action == nullptr) return;
  if (refreshText) {
    // The composed text may bring a shortcut of its own. It is cut off and FormatShortcutText adds
    // the recorded one. An empty result keeps the text the item has.
    const QString text = StripShortcut(ComposeMenuItemText(textId, mode));
    if (!text.isEmpty()) action->setText(FormatShortcutText(kBoundMenuItemBase + slot, text));
  }
  // Any other mode passes -1, which takes the pop-up off again.
  SetArcInteriorPopup(action, slot, mode == kMenuTextArcInterior ? textId : -1);
  const bool checked = MenuModeShowsCheck(mode);
  action->setCheckable(checked);
  // A checkable action flips its own mark when chosen. Setting it on each call brings it back to
  // what the core's mode says.
  action->setChecked(checked);
  // A command whose work this program does not do yet stays grey rather than
  // beeping when chosen.
  const MenuItemBinding* bound = BoundItem(slot);
  const bool runnable = bound != nullptr && CommandExecuteHandlerAt(bound->executeIndex) != nullptr;
  action->setEnabled(value != 0 && runnable);
}

// The arc-interior item opens a pop-up of its two choices while the core
// gives it that mode; both run the item itself, the choice set first.
void MenuBuilder::SetArcInteriorPopup(QAction* action, uint16_t slot, int textId) {
  if (textId < 0) {
    // Only the shared pop-up is detached; another menu on the action stays.
    if (action->menu() != nullptr && action->menu() == arcPopup_) action->setMenu(nullptr);
    return;
  }
  const uint32_t command = kBoundMenuItemBase + slot;
  // One pop-up serves every call. The owner is its parent, not the skeleton, so it outlives a
  // change of description.
  if (arcPopup_ == nullptr) arcPopup_ = new QMenu(owner_);
  // Clearing deletes the old entries and their connections with them, so repeated refreshes do not
  // pile up choices.
  arcPopup_->clear();
  // For several arcs both names come from the following string: 232 becomes 233 and 234 becomes
  // 235.
  const int offset = textId == kSeveralArcsDisplay ? 1 : 0;
  QAction* sector = arcPopup_->addAction(
      FormatShortcutText(command, StripShortcut(ListQString(kCommandNameList, kSectorItemText + offset))));
  QAction* segment =
      arcPopup_->addAction(StripShortcut(ListQString(kCommandNameList, kCircularSegmentItemText + offset)));
  QObject::connect(sector, &QAction::triggered, sector, [this, command] {
    SetArcInteriorVariant(true);
    if (handler_) handler_(command);
  });
  QObject::connect(segment, &QAction::triggered, segment, [this, command] {
    SetArcInteriorVariant(false);
    if (handler_) handler_(command);
  });
  if (action->menu() != arcPopup_) action->setMenu(arcPopup_);
}

}  // namespace vgp
