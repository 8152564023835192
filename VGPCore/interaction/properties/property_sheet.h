#pragma once
// The object-properties sheet as the core runs it: the group states of the
// object it shows, gathered when it opens and applied when it closes; while
// it is open a pick session lets the user click another object, which
// commits the current object's edits and switches the sheet to it. Some
// edits (label text, layer) take effect at once while the sheet is open.

#include <cstdint>
#include <string_view>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/interaction/properties/property_group_table.h"

namespace vgp {

// What the sheet hands the properties dialog: the states of the groups that
// apply (null for the others) and the group whose page is shown.
struct PropertySheetState {
  PropertyField* groups[kPropertyGroupCount] = {};
  int32_t currentGroup = 0;
};

PropertySheetState& PropertySheet();

// Runs the sheet over the object, starting on the initial group when it
// applies (else on the object page); true when it ended with OK. A caller
// that has just created the object says so (its Hidden box stays disabled)
// and learns whether the sheet was cancelled while still on that object.
bool ShowObjectProperties(bool justCreated, GObj* object, int32_t initialGroup, bool* cancelledOnFirst);
// Execute handler 37: the sheet for the most recently selected object, on
// the page it was left on last time.
void ShowSelectionProperties(int32_t argument = 0);

bool Properties_GatherGroups(GObj* object, int32_t groupToKeep);
void Properties_ApplyGroups(bool ok);
void Properties_FreeGroups();
// The pick session's action: the picked object (held by the object page)
// becomes the sheet's object.
int32_t Properties_SwitchObject(void* context);
// The sheet's callback after a control changed; answers whether the pages
// must reload their controls.
int Properties_LiveUpdate(void* sheetState, int reason);

// The group the sheet opens on next time.
int32_t RememberedPropertyGroup();
void SetRememberedPropertyGroup(int32_t group);

// The Shift state when the user picks another object: with Shift held the
// sheet keeps its page. The query is injectable; by default it answers the
// Shift state the shell reported with its last key event.
using ShiftKeyQuery = bool (*)();
void SetShiftKeyQuery(ShiftKeyQuery query);  // nullptr: the default
bool ShiftKeyHeld();

// For the group handlers: the object handed in as just created, and the label
// as the label page found it.
const GObj* PropertiesJustCreatedObject();
void NoteLabelAtGather(const GObj* object, std::u16string_view text, int32_t shown);

}  // namespace vgp
