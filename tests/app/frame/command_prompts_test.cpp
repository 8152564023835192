// The status-bar prompts of window commands, by the range each falls in:
// custom transformations, bound core menu items, help links, the custom-tool
// menu, and every other command's own string up to its tooltip.

#include "app/frame/command_prompts.h"

#include <gtest/gtest.h>

#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/resource_text.h"

namespace vgp {
namespace {

struct PromptCase {
  uint32_t command;
  const char16_t* prompt;
};

TEST(CommandPrompts, EachRangeTakesItsTextFromItsOwnPlace) {
  const PromptCase cases[] = {
      {3201, u"将选定对象转换为图片"},  // the first custom transformation
      {3456, u"将选定对象转换为图片"},  // the last
      {3000, u"由选定对象新建一个自定义工具"},
      {3001, u"使用工具选项对话框管理自定义工具"},
      {3002, u"以脚本方式显示当前选定工具"},
      {3003, u"选择这个工具用于此绘图"},
      {3199, u"选择这个工具用于此绘图"},
      {34013, u"构造线段"},  // the part before the tooltip
      {57632, u"删除选定对象"},
      {59999, u""},   // a command without a string
      {0x9000, u""},  // a core item that is not bound
  };
  for (const PromptCase& c : cases) {
    EXPECT_EQ(CommandPromptText(c.command), QString::fromUtf16(c.prompt)) << c.command;
  }
  EXPECT_EQ(CommandPromptText(45056), ListQString(24, 1));
  EXPECT_EQ(CommandPromptText(45119), ListQString(24, 1));
  EXPECT_FALSE(ListQString(24, 1).isEmpty());
}

TEST(CommandPrompts, ABoundCoreItemShowsTheDescriptionOfItsCommandRow) {
  ASSERT_TRUE(ReserveMenuItemBindings(2));
  MenuItemRef item;
  item.itemId = 0x9000;
  const int32_t first = BindMenuItem(item, 5);
  const int32_t second = BindMenuItem(item, 3);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(CommandPromptText(0x9000 + static_cast<uint32_t>(first)), ListQString(4, 5));
  EXPECT_EQ(CommandPromptText(0x9000 + static_cast<uint32_t>(second)), ListQString(4, 3));
  EXPECT_NE(ListQString(4, 5), ListQString(4, 3));
  UnbindMenuItem(static_cast<uint16_t>(second));
  EXPECT_TRUE(CommandPromptText(0x9000 + static_cast<uint32_t>(second)).isEmpty());
  FreeMenuItemBindings();
}

}  // namespace
}  // namespace vgp
