// The sketch services' own answers that the sketch layer can give, and their
// installation; the graph and the labels define the answers that need them.
#include "VGPCore/construction/sketch/sketch_services.h"

#include "VGPCore/construction/sketch/kind_defaults.h"
#include "VGPCore/construction/sketch/sketch.h"

namespace vgp {

namespace {
PathIntersectionRelease g_pathIntersectionRelease = nullptr;
}  // namespace

void SetPathIntersectionRelease(PathIntersectionRelease routine) { g_pathIntersectionRelease = routine; }

void SketchServices::RemovePathIntersections(GObj* object) {
  if (g_pathIntersectionRelease && object) g_pathIntersectionRelease(object);
}

int32_t SketchServices::ObjectCategory(const GObj* object) {
  const int32_t category = GetObjectCategory(object);
  return category >= 0 && category < kCategoryCount ? category : -1;
}

void InstallSketchServices(SketchServices* services) { sketch_services_detail::g_installedServices = services; }

}  // namespace vgp
