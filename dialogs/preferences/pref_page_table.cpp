// The preference pages' control ids and page descriptions.

#include "dialogs/preferences/pref_page_table.h"

namespace vgp {

namespace {

using SlotRow = std::array<uint16_t, kPrefMostSlots>;

// 0: the slot has no control (colours are drawn buttons the page keeps
// itself; the colour list and the text styles are edited through buttons).
constexpr std::array<SlotRow, kPrefPageKindCount> kControlIds = {{
    {1110, 1108, 1111, 1112, 1115},
    {1159, 1166, 1261, 1262, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1105, 1106, 1159, 1160, 1261, 1262, 1713, 0},
    {1442, 1441, 1553, 1252, 1266, 1556, 1557},
    {1159, 1280, 1266},
    {1256, 1257, 1258, 1259},
    {1252, 1254, 1253, 1255, 0, 1433, 1434, 1700},
}};

}  // namespace

const std::array<PrefPageLayout, kPrefPageKindCount> kPrefPageLayouts = {{
    {175, kPrefPageUnits, 5, 1265, 25},
    {191, kPrefPageColor, 13, 1265, 26},
    {174, kPrefPageText, 8, 1265, 27},
    {287, kPrefPageTools, 7, 1560, 28},
    {239, kPrefPageExport, 3, 1717, 29},
    {238, kPrefPageSampling, 4, 1730, 30},
    {225, kPrefPageSystem, 8, 1260, 31},
}};

int PrefPageControlId(int pageKind, int slot) {
  if (pageKind < 0 || pageKind >= kPrefPageKindCount) return 0;
  if (slot < 0 || slot >= kPrefPageLayouts[static_cast<size_t>(pageKind)].slotCount) return 0;
  return kControlIds[static_cast<size_t>(pageKind)][static_cast<size_t>(slot)];
}

}  // namespace vgp
