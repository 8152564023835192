#include "VGPCore/construction/sketch_services.h"

#include "VGPCore/construction/dirty_areas.h"
#include "VGPCore/construction/gobj.h"
#include "VGPCore/construction/kind_defaults.h"
#include "VGPCore/construction/object_removal.h"
#include "VGPCore/construction/sketch.h"
#include "VGPCore/construction/undo_record.h"

namespace vgp {

namespace {

void Unite(Rect16& into, const Rect16& r) {
  if (r.right < r.left || r.bottom < r.top) return;
  if (r.left < into.left) into.left = r.left;
  if (r.top < into.top) into.top = r.top;
  if (r.right > into.right) into.right = r.right;
  if (r.bottom > into.bottom) into.bottom = r.bottom;
}

}  // namespace

void SketchServices::DestroyObject(GObj* object) { vgp::DestroyObject(object, false, true); }

int32_t SketchServices::ObjectCategory(const GObj* object) {
  const int32_t category = GetObjectCategory(object);
  return category >= 0 && category < kCategoryCount ? category : -1;
}

void SketchServices::ClearUndoHistory(Sketch* sketch) { vgp::ClearUndoHistory(sketch); }

void SketchServices::InvalidateObject(GObj* object) { vgp::InvalidateObject(object); }

void SketchServices::UnionObjectBounds(const GObj* object, Rect16& into) {
  if (IsDefinedAndShown(object)) Unite(into, object->bounds);
}

void InstallSketchServices(SketchServices* services) { sketch_services_detail::g_installedServices = services; }

}  // namespace vgp
