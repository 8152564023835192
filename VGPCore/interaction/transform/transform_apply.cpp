// The images of a transformation, made as one batch.

#include "VGPCore/interaction/transform/transform_apply.h"

#include <vector>

#include "VGPCore/construction/commands/object_batch.h"
#include "VGPCore/construction/graph/object_creation.h"
#include "VGPCore/construction/graph/object_visibility.h"
#include "VGPCore/construction/graph/undo_record.h"
#include "VGPCore/construction/labels/label_display.h"
#include "VGPCore/construction/sketch/draw_flags.h"
#include "VGPCore/construction/sketch/selection.h"
#include "VGPCore/construction/sketch/sketch.h"
#include "VGPCore/construction/tables/construction_checks.h"
#include "VGPCore/kinds/transforms/transform_solver.h"

namespace vgp {

namespace {

// Row 20 carries the vector's start and end as its parents, in that order; ReusedImage depends on
// it when it answers the end for the start.
constexpr int32_t kVectorRow = 20;
constexpr int32_t kFirstAboutRow = 33;  // rows that turn about a centre or a mirror
// Left out of the test in ReusedImage although 36 is above kFirstAboutRow: under this row, an
// object equal to the first parent still gets a constructed image.
constexpr int32_t kAngleMarkRotationRow = 36;
// Reported through the flags word when no object is made: 1 when the reused one was already shown,
// 3 when it had to be shown first.
constexpr uint16_t kReusedShown = 1;
constexpr uint16_t kReusedReshown = 3;

// Borrowed pointers to the locals and arguments of ApplyTransformTo, so a batch is only good while
// that call runs.
struct ImageBatch {
  const std::vector<GObj*>* objects = nullptr;
  const TransformParents* parents = nullptr;
  bool preview = false;
};

// An object that is its own image (the centre of a rotation, the mirror), or
// whose image already stands (the vector's start goes to its end).
GObj* ReusedImage(GObj* object, const TransformParents& p) {
  if (p.row == kVectorRow && p.count >= 2 && object == p.parents[0]) return p.parents[1];
  if (p.row >= kFirstAboutRow && p.row != kAngleMarkRotationRow && p.count >= 1 && object == p.parents[0]) {
    return object;
  }
  return nullptr;
}

// Batch callback for one entry. Null means that the entry failed; otherwise the flags word says
// whether the image was created or only reused.
GObj* MakeImage(size_t index, void* context, uint16_t* flags) {
  const ImageBatch& batch = *static_cast<const ImageBatch*>(context);
  const TransformParents& p = *batch.parents;
  GObj* object = (*batch.objects)[index];
  if (GObj* reused = ReusedImage(object, p)) {
    // A reused object may be hidden, and the image has to be visible like a newly made one, so it
    // is shown here.
    if (reused->visibility != kObjectShown) {
      SetObjectHidden(reused, kObjectShown, false);
      *flags = kReusedReshown;
    } else {
      *flags = kReusedShown;
    }
    return reused;
  }
  ListHandle parents = 0;
  // The object comes first and the shared parents follow, the same order in which Transformable
  // tests the genera.
  if (!PointerList_Alloc(p.count + 1, &parents, false) || !PointerList_Append(&parents, object)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  for (size_t i = 0; i < p.count; ++i) {
    if (!PointerList_Append(&parents, p.parents[i])) {
      PointerList_Free(&parents);
      return nullptr;
    }
  }
  ListHandle block = 0;
  // Until the creation call below, the parent list belongs to this function, so each failure
  // before it has to free the list.
  if (!TransformBlock_MakeList(p.layout, p.block, &block)) {
    PointerList_Free(&parents);
    return nullptr;
  }
  uint16_t made = 0;
  // Both lists are handed over here; nothing below uses or frees them, even when no image comes
  // back.
  GObj* image = CreateConstrainedObject(0, ConstraintRow{p.row}, parents, nullptr, block, true, false, &made);
  if (!image) return nullptr;
  *flags = made;
  if (batch.preview) {
    // Only a new object becomes a ghost. If creation answers with an object that already stands,
    // flagging it would make part of the user's sketch look provisional and stop it from being
    // picked in the dialog.
    if (made == kCreatedNew) SetDrawFlags(image, DrawFlagsOf(image) | kDrawFlagGhost);
  } else {
    ShowLabelIfWanted(image);
  }
  return image;
}

// Whether the row takes the object as its first parent.
bool Transformable(const GObj* object, const TransformParents& p) {
  // Room for the object and the fullest parent set. With two shared parents, three genera are
  // filled and only those three are checked.
  GenusRow genera[kMaxTransformTemplateParents + 1];
  genera[0] = GenusRow{object->genus};
  for (size_t i = 0; i < p.count; ++i) genera[i + 1] = GenusRow{p.parents[i]->genus};
  return CheckParentGenera({genera, p.count + 1}, ConstraintRow{p.row});
}

}  // namespace

bool ApplyTransformTo(GObj* const* objects, size_t count, const TransformParents& parents, bool preview) {
  std::vector<GObj*> usable;
  usable.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Null entries and objects the row cannot take are skipped rather than failing the batch;
    // MakeImage's index therefore counts in the filtered vector, not in the caller's array.
    if (objects[i] && Transformable(objects[i], parents)) usable.push_back(objects[i]);
  }
  // With nothing left to transform, no batch is started and so no undo step can come from it.
  if (usable.empty()) return false;
  ImageBatch batch{&usable, &parents, preview};
  return RunObjectBatch(!preview, false, usable.size(), &MakeImage, &RollBackBatchEntry, &batch,
                        kDisplayCodeFromSelection) != nullptr;
}

bool ApplyTransform(const TransformParents& parents, bool preview) {
  ListHandle list = 0;
  size_t count = 0;
  if (!Selection_Collect(0, &count, true, nullptr, &list) || count == 0) {
    PointerList_Free(&list);
    return false;
  }
  // Copied out: the batch allocates in the arena, which may move the list.
  std::vector<GObj*> objects(count);
  for (size_t i = 0; i < count; ++i) objects[i] = static_cast<GObj*>(PointerList_At(list, i));
  PointerList_Free(&list);
  return ApplyTransformTo(objects.data(), objects.size(), parents, preview);
}

}  // namespace vgp
