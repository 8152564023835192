#pragma once
// The pages of the preferences sheet as data: which control shows each value
// slot of a page, and each page's template, slot count, extent control and
// help topic, by page kind (the core's group number).

#include <array>
#include <cstddef>
#include <cstdint>

namespace vgp {

enum PrefPageKind : int {
  kPrefPageUnits = 0,
  kPrefPageColor = 1,
  kPrefPageText = 2,
  kPrefPageTools = 3,
  kPrefPageExport = 4,
  kPrefPageSampling = 5,
  kPrefPageSystem = 6,
  kPrefPageKindCount = 7,
};

// The slots of the widest page (colour: four controls, eight colours and one
// colour only the core reads).
inline constexpr int kPrefMostSlots = 13;

// The control that shows slot `slot` of the page of kind `pageKind`; 0 when
// the slot has none or either number lies outside the table.
int PrefPageControlId(int pageKind, int slot);

struct PrefPageLayout {
  int templateId;
  int pageKind;
  int slotCount;
  int extentControl;
  int helpTopic;
};

// By page kind, in the order the sheet adds them.
extern const std::array<PrefPageLayout, kPrefPageKindCount> kPrefPageLayouts;

// The apply-scope check boxes of the units, colour and text pages and of the
// text-style dialog.
inline constexpr int kScopeCurrentSketchBox = 1264;
inline constexpr int kScopeNewSketchesBox = 1265;

}  // namespace vgp
