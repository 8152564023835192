// Cropping a selected picture to a selected polygon.

#include "VGPCore/interaction/commands/picture_commands.h"
#include "VGPCore/construction/sketch/dirty_areas.h"

#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_removal.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/recompute.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/sketch/sketch_services.h"
#include "VGPCore/construction/tables/named_rows.h"
#include "VGPCore/document/streams/error_messages.h"
#include "VGPCore/interaction/commands/object_flash.h"

namespace vgp {

namespace {

// Makes a cropped picture from a selected picture and polygon. Command_CropPicture finds both in
// the selection, creates the new object with them as parents, recomputes it and, for argument 0,
// records the change as one undo step. The source is hidden and the step committed in the callback
// given to FlashObjects, so the record stays open until the blink ends. Overlap counts boxes that
// share just an edge as overlapping.
bool Overlap(const Rect16& a, const Rect16& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

}  // namespace

void Command_CropPicture(int32_t argument) {
  Sketch* sketch = CurrentSketch();
  if (!sketch) return;
  GObj* picture = nullptr;
  GObj* polygon = nullptr;
  // A later match replaces an earlier one, so the last picture and the last polygon on the chain
  // count.
  for (GObj* o = sketch->selectionHead; o && o != kNoLink; o = o->nextSelected) {
    if (o->kind == kPictureKind) picture = o;
    if (o->kind == kPolygonKind) polygon = o;
  }
  if (!picture || !polygon) return;
  if (!(picture->defined && polygon->defined && Overlap(picture->bounds, polygon->bounds)) &&
      !Error_Confirm(0, kCropNoOverlapError, false)) {
    return;
  }
  ListHandle parents = 0;
  if (!PointerList_Append(&parents, picture) || !PointerList_Append(&parents, polygon)) {
    PointerList_Free(&parents);
    return;
  }
  uint16_t flags = 0;
  GObj* cropped = CreateConstrainedObject(kObjectShown, ConstraintRow{kCroppedPictureRow}, parents, nullptr, 0, true,
                                          false, &flags);
  if (!cropped || flags != kCreatedNew) return;
  Rect16 area = kEmptyRect16;
  RecomputeObject(cropped, &area, true);
  UniteDirtyArea(sketch, area);
  if (argument != 0) return;
  UndoCursor cursor;
  // The step reads as the making of a picture: the undo-name list holds no
  // entry of its own for cropping, and an unknown code leaves the step nameless.
  cropped->workLink = nullptr;
  // The count of 2 and the two byte sizes match the two sections appended below; keep them in
  // step.
  UndoRecord* record = BeginUndoRecord(UndoDescription{kCropUndoName, DisplayCodeOfChain(cropped), false, nullptr}, 2,
                                       UndoObjectBytes(1) + UndoObjectBytes(1), cursor);
  if (!record) {
    DestroyObject(cropped, true, true);
    return;
  }
  AppendObjectSection(&cropped, 1, kUndoCreated, cursor);
  AppendObjectSection(&picture, 1, kUndoHidden, cursor);
  Selection_Clear();
  if (IsDefinedAndShown(cropped)) Selection_Add(cropped);
  // The blink follows work links, so clearing this one keeps the chain to the picture alone.
  picture->workLink = nullptr;
  // Pointers are captured by value because this function's locals may be gone when the blink ends.
  FlashObjects(kFlashFadeOutSlow, picture, false, [picture, record] {
    SetObjectHidden(picture, kObjectHiddenByUser, false);
    SketchServicesInUse().InvalidateObject(picture);
    CommitUndoRecord(record, false);
  });
}

}  // namespace vgp
