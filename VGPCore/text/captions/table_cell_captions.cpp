// Table cell captions.

#include "VGPCore/text/captions/table_cell_captions.h"

#include <string>

#include "VGPCore/construction/sketch/construction_order.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/kinds/tables/table_caption_routines.h"
#include "VGPCore/kinds/tables/table_object.h"
#include "VGPCore/kinds/texts/text_host_ops.h"
#include "VGPCore/kinds/texts/text_object.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/object_label_tree.h"
#include "VGPCore/text/captions/object_name_caption.h"
#include "VGPCore/text/captions/value_caption.h"
#include "VGPCore/text/styled/mfs_layout.h"
#include "VGPCore/text/styled/mfs_print.h"
#include "VGPCore/text/styled/mfs_text_node.h"
#include "VGPCore/text/styled/numbers/number_caption.h"
#include "VGPCore/text/styled/text_draw_state.h"
#include "VGPCore/values/records/value_records.h"

namespace vgp {
namespace {

// Builds the captions a table shows in its cells and lays them out on the measuring port. A column
// heading first trades the table's parent for the object it stands for, then takes that object's
// name caption; an entry for a value copies the number and unit out of the value's caption. The
// builders return null when they have nothing to show or a node could not be made. Registration
// hands all the routines over in one record.
constexpr int32_t kAnalyticMeasurementGenus = 21;
constexpr int32_t kTextWithReferencesGenus = 56;
constexpr int32_t kStringList3 = 3;
constexpr int32_t kStepNumberItem = 22;
constexpr int32_t kEllipsisItem = 30;

bool IsA(const GObj* object, int32_t genus) { return GenusIsA(GenusRow{object->genus}, GenusRow{genus}); }

// A text that quotes exactly one measured value stands for that value.
GObj* TabulatedObject(GObj* object) {
  if (object->kind == kTextKind && object->genus == kTextWithReferencesGenus) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    if (count == 1 && (IsA(parents[0], kMeasurementGenus) || IsA(parents[0], kAnalyticMeasurementGenus))) {
      object = parents[0];
    }
  }
  // Runs on the outcome of the step above, so a text quoting one analytic measurement ends at that
  // measurement's first parent. With no parents the measurement stands for itself.
  if (IsA(object, kAnalyticMeasurementGenus) && !IsA(object, kFunctionGenus)) {
    size_t count = 0;
    GObj* const* parents = ParentsOf(object, &count);
    if (count > 0) object = parents[0];
  }
  return object;
}

MfsNode* StepNumberCaption(bool plusOne) {
  MfsNode* n = CreateStringListTextNode(kStringList3, kStepNumberItem);
  if (!n || !plusOne) return n;
  MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
  if (!row) {
    FreeMfsNode(n);
    return nullptr;
  }
  // From here the row owns the first text, so a later failure frees the row alone.
  AttachMfsChild(row, n);
  if (!CreateAsciiTextNode(row, "+1")) {
    FreeMfsNode(row);
    return nullptr;
  }
  return row;
}

}  // namespace

void LayoutTableCellCaption(GObj* table, MfsNode* caption) {
  ScopedMeasuringPort measuring;
  if (!measuring.Port() || !caption) return;
  TextDrawState state;
  state.port = measuring.Port();
  state.style = ObjectLabelStyle(table);
  LayoutMfsTree(caption, state);
}

MfsNode* BuildTableColumnCaption(GObj* table, int32_t column, int32_t flags) {
  size_t count = 0;
  GObj* const* parents = ParentsOf(table, &count);
  // Columns count from 1: with three parents, 1 to 3 are accepted and 0 or 4 give null; column 2
  // reads parents[1].
  if (column < 1 || static_cast<size_t>(column) > count) return nullptr;
  const bool iteration = table->constraint == kIterationTableRow;
  // Column 1 of an iteration table is answered before parents[0] is read.
  if (iteration && column == 1) return StepNumberCaption(false);
  GObj* object = TabulatedObject(parents[column - 1]);
  MfsNode* caption = BuildObjectNameCaption(object, nullptr, flags, false);
  if (!caption || !iteration) return caption;
  // The name is compared as printed text because the caption is a node tree; a name printed as "1"
  // is swapped for the step text with "+1" added.
  const std::string name = PrintMfsPlainText(caption, kMfsPrintPlain);
  if (name == "0" || name == "1") {
    FreeMfsNode(caption);
    return StepNumberCaption(name == "1");
  }
  return caption;
}

MfsNode* BuildTableValueCaption(GObj* object) {
  if (!object || !object->defined) return nullptr;
  if (const ValuePart* value = ValuePartOf(object)) {
    // An entry is the number and its unit, without the name the column
    // heading already shows.
    const CaptionPartList* parts = value->captionReferences;
    // A value without part references, or without a number among them, falls back to a copy of its
    // whole caption, and to null when it has none.
    const MfsNode* number = parts ? parts->At(kValueNumberPart) : nullptr;
    if (!number) return value->caption ? CloneMfsTree(value->caption) : nullptr;
    // A number that needs another form (infinity, a multiple of pi, a power
    // of ten) shows it in the choice that follows its text, the two under one
    // row: the entry takes the row, so that it reads as the caption does.
    if (parts->At(kValueNumberPart + 1) && number->parent) number = number->parent;
    MfsNode* row = CreateMfsNode(kMfsRow, nullptr, 0);
    if (!row) return nullptr;
    // Number first, then unit; a value with no unit gives a row with one child.
    for (const MfsNode* part : {number, static_cast<const MfsNode*>(parts->At(kValueUnitItem))}) {
      if (!part) continue;
      // Copied because the parts stay in the value's own caption tree, while the new row goes to
      // the cell.
      MfsNode* copy = CloneMfsTree(part);
      if (!copy) {
        FreeMfsNode(row);
        return nullptr;
      }
      AttachMfsChild(row, copy);
    }
    return row;
  }
  // Anything else that can be quoted gives its whole caption.
  return BuildOwnedHostCaption(object, 0);
}

MfsNode* BuildTableEllipsis() { return CreateStringListTextNode(kStringList3, kEllipsisItem); }

void RegisterTableCellCaptions() {
  TableCaptionRoutines routines;
  routines.layout = &LayoutTableCellCaption;
  routines.columnCaption = &BuildTableColumnCaption;
  routines.valueCaption = &BuildTableValueCaption;
  routines.ellipsis = &BuildTableEllipsis;
  routines.style = &ObjectLabelStyle;
  SetTableCaptionRoutines(routines);
}

}  // namespace vgp
