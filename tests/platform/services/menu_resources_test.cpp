// Checks of the compiled menus and accelerator tables: the menu bars read as the shell
// builds them (order, pop-ups, separators, commands), shortcut texts and access keys
// keep their exact form, and every shown shortcut is one the accelerator table binds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/menu_resources.h"

namespace vgp {
namespace {

// A compact picture of a menu: "P title{...}" for a pop-up, "-" for a separator and
// "<command> text" for an item, so one string states the whole structure.
std::u16string Outline(const std::vector<MenuResourceEntry>& entries) {
  std::u16string out;
  for (const auto& e : entries) {
    if (!out.empty()) out += u" | ";
    switch (e.kind) {
      case MenuEntryKind::kSeparator:
        out += u"-";
        break;
      case MenuEntryKind::kPopup:
        out += u"P " + std::u16string(e.text) + u"{" + Outline(e.entries) + u"}";
        break;
      case MenuEntryKind::kCommand: {
        std::string id = std::to_string(e.command);
        out += std::u16string(id.begin(), id.end()) + u" " + std::u16string(e.text);
        break;
      }
    }
  }
  return out;
}

std::u16string OutlineOf(uint16_t id) {
  auto menu = LoadMenuResource(id);
  if (!menu) return u"(none)";
  return Outline(menu->entries);
}

TEST(MenuResources, TheMenuBarWithoutADocument) {
  EXPECT_EQ(OutlineOf(128),
            u"P 文件(&F){57600 新建文件(&N)\tCtrl+N | 57601 打开(&O)...\tCtrl+O | - | 57665 退出(&Q)} | "
            u"P 编辑(&E){32858 参数选择(&P)...} | P 帮助(&H){- | 57664 关于Quillory(&A)...}");
}

TEST(MenuResources, TheSkeletonThatDescriptionsMergeInto) {
  EXPECT_EQ(OutlineOf(129),
            u"P 文件(&F){-} | P 编辑(&E){-} | P 显示(&D){-} | P 窗口(&W){57650 层叠窗口(&C) | 57651 平铺窗口(&T)} | "
            u"P 帮助(&H){- | 57664 关于Quillory(&A)...}");
}

TEST(MenuResources, TheTextSubmenu) {
  EXPECT_EQ(OutlineOf(213),
            u"32882 粗体(&B)\tCtrl+B | 32884 斜体(&I)\tCtrl+I | 32883 下划线(&U)\tCtrl+U | - | "
            u"32892 增大尺寸(&C)\tAlt+> | 32893 减小尺寸(&D)\tAlt+< | -");
}

TEST(MenuResources, UnknownIdsAnswerNothing) {
  EXPECT_FALSE(LoadMenuResource(127));
  EXPECT_FALSE(LoadMenuResource(65535));
  EXPECT_TRUE(LoadAcceleratorTable(129).empty());
  std::vector<uint16_t> ids = MenuResourceIds();
  EXPECT_EQ(ids, (std::vector<uint16_t>{128, 129, 213}));
}

struct KeyCase {
  uint8_t flags;
  uint16_t key;
  uint32_t command;
};

TEST(MenuResources, TheMainAcceleratorTableInItsOrder) {
  constexpr uint8_t V = kAcceleratorVirtualKey, C = kAcceleratorControl, S = kAcceleratorShift, A = kAcceleratorAlt;
  const KeyCase expected[] = {
      {V, 0x08, 33911},     {V, 0x2E, 57632},        {V | S, 0x70, 57669}, {V, 0x70, 57670},    {V | C, 'Y', 57644},
      {V | A, 0x08, 57643}, {V | C | S, 'Z', 57643}, {V | C, 'N', 57600},  {V | C, 'O', 57601}, {V | C, 'S', 57603},
      {V, 0x75, 57680},     {V | S, 0x75, 57681},    {0, 28, 32847},       {V | C, 'B', 32882}, {V | C, 'I', 32884},
      {V | C, 'U', 32883},  {A, ',', 32893},         {A, '<', 32893},      {A, '.', 32892},     {A, '>', 32892},
      {V | C, '1', 3201},   {V | C, '2', 3202},      {V | C, '3', 3203},   {V | C, '4', 3204},  {V | C, '5', 3205},
      {V | C, '6', 3206},   {V | C, '7', 3207},      {V | C, '8', 3208},   {V | C, '9', 3209},
  };
  auto table = LoadAcceleratorTable(128);
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].flags, expected[i].flags);
    EXPECT_EQ(table[i].key, expected[i].key);
    EXPECT_EQ(table[i].command, expected[i].command);
  }
}

// The shortcut a menu shows must be a key the table binds to that very item.
TEST(MenuResources, EveryShownShortcutIsBound) {
  auto table = LoadAcceleratorTable(128);
  auto bound = [&](uint8_t flags, uint16_t key, uint32_t command) {
    for (const auto& a : table)
      if (a.flags == flags && a.key == key && a.command == command) return true;
    return false;
  };
  int shown = 0;
  for (uint16_t id : {128, 213}) {
    std::vector<MenuResourceEntry> pending = LoadMenuResource(id)->entries;
    while (!pending.empty()) {
      MenuResourceEntry e = pending.back();
      pending.pop_back();
      pending.insert(pending.end(), e.entries.begin(), e.entries.end());
      // The shortcut an item shows follows the tab of its text.
      const size_t tab = e.text.find(u'\t');
      const std::u16string_view shortcut =
          tab == std::u16string_view::npos ? std::u16string_view{} : e.text.substr(tab + 1);
      if (shortcut.empty()) continue;
      ++shown;
      SCOPED_TRACE(std::string(shortcut.begin(), shortcut.end()));
      if (shortcut.substr(0, 5) == u"Ctrl+") {
        ASSERT_EQ(shortcut.size(), 6u);
        EXPECT_TRUE(bound(kAcceleratorVirtualKey | kAcceleratorControl, shortcut[5], e.command));
      } else {
        ASSERT_EQ(shortcut.substr(0, 4), u"Alt+");
        ASSERT_EQ(shortcut.size(), 5u);
        EXPECT_TRUE(bound(kAcceleratorAlt, shortcut[4], e.command));
      }
    }
  }
  EXPECT_EQ(shown, 7);
}

}  // namespace
}  // namespace vgp
