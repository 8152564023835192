// The menu builder merges compiled menu descriptions into the skeleton menu:
// the built-in one as a whole, and small descriptions made here that show
// each rule of the layout (titles and their padding, separators, dropped
// entries, the check word, damaged and over-deep descriptions).

#include "app/frame/menu_builder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "VGPCore/interaction/command_table.h"
#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/resource_menus.h"
#include "app/frame/resource_text.h"
#include "platform/services/menu_resources.h"
#include "support/qt_widget_application.h"

namespace vgp::testing {
namespace {

constexpr int kTitleList = 2;
constexpr uint16_t kSeparator = 0;
constexpr uint16_t Command(int n) { return static_cast<uint16_t>(0x8000 | n); }

// A submenu record of a description as documents store it.
struct Record {
  std::string title;
  std::vector<uint16_t> attributes;
  struct Entry {
    uint16_t word = 0;
    std::shared_ptr<Record> submenu;
  };
  std::vector<Entry> entries;

  Record& Add(uint16_t word) {
    entries.push_back({word, nullptr});
    return *this;
  }
  Record& Add(Record submenu) {
    entries.push_back({1, std::make_shared<Record>(std::move(submenu))});
    return *this;
  }
};

void Put(std::vector<uint8_t>& out, uint16_t w) {
  out.push_back(static_cast<uint8_t>(w & 0xFF));
  out.push_back(static_cast<uint8_t>(w >> 8));
}

void Encode(const Record& r, std::vector<uint8_t>& out, int& submenus, int& entries) {
  std::vector<uint8_t> body;
  Put(body, static_cast<uint16_t>(r.entries.size()));
  Put(body, 0);
  Put(body, 0);
  for (char c : r.title) body.push_back(static_cast<uint8_t>(c));
  body.push_back(0);
  if (r.title.size() % 2 == 0) body.push_back(0);
  for (uint16_t a : r.attributes) Put(body, a);
  Put(body, 0);
  for (const Record::Entry& e : r.entries) {
    ++entries;
    Put(body, e.word);
    if (e.submenu) {
      ++submenus;
      Encode(*e.submenu, body, submenus, entries);
    }
  }
  Put(out, static_cast<uint16_t>(body.size() + 2));
  out.insert(out.end(), body.begin(), body.end());
}

std::vector<uint8_t> Description(const Record& root, int checkOffset = 0) {
  std::vector<uint8_t> out;
  int submenus = 0;
  int entries = 0;
  std::vector<uint8_t> body;
  Encode(root, body, submenus, entries);
  Put(out, 0);
  Put(out, static_cast<uint16_t>(submenus));
  Put(out, static_cast<uint16_t>(entries));
  out.insert(out.end(), body.begin(), body.end());
  Put(out, static_cast<uint16_t>(submenus + entries + checkOffset));
  return out;
}

Record Titled(int attribute) {
  Record r;
  r.title = "x";
  r.attributes = {static_cast<uint16_t>(attribute)};
  return r;
}

QStringList Titles(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out.append(a->text());
  return out;
}

// The rows of a menu's items, -1 for a separator and -2 for a submenu.
std::vector<int> Rows(QMenu* menu) {
  std::vector<int> out;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out.push_back(-1);
    } else if (a->menu()) {
      out.push_back(-2);
    } else {
      const MenuItemBinding* b = BoundItem(static_cast<uint16_t>(a->data().toUInt() - kBoundMenuItemBase));
      out.push_back(b ? static_cast<int>(b->row) : -3);
    }
  }
  return out;
}

QAction* ItemOfRow(const MenuBuilder& builder, int32_t row) {
  uint16_t slot = 0;
  return FindBoundMenuItem(row, slot) ? builder.BoundAction(slot) : nullptr;
}

QAction* FrameAction(QWidget* owner, uint32_t command) {
  for (QAction* a : owner->findChildren<QAction*>())
    if (a->data().isValid() && a->data().toUInt() == command && !a->shortcuts().isEmpty()) return a;
  return nullptr;
}

class MenuBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureWidgetApplication();
    owner_ = std::make_unique<QMainWindow>();
    InstallAcceleratorTable(owner_.get(), 128, nullptr);
    builder_ = std::make_unique<MenuBuilder>(owner_.get(), nullptr);
  }
  void TearDown() override {
    builder_.reset();
    owner_.reset();
  }
  QMenu* TopMenu(int position) const { return builder_->TopLevelActions().value(position)->menu(); }

  std::unique_ptr<QMainWindow> owner_;
  std::unique_ptr<MenuBuilder> builder_;
};

