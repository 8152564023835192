// Naming a new tool.

#include "VGPCore/interaction/custom_tools/tool_naming.h"

#include <string>

#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Finds a free name for a new tool and has the user confirm it. AskNewToolName starts from the
// proposal of ProposeToolName and repeats the dialog until a name is settled or the user cancels.
// It only reports the choice; removing a tool that is to be replaced is left to the caller.
constexpr uint16_t kToolNamePattern = 1390;
constexpr int kMessageList = 9;
constexpr int kDuplicateTitleItem = 29;
constexpr int kDuplicateQuestionItem = 30;
constexpr size_t kNameLimit = 255;

const ToolTable* FrontToolTable() {
  const CoreDocument* document = FrontDocument();
  return document ? document->toolTable : nullptr;
}

// The pattern's "%i" replaced by the number.
std::u16string FormatPattern(const std::u16string& pattern, int number) {
  std::u16string out = pattern;
  const size_t at = out.find(u"%i");
  const std::string digits = std::to_string(number);
  const std::u16string wide(digits.begin(), digits.end());
  // A pattern without "%i" gets the number at its end, so successive proposals still differ.
  if (at == std::u16string::npos) return out + wide;
  out.replace(at, 2, wide);
  return out;
}

}  // namespace

std::u16string ProposeToolName(const ToolTable* table) {
  const std::u16string pattern = LoadString(kToolNamePattern);
  for (int n = 1;; ++n) {
    // The name is cut before it is tested, so the name found free is the one returned.
    std::u16string name = FormatPattern(pattern, n).substr(0, kNameLimit);
    if (!table || ToolTable_IsNameFree(table, name)) return name;
  }
}

int32_t AskNewToolName(std::u16string& name) {
  name = ProposeToolName(FrontToolTable());
  HostBridge& host = Host();
  for (;;) {
    if (!host.RunToolNameDialog(name)) return 0;
    if (name.size() > kNameLimit) name.resize(kNameLimit);
    const ToolTable* table = FrontToolTable();
    if (!table || ToolTable_IsNameFree(table, name)) return 1;
    std::u16string question = GetListString(kMessageList, kDuplicateQuestionItem);
    // Declining the replacement reopens the dialog with the refused name.
    if (host.ShowMessageBoxTitled(kDuplicateTitleItem, question, kMessageYesNo)) return 1;
  }
}

}  // namespace vgp
