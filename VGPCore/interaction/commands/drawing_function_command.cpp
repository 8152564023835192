// Defining a function from a selected drawing.

#include "VGPCore/interaction/commands/drawing_function_command.h"

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/mark_defaults.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/kinds/pictures/picture_object.h"
#include "VGPCore/kinds/pictures/picture_pixels.h"
#include "VGPCore/kinds/pictures/picture_table.h"
#include "VGPCore/values/records/value_object_params.h"

namespace vgp {

namespace {

// A drawing that has no transparent pixel is a solid block: its top edge is
// flat and says nothing. A drawing whose pixels cannot be read is not asked
// about.
bool ScanDrawing(const GObj* drawing) {
  const PictureObject* picture = PictureOf(drawing);
  PictureData* data = picture ? PictureTable_Get(picture->pictureHandle) : nullptr;
  bool opaque = false, transparent = false;
  Picture_ScanAlpha(data, opaque, transparent);
  return transparent || !opaque;
}

DrawingProfileTest g_profileTest = &ScanDrawing;

struct DrawingBatch {
  GObj* drawing;
  GObj* system;
};

GObj* MakeFunction(size_t, void* context, uint16_t* flags) {
  const auto* batch = static_cast<DrawingBatch*>(context);
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, batch->drawing) || !PointerList_Append(&parents, batch->system)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  // A data function has no expression: its values come from the drawing.
  ValueObjectParams params;
  if (!ValueObject_InitParams(kFormFunctionOfX, &params)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  params.tokens.clear();
  return CreateConstrainedObject(kObjectShown, ConstraintRow{kDataFunctionRow}, parents, &params, 0, true, false,
                                 flags);
}

}  // namespace

void SetDrawingProfileTest(DrawingProfileTest test) { g_profileTest = test ? test : &ScanDrawing; }

void Command_DefineDrawingFunction(int32_t) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  GObj* drawing = nullptr;
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (GenusIsA(GenusRow{o->genus}, GenusRow{kPictureGenus})) drawing = o;
  }
  if (!drawing) return;
  if (!g_profileTest(drawing) && !Error_Confirm(0, kSolidDrawingQuestion, false)) return;
  // A system made or shown on the way is part of the same undo step.
  const UndoGroup oneStep;
  GObj* system = Marks_SystemToUse();
  if (!system) return;
  DrawingBatch batch{drawing, system};
  RunObjectBatch(true, false, 1, &MakeFunction, &RollBackBatchEntry, &batch, kDisplayCodeFromSelection);
}

}  // namespace vgp
