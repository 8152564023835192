// The plain answers of the sketch-view services, and their installation.

#include "VGPCore/construction/sketch/sketch_view_services.h"

#include "VGPCore/construction/sketch/kind_table.h"

namespace vgp {

bool SketchViewServices::IsUnbounded(const GObj* object) {
  const ClassDescriptor* kind = KindDescriptorOf(object);
  return kind && kind->isUnbounded;
}

void InstallSketchViewServices(SketchViewServices* services) {
  sketch_view_services_detail::g_installedServices = services;
}

}  // namespace vgp
