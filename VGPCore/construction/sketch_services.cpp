/*
 * Forwards default sketch services to the core's free functions and sets the pointer to the
 * installed set.
 */
#include "VGPCore/construction/sketch_services.h"

#include "VGPCore/construction/dirty_areas.h"
#include "VGPCore/construction/gobj.h"
#include "VGPCore/construction/kind_defaults.h"
#include "VGPCore/construction/object_removal.h"
#include "VGPCore/construction/sketch.h"
#include "VGPCore/construction/undo_record.h"

namespace vgp {

void SketchServices::DestroyObject(GObj* object) { vgp::DestroyObject(object, false, true); }

int32_t SketchServices::ObjectCategory(const GObj* object) {
  const int32_t category = GetObjectCategory(object);
  // Any value outside 0 to kCategoryCount - 1 becomes -1, the answer for no category.
  return category >= 0 && category < kCategoryCount ? category : -1;
}

// Without vgp:: the method would call itself endlessly.
void SketchServices::ClearUndoHistory(Sketch* sketch) { vgp::ClearUndoHistory(sketch); }

void InstallSketchServices(SketchServices* services) { sketch_services_detail::g_installedServices = services; }

}  // namespace vgp
