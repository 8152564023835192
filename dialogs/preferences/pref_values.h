#pragma once
// The preferences sheet's value slots over the core's page items. The pages
// exchange with the slots; after each saving exchange the slots go back into
// the core's items, the core's change callback runs, and what it changed
// (limits, converted values, the unit texts, a reset) comes back into the slots.
// Each page's slots keep their address for the life of the sheet.

#include <array>

#include "VGPCore/document/preferences/preferences_run.h"
#include "dialogs/preferences/pref_page_table.h"
#include "dialogs/sheets/dialog_value.h"

namespace vgp {

class PrefValueMirror {
 public:
  explicit PrefValueMirror(PreferencesRunState& run) : run_(run) { FromCore(); }

  // The slots of a page, or null when the core gave the page no values.
  DialogValue* Values(int pageKind);
  bool Present(int pageKind) const;
  PreferencesRunState& Run() const { return run_; }

  // Every present group's items into its slots.
  void FromCore();
  // The values the pages edit back into the items (owned data is edited in place).
  void ToCore();

 private:
  PreferencesRunState& run_;
  std::array<std::array<DialogValue, kPrefMostSlots>, kPrefPageKindCount> slots_{};
  std::array<bool, kPrefPageKindCount> present_{};
};

}  // namespace vgp