TEST_F(MenuBuilderTest, TheBuiltInDescriptionMergesIntoTheSkeletonBetweenDisplayAndWindow) {
  ASSERT_EQ(builder_->InstallMenuDescription(BuiltInMenuDescription()), kMenuInstalled);
  QStringList expected;
  for (int attribute : {1, 2, 3, 4, 5, 6, 21, 7}) expected.append(ListQString(kTitleList, attribute - 1));
  expected.append(QStringLiteral("窗口(&W)"));
  expected.append(QStringLiteral("帮助(&H)"));
  EXPECT_EQ(Titles(builder_->TopLevelActions()), expected);
  // The skeleton's placeholder separator gives way to the File entries.
  EXPECT_EQ(Rows(TopMenu(0)),
            (std::vector<int>{24, 16, -1, 17, 18, -1, 19, 20, 101, -1, 107, -1, 108, 109, 110, -1, 15}));
  EXPECT_EQ(Rows(TopMenu(3)), (std::vector<int>{0, 1, 2, -1, 3, 70, 69, 4, 5, 6, -1, 7, 8, 115, 116, -1, 9, -1, 21}));
  // Edit holds the Action Buttons submenu; the custom-transformation place
  // (row 138, in Transform) is bound but has no item of its own.
  EXPECT_EQ(Rows(TopMenu(1)), (std::vector<int>{25, 26, -1, 111, 112, 113, 114, -1, -2, -1, 48,
                                                49, 50, -1, 139, -1,  27,  119, -1, 81, -1, 80}));
  EXPECT_EQ(Rows(TopMenu(4)), (std::vector<int>{74, 75, 76, 77, 79, 78, -1, 10, 11, 12, 13, -1, 118, -1, 136, 137}));
  uint16_t slot = 0;
  EXPECT_TRUE(FindBoundMenuItem(138, slot));
  EXPECT_EQ(builder_->BoundAction(slot), nullptr);
  // The window commands of the skeleton stay where they were.
  QMenu* window = TopMenu(8);
  ASSERT_EQ(window->actions().size(), 2);
  EXPECT_EQ(window->actions()[0]->data().toUInt(), 57650u);
}

TEST_F(MenuBuilderTest, TheTextSubmenuAndTheColourMenuAreBuiltInPlace) {
  ASSERT_EQ(builder_->InstallMenuDescription(BuiltInMenuDescription()), kMenuInstalled);
  QMenu* display = TopMenu(2);
  QMenu* text = nullptr;
  QMenu* colour = nullptr;
  for (QAction* a : display->actions()) {
    if (a->menu() && a->text() == ResourceQString(kTextSubmenu)) text = a->menu();
    if (a->menu() && a->text() == ListQString(kTitleList, 19)) colour = a->menu();
  }
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->actions().isEmpty());
  EXPECT_EQ(text->actions()[0]->data().toUInt(), 32882u);  // bold, from menu 213
  ASSERT_NE(colour, nullptr);
  // 16 swatches, then the record's own items; its leading separator is
  // dropped like any separator before the level's first item.
  ASSERT_EQ(colour->actions().size(), kColorItemCount + 2);
  EXPECT_EQ(colour->actions()[0]->data().toUInt(), kFirstColorCommand);
  EXPECT_EQ(Rows(colour).back(), 104);
  // The text style row stays bound for the format bar, without an item, and
  // has an item of its own only among the context menu's extra rows.
  std::vector<uint32_t> kinds;
  for (uint16_t slot = 0; slot < 0x2000; ++slot) {
    const MenuItemBinding* bound = BoundItem(slot);
    if (bound != nullptr && bound->row == 98) kinds.push_back(bound->type);
  }
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<uint32_t>{kBoundMenuItem, kBoundControl}));
  ASSERT_NE(builder_->ExtraContextMenu(), nullptr);
  const std::vector<int> extra = Rows(const_cast<QMenu*>(builder_->ExtraContextMenu()));
  EXPECT_EQ(std::count(extra.begin(), extra.end(), 98), 1);
}

