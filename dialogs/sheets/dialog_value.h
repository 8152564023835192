#pragma once
// The typed value slots through which the core hands a page or dialog its
// values: the core fills an array of slots, the page asks which control shows
// each slot, and the exchange moves every slot to and from its control by the
// slot's kind, enabling and showing the control on the way.

#include <cstdint>

namespace vgp {

enum DialogValueKind : int32_t {
  kValueRadioGroup = 0,    // radio buttons id .. id + limitHigh; index
  kValueCheckBox = 1,      // 0 / 1
  kValueListChoice = 2,    // list or combo box; selected index
  kValueStateOnly = 3,     // any control: enabling and showing only (also 9, 10, 11, 13, 14)
  kValueStaticText = 4,    // text shown, never read
  kValueInteger = 5,       // slider, or edit of a whole number in [limitLow, limitHigh]
  kValueReal = 6,          // number field or plain edit; double
  kValueStyledText = 7,    // styled-text control; the core's tree, copied in
  kValueTextBuffer = 8,    // edit; text buffer of limitHigh characters, terminator included
  kValueComboChoice = 12,  // as kValueListChoice
  kValueOwnedText = 15,    // edit; text owned by the slot (CoreAlloc), may be null
};

// Slot flags, applied to the control on every exchange.
enum DialogValueFlags : int32_t {
  kValueEnabled = 0x1,
  kValueVisible = 0x2,
};

struct DialogValue {
  int32_t kind = kValueStateOnly;
  int32_t flags = kValueEnabled | kValueVisible;
  union {
    int32_t integer;
    double number;
    void* pointer;  // const char16_t* (4), MfsNode* (7), char16_t* (8, 15)
  } value{};
  // Radio groups: index of the last button; integers: maximum; text buffers:
  // capacity in characters.
  int32_t limitHigh = 0;
  int32_t limitLow = 0;  // integers: minimum
};

}  // namespace vgp
