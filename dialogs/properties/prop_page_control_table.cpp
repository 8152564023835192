// The control table of the property pages, and the forms of their fields.

#include "dialogs/properties/prop_page_control_table.h"

#include <cstdint>

namespace vgp {

namespace {

// Rows by aspect, columns by slot; 0 where the slot has no control.
constexpr uint16_t kControlIds[kPropertyAspectCount][kPropertySlotLimit] = {
    /* 0 object */ {0, 0, 1066, 0, 1015, 1016, 1159, 1071},
    /* 1 label */ {1064, 1065, 1067, 1100},
    /* 2 marker */ {1380, 1384, 1385, 1386, 1340},
    /* 3 opacity */ {1440, 1159},
    /* 4 plot */ {1075, 1073, 1125, 1126, 1127, 0, 1159, 1437},
    /* 5 value */ {1078, 1266, 1252, 0, 1715},
    /* 6 animation */ {0, 0, 0, 0, 0, 1330, 1322, 1323, 1133, 1310, 1313, 1315, 1317, 1319},
    /* 7 hide/show button */ {1266, 1129, 1159},
    /* 8 move button */ {1130, 1266},
    /* 9 scroll button */ {1145},
    /* 10 link button */ {1203, 1213, 1214, 1153},
    /* 11 presentation button */ {1305, 1160, 1159, 1161, 1266, 1252, 1253},
    /* 12 iteration */ {1281, 1266, 1294},
    /* 13 parameter */ {1253, 1254, 1307, 1257, 1258, 1266},
    /* 14 table */ {1159},
    /* 15 axis */ {1380},
    /* 16 function */ {1561, 1261},
};

constexpr PropertySlotForm kState{kValueStateOnly, 0};
constexpr PropertySlotForm kCheck{kValueCheckBox, 0};
constexpr PropertySlotForm kReal{kValueReal, 0};
constexpr PropertySlotForm kWhole{kValueInteger, 0};
constexpr PropertySlotForm kCombo{kValueComboChoice, 0};
constexpr PropertySlotForm kText{kValueTextBuffer, 0};
constexpr PropertySlotForm Radio(int lastIndex) { return {kValueRadioGroup, lastIndex}; }

// The same shape as the control ids; a slot without a control is state only.
constexpr PropertySlotForm kForms[kPropertyAspectCount][kPropertySlotLimit] = {
    /* 0 object: the description is the page's own to show */
    {kState, kState, kCheck, kState, kState, kState, kCheck, kState},
    /* 1 label */ {kText, kCheck, kState, kCheck, kWhole},
    /* 2 marker */ {Radio(3), kCombo, kCheck, Radio(3), Radio(1)},
    /* 3 opacity */ {kReal, kCheck},
    /* 4 plot */ {kWhole, Radio(1), kState, kReal, kReal, kState, kCheck, kCombo},
    /* 5 value */ {kCombo, Radio(2), kReal, kWhole, kCheck},
    /* 6 animation */
    {kState, kState, kState, kState, kWhole, kWhole, kWhole, kReal, kCheck, Radio(1), kReal, kReal, kReal, kReal},
    /* 7 hide/show button */ {Radio(2), kCheck, kCheck},
    /* 8 move button */ {kCombo, Radio(1)},
    /* 9 scroll button */ {Radio(1)},
    /* 10 link button */ {Radio(1), kWhole, kWhole, kText},
    /* 11 presentation button */ {Radio(1), kCheck, kCheck, kCheck, Radio(2), kReal, kReal},
    /* 12 iteration */ {kWhole, Radio(1), Radio(1), kWhole},
    /* 13 parameter */ {kReal, kReal, kReal, kReal, kReal, Radio(1)},
    /* 14 table */ {kCheck},
    /* 15 axis */ {Radio(1)},
    /* 16 function */ {kWhole, kCheck},
};

bool InTable(int aspect, int slot) {
  return aspect >= 0 && aspect < kPropertyAspectCount && slot >= 0 && slot < kPropertySlotLimit;
}

}  // namespace

int PropPageControlId(int aspect, int slot) { return InTable(aspect, slot) ? kControlIds[aspect][slot] : 0; }

PropertySlotForm PropertySlotFormOf(int aspect, int slot) {
  return InTable(aspect, slot) ? kForms[aspect][slot] : kState;
}

}  // namespace vgp
