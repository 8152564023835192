#pragma once
// The commands that act on the selected objects as they are: hide and show,
// delete, select their parents or children, mark them, trace them, show their
// labels, give them a line or point style, move them in front or behind, and
// change their sample resolution.

#include <cstdint>

namespace vgp {

// What these commands ask of the in-place text editor, when one is open in
// the front sketch: the editor installs the routines; until then a text edit
// is left alone.
struct TextEditCommands {
  void (*deleteSelection)() = nullptr;
  void (*selectAll)() = nullptr;
};
void InstallTextEditCommands(const TextEditCommands& commands);

// Asked before a delete; false keeps the objects. The script playback's
// question (ConfirmStopPlaybackForDelete) unless another is installed; null
// goes back to it.
using DeleteConfirmation = bool (*)();
void SetDeleteConfirmation(DeleteConfirmation routine);

void Command_Hide(int32_t argument);                     // execute 11
void Command_ShowAllHidden(int32_t argument);            // execute 12
void Command_Delete(int32_t argument);                   // execute 21
void Command_ClearSelection(int32_t argument);           // execute 56
void Command_SelectAll(int32_t genus);                   // execute 23
void Command_SelectParentsOrChildren(int32_t children);  // execute 24
void Command_Mark(int32_t firstSlot);                    // execute 5
void Command_ToggleTrace(int32_t argument);              // execute 19
void Command_ToggleLabels(int32_t show);                 // execute 35
void Command_SetLineOrPointStyle(int32_t argument);      // execute 39
void Command_ChangeLayer(int32_t back);                  // execute 69
void Command_ChangeResolution(int32_t fewer);            // execute 71
// Execute 65: nothing selected, asks whether to start the automatic labels
// afresh; several objects, the dialog that labels them; one, its label shown
// and its label page opened.
void Command_LabelObjects(int32_t argument);

}  // namespace vgp
