#pragma once
// Which control of a property page shows each field of its property group,
// and how the field's value moves to and from that control. The core's
// property groups carry values and states only; the kind of each field is
// the page's knowledge and lives here beside the control ids.

#include "dialogs/sheets/dialog_value.h"

namespace vgp {

inline constexpr int kPropertyAspectCount = 17;
inline constexpr int kPropertySlotLimit = 14;

// The control id of the slot of an aspect's page, 0 when the slot has none
// (also for an aspect or slot out of range).
int PropPageControlId(int aspect, int slot);

// How the slot's value is exchanged: its kind, and for a radio group the
// index of its last button.
struct PropertySlotForm {
  DialogValueKind kind = kValueStateOnly;
  int lastRadio = 0;
};
PropertySlotForm PropertySlotFormOf(int aspect, int slot);

}  // namespace vgp
