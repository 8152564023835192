#pragma once
// What the custom-tools menu and the tool folder ask of the windows around
// the core: showing a pop-up menu described as data, picking a folder, the
// title of an open document, and which modifier keys are down now. Kept
// apart from the main host bridge so that its users stay few. The shell
// installs the Qt implementation; tests install a recording fake.

#include <cstdint>
#include <string>

#include "platform/bridge/popup_menu_model.h"

namespace vgp {

struct CoreDocument;

// Modifier keys as ModifierKeysDown reports them.
inline constexpr uint32_t kModifierShift = 0x1;
inline constexpr uint32_t kModifierControl = 0x2;
inline constexpr uint32_t kModifierAlt = 0x4;

struct ToolFolderDialogTexts {
  std::u16string title;
  std::u16string prompt;
  std::u16string checkBox;  // "create tool documents in the chosen folder"
  std::u16string button;
};

class CustomToolsHost {
 public:
  virtual ~CustomToolsHost() = default;
  // Shows the menu at the pointer; the chosen item's identifier, 0 for none.
  virtual int32_t TrackPopupMenu(const PopupMenuModel& menu) {
    (void)menu;
    return 0;
  }
  // A folder picker preset with the folder and the check box; true on OK,
  // with both updated.
  virtual bool RunToolFolderDialog(const ToolFolderDialogTexts& texts, std::u16string& folder, bool& create) {
    (void)texts;
    (void)folder;
    (void)create;
    return false;
  }
  // The title the shell shows for an open document (empty when unknown).
  virtual std::u16string DocumentTitle(const CoreDocument* document) {
    (void)document;
    return {};
  }
  // The keys' state at this moment, not the queued one.
  virtual uint32_t ModifierKeysDown() { return 0; }
};

// The installed set, else a silent one that answers "no" to everything.
CustomToolsHost& ToolsHost();
// Installs a set (not owned); nullptr goes back to the silent one.
void InstallCustomToolsHost(CustomToolsHost* host);

}  // namespace vgp
