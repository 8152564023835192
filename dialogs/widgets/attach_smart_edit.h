#pragma once
// Puts a number field over a template edit of a dialog or page.

#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/smart_edit.h"

namespace vgp {

// The number field under the control id, with the accepted characters (null:
// the number set) and Escape closing the dialog as usual. A plain edit is
// replaced in its place, tab order, layout and state; a control that already
// is a number field takes the new characters. Null when the id has no edit.
// The field belongs to the dialog's widgets and goes with them.
SmartEdit* AttachSmartEdit(DialogControls& controls, int controlId, const char16_t* accepted);

}  // namespace vgp
