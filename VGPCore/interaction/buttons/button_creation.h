#pragma once
// Making action buttons: the creation of one button of a type over its
// targets with the defaults each type starts with, and the Action Buttons
// command that builds them from the selection.

#include <cstdint>
#include <vector>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/values/records/animation_setting_record.h"

namespace vgp {

// What a new button takes besides its type and targets.
struct ButtonCreateExtra {
  // Animate buttons: one setting per target, in target order.
  std::vector<AnimationSetting> settings;
};

// A new button of the type (row 70) over the targets at the default place
// for buttons. Hide and show buttons take the remembered options with
// toggling; a move button moves at medium speed; a page link goes to the
// first page, or to the second from the first, and becomes a hyperlink
// button in a one-page document; a presentation whose last child is a page
// link runs in sequence without a pause, any other all at once with a
// minute's pause; an animate button over objects of one type is named after
// them. Interactive: the button's property page opens, Cancel destroys the
// button (null); the new button is then the only selected object. With
// recordUndo the creation is one undo step. Null when memory is short.
GObj* Button_Create(int32_t type, const std::vector<GObj*>& targets, const ButtonCreateExtra* extra, bool interactive,
                    bool recordUndo);

// The options a new hide or show button starts with (fade and select), kept
// by the hide/show property page in the preferences' button flags.
uint16_t RememberedHideShowOptions();
void SetRememberedHideShowOptions(uint16_t options);

// Execute handler 25: a button of the argument's type from the selection;
// the command row of the link item makes a page-link button without
// targets, 11 a hide and a show button as one undo step. 149 and 150 are
// shown for a presentation over link buttons that cannot run in it.
void Command_CreateActionButton(int32_t argument);

}  // namespace vgp
