#include "VGPCore/construction/sketch_view_services.h"

#include "VGPCore/construction/kind_table.h"

namespace vgp {

namespace {

SketchViewServices g_plainServices;
SketchViewServices* g_services = nullptr;

}  // namespace

bool SketchViewServices::IsUnbounded(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind && kind->isUnbounded;
}

SketchViewServices& SketchViewServicesInUse() { return g_services ? *g_services : g_plainServices; }

void InstallSketchViewServices(SketchViewServices* services) { g_services = services; }

}  // namespace vgp
