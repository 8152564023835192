// Prompts of the window commands, by the range a command falls in.

#include "app/frame/command_prompts.h"

#include <array>

#include "VGPCore/interaction/menu_bindings.h"
#include "app/frame/resource_text.h"

namespace vgp {

namespace {

// Each range's prompt: an item of a string list, or a string of the table.
struct PromptRange {
  uint32_t first;
  uint32_t last;
  int list;       // 0: the string table
  int item;       // the list's item; -1: the bound command row's item
  uint16_t text;  // the string, when list is 0
};

constexpr int kCommandDescriptionList = 4;
constexpr int kHelpNameList = 24;
constexpr uint32_t kFirstBoundMenuItem = 0x9000;

constexpr std::array<PromptRange, 7> kPromptRanges = {{
    {3201, 3456, kCommandDescriptionList, 138, 0},  // custom transformations
    {kFirstBoundMenuItem, 0xAFFF, kCommandDescriptionList, -1, 0},
    {45056, 45119, kHelpNameList, 1, 0},  // the help menu's links
    {3000, 3000, 0, 0, 1379},             // the custom-tool menu's commands, then its tools
    {3001, 3001, 0, 0, 1380},
    {3002, 3002, 0, 0, 1381},
    {3003, 3199, 0, 0, 1382},
}};

// List texts come through a buffer of 256 characters.
constexpr qsizetype kListTextLimit = 255;

QString ListPrompt(int list, int item) { return ListQString(list, item).left(kListTextLimit); }

}  // namespace

QString CommandPromptText(uint32_t command) {
  for (const PromptRange& range : kPromptRanges) {
    if (command < range.first || command > range.last) continue;
    if (range.list == 0) return ResourceQString(range.text);
    if (range.item >= 0) return ListPrompt(range.list, range.item);
    const MenuItemBinding* binding = BoundItem(static_cast<uint16_t>(command - kFirstBoundMenuItem));
    return binding ? ListPrompt(range.list, static_cast<int>(binding->row)) : QString();
  }
  // Any other command's prompt is its own string, up to the tooltip that may follow a line break.
  if (command > 0xFFFF) return {};
  const QString text = ResourceQString(static_cast<uint16_t>(command));
  return text.section(u'\n', 0, 0);
}

}  // namespace vgp