TEST_F(MenuBuilderTest, ShortcutsComeFromTheRowStringAndTakeTheKeysOfTheFrameTable) {
  ASSERT_NE(FrameAction(owner_.get(), 57603), nullptr);  // the table's Ctrl+S
  ASSERT_EQ(builder_->InstallMenuDescription(BuiltInMenuDescription()), kMenuInstalled);
  struct Case {
    int32_t row;
    QString text;
    QList<QKeySequence> keys;
  };
  const Case cases[] = {
      {19, QStringLiteral("X#0\tCtrl+S"), {QKeySequence(QStringLiteral("Ctrl+S"))}},
      // Undo changes with Shift: its variant takes Ctrl+Shift+Z from the table.
      {25,
       QStringLiteral("X#0\tCtrl+Z"),
       {QKeySequence(QStringLiteral("Ctrl+Z")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}},
      {99, QStringLiteral("X#0\tShift+Ctrl+T"), {QKeySequence(QStringLiteral("Ctrl+Shift+T"))}},
      {49, QStringLiteral("X#0\tAlt+↑"), {QKeySequence(QStringLiteral("Alt+Up"))}},
      {2, QStringLiteral("X#0\tCtrl+I"), {QKeySequence(QStringLiteral("Ctrl+I"))}},
      {114, QStringLiteral("X#0\tShift+8"), {QKeySequence(QStringLiteral("Ctrl+Del"))}},
      {24, QStringLiteral("X#0\tCtrl+N"), {QKeySequence(QStringLiteral("Ctrl+N"))}},
  };
  for (const Case& c : cases) {
    QAction* item = ItemOfRow(*builder_, c.row);
    ASSERT_NE(item, nullptr) << c.row;
    EXPECT_EQ(item->text(), c.text) << c.row;
    EXPECT_EQ(item->shortcuts(), c.keys) << c.row;
  }
  // The frame table's entries with the same keys gave way.
  EXPECT_EQ(FrameAction(owner_.get(), 57603), nullptr);
  EXPECT_EQ(FrameAction(owner_.get(), 32884), nullptr);  // Ctrl+I went to the intersection
  // Alt+Backspace stays with the table's undo entry.
  QAction* undoEntry = FrameAction(owner_.get(), 57643);
  ASSERT_NE(undoEntry, nullptr);
  EXPECT_EQ(undoEntry->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Alt+Backspace"))});

  // A damaged description takes the installed items away and gives the keys back.
  std::vector<uint8_t> broken(BuiltInMenuDescription().begin(), BuiltInMenuDescription().end());
  broken.back() ^= 1;
  EXPECT_EQ(builder_->InstallMenuDescription(broken), kMenuMalformed);
  ASSERT_NE(FrameAction(owner_.get(), 57603), nullptr);
  EXPECT_EQ(FrameAction(owner_.get(), 57603)->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+S"))});
}

TEST_F(MenuBuilderTest, ShiftShowsTheVariantsShortcutInTheText) {
  ASSERT_EQ(builder_->InstallMenuDescription(BuiltInMenuDescription()), kMenuInstalled);
  uint16_t slot = 0;
  ASSERT_TRUE(FindBoundMenuItem(25, slot));
  const uint32_t undo = kBoundMenuItemBase + slot;
  SetShiftState(false);
  EXPECT_EQ(builder_->FormatShortcutText(undo, QStringLiteral("u")), QStringLiteral("u\tCtrl+Z"));
  SetShiftState(true);
  EXPECT_EQ(builder_->FormatShortcutText(undo, QStringLiteral("u")), QStringLiteral("u\tShift+Ctrl+Z"));
  SetShiftState(false);
  ASSERT_TRUE(FindBoundMenuItem(114, slot));
  EXPECT_EQ(builder_->FormatShortcutText(kBoundMenuItemBase + slot, QStringLiteral("d")), QStringLiteral("d\tDel"));
  // No record: the text as it was.
  EXPECT_EQ(builder_->FormatShortcutText(0x9FFF, QStringLiteral("z")), QStringLiteral("z"));
  uint32_t command = 0;
  EXPECT_TRUE(builder_->LookupCtrlShortcut('Z', false, command));
  EXPECT_EQ(command, undo);
  EXPECT_TRUE(builder_->LookupCtrlShortcut('T', true, command));  // row 99's lower-case 't'
  // Ctrl+Shift+Z is the Undo variant's key, which only the key table knows.
  EXPECT_FALSE(builder_->LookupCtrlShortcut('Z', true, command));
  EXPECT_FALSE(builder_->LookupCtrlShortcut('5', false, command));
}

TEST_F(MenuBuilderTest, SeparatorsNeverLeadNorRepeat) {
  Record root;
  Record file = Titled(1);
  file.Add(kSeparator).Add(Command(22)).Add(kSeparator).Add(kSeparator).Add(Command(16)).Add(kSeparator);
  root.Add(file);
  ASSERT_EQ(builder_->InstallMenuDescription(Description(root)), kMenuInstalled);
  EXPECT_EQ(Rows(TopMenu(0)), (std::vector<int>{24, -1, 16, -1}));
  // Only the merged title's menu changed; the skeleton's Edit keeps its placeholder.
  EXPECT_EQ(Rows(TopMenu(1)), (std::vector<int>{-1}));
}

TEST_F(MenuBuilderTest, EntriesThatBindNothingAreDroppedAndSaidSo) {
  Record root;
  Record file = Titled(1);
  // Numbers 84 to 86 map to no row, 146 lies outside the map, and a word
  // with bit 13 is a dropped entry.
  file.Add(Command(84)).Add(Command(146)).Add(0x2005).Add(Command(22));
  root.Add(file);
  ASSERT_EQ(builder_->InstallMenuDescription(Description(root)), kMenuInstalledWithDrops);
  EXPECT_EQ(Rows(TopMenu(0)), (std::vector<int>{24}));
}

TEST_F(MenuBuilderTest, OwnTitlesArePaddedToAnEvenSize) {
  for (const std::string title : {"Ab", "Abc", ""}) {
    Record root;
    Record own;
    own.title = title;
    own.Add(Command(0));
    root.Add(own);
    ASSERT_EQ(builder_->InstallMenuDescription(Description(root)), kMenuInstalled) << title;
    // A title that no skeleton menu has is a new menu after Display.
    EXPECT_EQ(builder_->TopLevelActions().size(), 6);
    EXPECT_EQ(builder_->TopLevelActions()[3]->text(), QString::fromLatin1(title.c_str()));
    EXPECT_EQ(Rows(TopMenu(3)), (std::vector<int>{0}));
  }
}

TEST_F(MenuBuilderTest, DamagedDescriptionsInstallNothing) {
  Record root;
  Record file = Titled(1);
  file.Add(Command(22)).Add(Command(23));
  root.Add(file);
  const std::vector<uint8_t> good = Description(root);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  Record deep = Titled(4);
  for (int i = 0; i < 40; ++i) {
    Record outer = Titled(4);
    outer.Add(deep);
    deep = outer;
  }
  Record deepRoot;
  deepRoot.Add(deep);
  const std::vector<std::vector<uint8_t>> damaged = {
      Description(root, 1), Description(root, -1), truncated, Description(deepRoot), {},
  };
  for (size_t i = 0; i < damaged.size(); ++i) {
    ASSERT_EQ(builder_->InstallMenuDescription(good), kMenuInstalled);
    EXPECT_EQ(builder_->InstallMenuDescription(damaged[i]), kMenuMalformed) << i;
    // The bare skeleton again, with its placeholder, and no binding left.
    EXPECT_EQ(builder_->TopLevelActions().size(), 5) << i;
    EXPECT_EQ(Rows(TopMenu(0)), (std::vector<int>{-1})) << i;
    uint16_t slot = 0;
    EXPECT_FALSE(FindBoundMenuItem(24, slot)) << i;
    EXPECT_TRUE(builder_->InstalledDescription().empty()) << i;
  }
}

TEST_F(MenuBuilderTest, InstallingAgainReplacesTheItemsAndTheirBindings) {
  ASSERT_EQ(builder_->InstallMenuDescription(BuiltInMenuDescription()), kMenuInstalled);
  Record root;
  Record edit = Titled(2);
  edit.Add(Command(23));
  root.Add(edit);
  ASSERT_EQ(builder_->InstallMenuDescription(Description(root)), kMenuInstalled);
  EXPECT_EQ(builder_->TopLevelActions().size(), 5);
  EXPECT_EQ(Rows(TopMenu(1)), (std::vector<int>{25}));
  EXPECT_EQ(Rows(TopMenu(0)), (std::vector<int>{-1}));
  uint16_t slot = 0;
  EXPECT_FALSE(FindBoundMenuItem(24, slot));
  ASSERT_TRUE(FindBoundMenuItem(25, slot));
  EXPECT_EQ(ItemOfRow(*builder_, 25)->shortcuts().size(), 2);
}

}  // namespace
}  // namespace vgp::testing
