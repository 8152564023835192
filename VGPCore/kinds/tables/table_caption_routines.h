#pragma once
// What tables ask of the caption code, which lives on a higher layer: laying a
// cell's caption out in the table's appearance, the caption that heads a
// column, the caption of an object's current value, and the ellipsis that
// stands for the iteration steps an iteration table leaves out. The caption
// code installs them; without them captions keep the size they have, columns
// have no heading and objects no value caption.

#include <cstdint>

#include "VGPCore/construction/sketch/gobj.h"
#include "VGPCore/text/styled/mfs_style.h"

namespace vgp {

struct MfsNode;

struct TableCaptionRoutines {
  // Lays the caption out on the measuring port in the table's appearance.
  void (*layout)(GObj* table, MfsNode* caption) = nullptr;
  // The heading of content column `column` (1..), owned by the caller.
  MfsNode* (*columnCaption)(GObj* table, int32_t column, int32_t flags) = nullptr;
  // The caption of the object's current value, owned by the caller; null
  // when the object has none.
  MfsNode* (*valueCaption)(GObj* object) = nullptr;
  MfsNode* (*ellipsis)() = nullptr;
  // The style the cells are laid out and drawn in.
  MfsStyle (*style)(const GObj* table) = nullptr;
};

void SetTableCaptionRoutines(const TableCaptionRoutines& routines);
const TableCaptionRoutines& CurrentTableCaptionRoutines();

// Through the installed routines; null (or nothing) without them.
void Table_LayoutCaption(GObj* table, MfsNode* caption);
MfsNode* Table_ColumnCaption(GObj* table, int32_t column, int32_t flags);
MfsNode* Table_ValueCaption(GObj* object);
MfsNode* Table_EllipsisCaption();
// Without the routine, the table's own appearance words.
MfsStyle Table_CaptionStyle(const GObj* table);

}  // namespace vgp
