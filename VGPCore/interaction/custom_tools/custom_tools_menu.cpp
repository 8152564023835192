// Building and carrying out the custom-tools menu.

#include "VGPCore/interaction/custom_tools/custom_tools_menu.h"

#include <algorithm>
#include <new>
#include <string>

#include "VGPCore/base/wide_strings.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/document/file/core_document.h"
#include "VGPCore/document/file/tool_table.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/document/streams/result_codes.h"
#include "VGPCore/interaction/current_tool.h"
#include "VGPCore/interaction/custom_tools/script_view_services.h"
#include "VGPCore/interaction/custom_tools/tool_apply.h"
#include "VGPCore/interaction/custom_tools/tool_definition.h"
#include "VGPCore/interaction/custom_tools/tool_folder.h"
#include "VGPCore/interaction/custom_tools/tool_table_operations.h"
#include "VGPCore/interaction/document_options/document_options_command.h"
#include "VGPCore/interaction/toolbox.h"
#include "platform/bridge/custom_tools_host.h"
#include "platform/bridge/host_bridge.h"
#include "platform/services/string_list_table.h"

namespace vgp {

namespace {

// Builds a flat list of menu items plus a list of entries that says what each numbered item stands
// for, then carries out the item whose number comes back. BuildCustomToolsMenu gathers the tool
// tables and writes them through MenuBuilder; ExecuteCustomToolsMenuItem looks the number up in
// the same CustomToolsMenu. Both read menu.mode, which decides what is listed and what a chosen
// tool does, so it is set before building and kept until the choice is carried out. Entries point
// to tool tables without owning them, so the tables must still exist by then.
constexpr int kMenuList = 3;
constexpr int kNewToolItem = 3;
constexpr int kToolOptionsItem = 4;
constexpr int kChooseFolderItem = 5;
constexpr int kIgnoreFolderItem = 6;
constexpr int kShowScriptItem = 7;
constexpr int kHideScriptItem = 8;
constexpr int kCurrentDocumentHeader = 13;
constexpr int kOtherDocumentsHeader = 14;
constexpr int kToolFolderHeader = 15;
constexpr int kFromOtherDocumentsHeader = 16;
constexpr int kFromToolFolderHeader = 17;
constexpr int kNoToolItem = 18;
constexpr size_t kTitleLimit = 35;

struct OtherDocument {
  CoreDocument* document = nullptr;
  ToolTable* table = nullptr;
};

bool HasTools(const ToolTable* table) { return table && table->count > 0; }

// Lists each document once, even when the host reports it for several pages; a page that comes
// without a document is traced back through page->document. With no front document nothing is
// excluded, because null documents have been dropped by then.
std::vector<OtherDocument> OtherDocumentsWithTools(const CoreDocument* front) {
  std::vector<OtherDocument> out;
  Host().ForEachOpenDocument(
      [&](CoreDocument* document, Sketch* page, intptr_t) {
        if (!document && page) document = page->document;
        if (!document || document == front || !HasTools(document->toolTable)) return;
        if (std::none_of(out.begin(), out.end(), [&](const OtherDocument& o) { return o.document == document; })) {
          out.push_back(OtherDocument{document, document->toolTable});
        }
      },
      0);
  return out;
}

class MenuBuilder {
 public:
  explicit MenuBuilder(CustomToolsMenu& menu) : menu_(menu) {}

  // Only notes the heading; FlushSection writes it when the next item or submenu arrives, so an
  // empty section leaves no trace. A second call before that replaces the first: with no other
  // documents to list, kFromOtherDocumentsHeader gives way to kFromToolFolderHeader.
  void Section(int item) { menu_.pendingSection = item; }

  int32_t Action(std::u16string text, bool enabled, bool checked, ToolTable* table, int32_t indexOrCommand) {
    FlushSection();
    // Building does not reset nextId, so a rebuild counts on instead of reusing numbers. In a new
    // menu the three commands take 3000 to 3002 and the front document's first tool 3003.
    const int32_t id = menu_.nextId++;
    PopupMenuItem item;
    item.kind = PopupMenuItem::kAction;
    item.id = id;
    item.text = std::move(text);
    item.enabled = enabled;
    item.checked = checked;
    menu_.items.push_back(std::move(item));
    menu_.entries.push_back(CustomToolsMenuEntry{id, table, indexOrCommand});
    return id;
  }
  // Adds no entry, so ExecuteCustomToolsMenuItem finds nothing to carry out for such an item.
  void Grey(std::u16string text) {
    FlushSection();
    PopupMenuItem item;
    item.kind = PopupMenuItem::kAction;
    item.text = std::move(text);
    item.enabled = false;
    menu_.items.push_back(std::move(item));
  }
  void Separator() {
    PopupMenuItem item;
    item.kind = PopupMenuItem::kSeparator;
    menu_.items.push_back(item);
  }
  void BeginSubmenu(std::u16string title) {
    FlushSection();
    PopupMenuItem item;
    item.kind = PopupMenuItem::kSubmenuBegin;
    item.text = std::move(title);
    menu_.items.push_back(std::move(item));
  }
  void EndSubmenu() {
    PopupMenuItem item;
    item.kind = PopupMenuItem::kSubmenuEnd;
    menu_.items.push_back(item);
  }

