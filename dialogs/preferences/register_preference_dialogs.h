#pragma once
// Registers the preferences sheet (kinds 5 and 22) and the font dialog
// (kind 6) with the host bridge, and makes the core list the old documents'
// code pages in the sheet's order; false takes them back out.

namespace vgp {

void RegisterPreferenceDialogs(bool install);

}  // namespace vgp
