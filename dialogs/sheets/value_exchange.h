#pragma once
// Moving one value slot to or from its control by the slot's kind; the
// common exchange of the property pages and of several command dialogs.

#include "dialogs/sheets/dialog_value.h"
#include "dialogs/widgets/dialog_controls.h"
#include "dialogs/widgets/exchange_context.h"

namespace vgp {

// Loads (load true) or saves the slot through the control with the id, then
// enables and shows the control (a radio group: every button) by the slot's
// flags. A control id of 0 or a control the dialog lacks does nothing; a
// disabled control is not read, its slot keeping what the core gave it.
// False when the control refused its value; a message has then been shown
// and the control holds the focus. `reportEmpty`: an empty real edit is
// refused too.
bool ExchangeDialogItemValue(DialogControls& dialog, DialogValue& slot, int controlId, bool load, bool reportEmpty,
                             ExchangeContext& context);

// Reads a whole number as typed into an edit: blanks around it allowed, no
// sign, at most 4294967295. False for anything else, the empty text included.
bool ReadUnsignedText(const QString& text, uint32_t* value);

}  // namespace vgp
