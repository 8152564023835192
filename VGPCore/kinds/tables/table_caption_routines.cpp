// The caption routines tables call through.

#include "VGPCore/kinds/tables/table_caption_routines.h"

namespace vgp {
namespace {
// These wrappers let table code reach caption functions that are installed at run time.
// SetTableCaptionRoutines replaces the whole set, so a pointer left null in the new set switches
// that service off. Each wrapper tests its own pointer before calling, so a partly filled set
// works.
TableCaptionRoutines g_routines;
}  // namespace

void SetTableCaptionRoutines(const TableCaptionRoutines& routines) { g_routines = routines; }
const TableCaptionRoutines& CurrentTableCaptionRoutines() { return g_routines; }

void Table_LayoutCaption(GObj* table, MfsNode* caption) {
  if (g_routines.layout && caption) g_routines.layout(table, caption);
}
MfsNode* Table_ColumnCaption(GObj* table, int32_t column, int32_t flags) {
  return g_routines.columnCaption ? g_routines.columnCaption(table, column, flags) : nullptr;
}
MfsNode* Table_ValueCaption(GObj* object) {
  return g_routines.valueCaption ? g_routines.valueCaption(object) : nullptr;
}
MfsStyle Table_CaptionStyle(const GObj* table) {
  if (g_routines.style) return g_routines.style(table);
  MfsStyle style;
  // Without a style routine the words are copied one by one from the table's appearance, so the
  // table must not be null here.
  for (int i = 0; i < kStyleFieldCount; ++i) style[i] = table->appearance.fields[i];
  return style;
}
MfsNode* Table_EllipsisCaption() { return g_routines.ellipsis ? g_routines.ellipsis() : nullptr; }

}  // namespace vgp