  // In kMenuApplyAtOnce a row is enabled only when the selection fits the tool's givens at least
  // once, and the title is told how often: 3 fits give a title for 3, while 0 fits give a grey row
  // titled as for 1. A missing sketch counts as 0 fits. The other modes enable each row.
  void Tools(ToolTable* table) {
    ToolTable* currentTable = nullptr;
    int32_t currentIndex = -1;
    GetCurrentTool(&currentTable, &currentIndex);
    for (int32_t i = 0; i < table->count; ++i) {
      const Sketch* tool = table->entries[i].toolSketch;
      int32_t applications = 1;
      bool enabled = true;
      if (menu_.mode == kMenuApplyAtOnce) {
        applications = tool ? MatchSelectionToToolGivens(tool, nullptr) : 0;
        enabled = applications >= 1;
      }
      Action(ToolTitleText(tool, std::max(applications, 1)), enabled, currentTable == table && currentIndex == i, table,
             i);
    }
  }

 private:
  void FlushSection() {
    if (menu_.pendingSection == 0) return;
    // A heading that opens the menu, as in kMenuCopyFromOthers, gets no line above it.
    if (!menu_.items.empty()) Separator();
    PopupMenuItem header;
    header.kind = PopupMenuItem::kHeader;
    header.text = GetListString(kMenuList, menu_.pendingSection);
    header.enabled = false;
    menu_.items.push_back(std::move(header));
    menu_.pendingSection = 0;
  }
  CustomToolsMenu& menu_;
};

CustomToolsMenuEntry* FindEntry(CustomToolsMenu& menu, int32_t id) {
  for (CustomToolsMenuEntry& entry : menu.entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void SelectCustomToolsEntry() {
  uint16_t group = 0;
  uint16_t entry = 0;
  if (FindToolboxToolTop(kCustomToolsTool, group, entry)) SelectToolboxEntryInFront(group, entry);
}

void RunCommand(int32_t command) {
  switch (command) {
    case kCommandChooseFolder:
      ChooseToolFolder();
      break;
    case kCommandIgnoreFolder:
      IgnoreToolFolder();
      break;
    case kCommandNewTool:
      DefineToolFromSelection();
      break;
    case kCommandToolOptions:
      Host().RunDialogOfKind(0, nullptr, kDialogDocumentOptions, nullptr, kDocumentOptionsHelpTopic);
      break;
    case kCommandToggleScriptView:
      SetScriptViewShown(!IsScriptViewShown());
      break;
    default:
      break;
  }
}

}  // namespace

bool IsScriptViewShown() { return ScriptView().IsVisible(); }
void SetScriptViewShown(bool shown) { ScriptView().Show(shown); }

std::u16string MenuDocumentTitle(std::u16string_view title) {
  // The cut comes before the ending is tested: "Circles.vgp" shrinks from 11 units to 7, and a cut
  // of 35 units that still has the ending shrinks to 31.
  std::u16string cut(WideCutAtCharacter(title, kTitleLimit));
  if (IsToolDocumentPath(cut)) cut.resize(cut.size() - 4);
  return cut;
}

bool BuildCustomToolsMenu(CustomToolsMenu& menu) {
  menu.items.clear();
  menu.entries.clear();
  menu.pendingSection = 0;
  try {
    MenuBuilder build(menu);
    Sketch* front = FrontSketch();
    CoreDocument* frontDocument = FrontDocument();
    ToolTable* frontTools = frontDocument && HasTools(frontDocument->toolTable) ? frontDocument->toolTable : nullptr;
    const std::vector<OtherDocument> others = OtherDocumentsWithTools(frontDocument);
    const bool folderTools = CountToolFolderTools(nullptr, nullptr);
    const bool anyTool = frontTools || !others.empty() || folderTools;

    if (menu.mode != kMenuCopyFromOthers) {
      build.Action(GetListString(kMenuList, kNewToolItem), front && front->selectionHead, false, nullptr,
                   kCommandNewTool);
      build.Action(GetListString(kMenuList, kToolOptionsItem), anyTool && front, false, nullptr, kCommandToolOptions);
      build.Action(GetListString(kMenuList, IsScriptViewShown() ? kHideScriptItem : kShowScriptItem), anyTool, false,
                   nullptr, kCommandToggleScriptView);
      if (frontTools) {
        build.Section(kCurrentDocumentHeader);
        build.Tools(frontTools);
      }
    }
    if (anyTool || menu.mode == kMenuToolbox) {
      build.Section(menu.mode == kMenuCopyFromOthers ? kFromOtherDocumentsHeader : kOtherDocumentsHeader);
      for (const OtherDocument& other : others) {
        build.BeginSubmenu(MenuDocumentTitle(ToolsHost().DocumentTitle(other.document)));
        build.Tools(other.table);
        build.EndSubmenu();
      }
      build.Section(menu.mode == kMenuCopyFromOthers ? kFromToolFolderHeader : kToolFolderHeader);
      for (const ToolFolderDocument& document : ToolFolderDocuments()) {
        if (!HasTools(document.table)) continue;
        build.BeginSubmenu(document.name);
        build.Tools(document.table);
        build.EndSubmenu();
      }
    }
    // A heading still waiting here belongs to a section that stayed empty; dropping it keeps it
    // from landing above the folder command or the grey item.
    menu.pendingSection = 0;
    if (menu.mode == kMenuCopyFromOthers && others.empty() && !folderTools) {
      build.Grey(GetListString(kMenuList, kNoToolItem));
    }
    if (menu.mode != kMenuCopyFromOthers) {
      build.Separator();
      if (menu.shiftHeld)
        build.Action(GetListString(kMenuList, kIgnoreFolderItem), true, false, nullptr, kCommandIgnoreFolder);
      else
        build.Action(GetListString(kMenuList, kChooseFolderItem), true, false, nullptr, kCommandChooseFolder);
    }
  } catch (const std::bad_alloc&) {
    menu.items.clear();
    menu.entries.clear();
    return false;
  }
  return true;
}

// The result says whether the item could be looked up, not whether its action succeeded: a tool
// that cannot be acquired or copied still gives true.
bool ExecuteCustomToolsMenuItem(CustomToolsMenu& menu, int32_t id) {
  CustomToolsMenuEntry* found = FindEntry(menu, id);
  if (!found) return false;
  // Taken by value so that table and index stay usable whatever happens to menu.entries while the
  // action runs.
  const CustomToolsMenuEntry entry = *found;
  if (!entry.table) {
    RunCommand(entry.indexOrCommand);
    return true;
  }
  // The table may have changed since the menu was built, so the stored index is checked against
  // the present count.
  if (entry.indexOrCommand < 0 || entry.indexOrCommand >= entry.table->count) return false;
  ToolTableEntry& tool = entry.table->entries[entry.indexOrCommand];
  switch (menu.mode) {
    case kMenuApplyAtOnce: {
      Sketch* front = FrontSketch();
      if (!front) return true;
      Sketch* applied = nullptr;
      // A successful acquire is paired with the release below, and the tool sketch is used only
      // between the two.
      if (AcquireToolEntry(entry.table, entry.indexOrCommand, &applied) != kResultOk) return true;
      Sketch* previous = nullptr;
      // The tool is applied with the front sketch as the current one; the previous one is restored
      // before an error is shown.
      SetCurrentSketch(front, &previous);
      const int32_t result = Tool_Apply(applied);
      SetCurrentSketch(previous);
      ReleaseToolEntry(entry.table, entry.indexOrCommand);
      if (IsFailure(result) && result != kToolGivenNotFound) Error_Show(result, false);
      return true;
    }
    case kMenuCopyFromOthers: {
      CoreDocument* document = FrontDocument();
      if (!document) return true;
      Sketch* copy = DuplicateToolSketch(tool.toolSketch);
      if (!copy || InsertPageOrTool(document, kAddTool, copy, nullptr) != kResultOk) {
        // A copy that was not inserted is still this function's to destroy; after a successful
        // insertion it is left to the document.
        if (copy) Sketch_Destroy(copy);
        Error_Show(kResultOutOfMemory, false);
        return true;
      }
      // The flag goes to the last entry, where the new tool is expected: index 3 when the table
      // now holds 4.
      SetToolEntryFlags(document->toolTable, GetToolTableCount(document->toolTable) - 1, kToolAdded);
      document->modified = 1;
      return true;
    }
    default:
      // The toolbox entry comes first, then the table's tool, then the applied tool. If the table
      // refuses, the default tool replaces the custom-tools entry already selected.
      SelectCustomToolsEntry();
      if (!ToolTable_SelectTool(entry.table, entry.indexOrCommand)) {
        SelectDefaultTool();
        return true;
      }
      SelectAppliedCustomTool(&tool);
      if (menu.shiftHeld && !IsScriptViewShown()) SetScriptViewShown(true);
      return true;
  }
}

bool ReselectCurrentCustomTool() {
  ToolTable* table = nullptr;
  int32_t index = 0;
  // The remembered index is checked again because the table may have shrunk since.
  if (!GetCurrentTool(&table, &index) || !table || index < 0 || index >= table->count) return false;
  SelectCustomToolsEntry();
  if (!ToolTable_SelectTool(table, index)) {
    SelectDefaultTool();
    return true;
  }
  SelectAppliedCustomTool(&table->entries[index]);
  return true;
}

bool BuildToolboxCustomToolsMenu(CustomToolsMenu& menu) {
  const uint32_t keys = ToolsHost().ModifierKeysDown();
  menu.shiftHeld = (keys & kModifierShift) != 0;
  // Alt sets the mode and Shift is kept apart, so with both held the tools apply at once and the
  // last command ignores the folder.
  menu.mode = (keys & kModifierAlt) ? kMenuApplyAtOnce : kMenuToolbox;
  return BuildCustomToolsMenu(menu);
}

}  // namespace vgp
