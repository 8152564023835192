#pragma once
// The custom-tools menu: every custom tool the user can apply (the front
// document's, the other open documents', the tool folder's) with the commands
// around them, built as a menu model that the host shows, and the choice
// carried out.

#include <cstdint>
#include <vector>

#include "platform/bridge/popup_menu_model.h"

namespace vgp {

struct ToolTable;

enum CustomToolsMenuMode : int32_t {
  kMenuToolbox = 0,         // the toolbox's custom-tools button
  kMenuCopyFromOthers = 1,  // the document options dialog copies tools of other documents
  kMenuApplyAtOnce = 2,     // the toolbox's pop-up opened with Alt held: a tool applies to the selection
};

enum CustomToolsCommand : int32_t {
  kCommandChooseFolder = 0,
  kCommandIgnoreFolder = 1,
  kCommandNewTool = 2,
  kCommandToolOptions = 3,
  kCommandToggleScriptView = 4,
};

inline constexpr int32_t kFirstCustomToolsItemId = 3000;

struct CustomToolsMenuEntry {
  int32_t id = 0;
  ToolTable* table = nullptr;  // none for a command
  int32_t indexOrCommand = 0;
};

struct CustomToolsMenu {
  int32_t mode = kMenuToolbox;
  bool shiftHeld = false;
  PopupMenuModel items;
  std::vector<CustomToolsMenuEntry> entries;
  int32_t nextId = kFirstCustomToolsItemId;
  int32_t pendingSection = 0;  // item of string list 3 shown before the next item; 0 none
};

// Fills the menu for its mode; false (the menu emptied) when memory is short.
bool BuildCustomToolsMenu(CustomToolsMenu& menu);
// Carries out the item; true when it was one of the menu's.
bool ExecuteCustomToolsMenuItem(CustomToolsMenu& menu, int32_t id);
// The menu of the toolbox's custom-tools entry: mode 2 while Alt is held
// (the chosen tool applies at once), with the Shift state noted; false (the
// menu emptied) when memory is short.
bool BuildToolboxCustomToolsMenu(CustomToolsMenu& menu);

// Makes the custom tool that was current last current again, through the
// toolbox and its table (the default tool when that fails); false when no
// custom tool is remembered.
bool ReselectCurrentCustomTool();

// Whether the script view is shown; the menu toggles it.
bool IsScriptViewShown();
void SetScriptViewShown(bool shown);

// A document title as the menu lists it: cut to 35 units on a character
// boundary, without a final ".vgp" in any case.
std::u16string MenuDocumentTitle(std::u16string_view title);

}  // namespace vgp
