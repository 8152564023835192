#pragma once
// The values a page of the preferences sheet shows, as the core hands them
// over: each page is a record of typed items, and the sheet binds item i of a
// page to a control of that page's dialog template. The core never gives the
// sheet the preferences themselves, only these items, and takes them back
// when the sheet closes with OK.

#include <cstdint>
#include <vector>

namespace vgp {

// How the page shows an item.
enum GroupItemKind : uint32_t {
  kItemRadio = 0,
  kItemCheck = 1,
  kItemChoice = 2,       // a choice from a list
  kItemFieldText = 4,    // a text shown beside a field (owned FieldText81)
  kItemInteger = 5,      // an integer field within the limits
  kItemReal = 6,         // a real field within the limits
  kItemColor = 9,        // a colour, red in the low byte
  kItemColorList = 10,   // an owned CustomColorList
  kItemListChoice = 12,  // a choice from a list that the page fills itself
  kItemTextStyles = 14,  // an owned TextStyleSet
};

// Item flags: bit 0 enables the control.
inline constexpr uint32_t kItemEnabled = 3;
inline constexpr uint32_t kItemDisabled = 2;
// A check box that enables other controls of its page.
inline constexpr uint32_t kItemEnablingCheck = 7;

union GroupValue {
  int32_t integer;
  double real;
  void* data;  // owned by the record
};
static_assert(sizeof(GroupValue) == 8);

struct GroupValueItem {
  uint32_t kind = kItemCheck;
  uint32_t flags = kItemEnabled;
  GroupValue value = {.real = 0.0};
  int32_t upper = 0;  // largest value or choice index
  int32_t lower = 0;  // smallest value
};

// One page's items. Present from the first gather of a run to its end.
struct GroupValueRecord {
  bool present = false;
  std::vector<GroupValueItem> items;
};

// A text beside a field: a unit's name.
inline constexpr size_t kFieldTextCapacity = 81;
struct FieldText81 {
  char16_t text[kFieldTextCapacity] = {};
};

}  // namespace vgp
