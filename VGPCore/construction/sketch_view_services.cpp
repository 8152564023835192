#include "VGPCore/construction/sketch_view_services.h"

namespace vgp {

namespace {

SketchViewServices g_plainServices;
SketchViewServices* g_services = nullptr;

}  // namespace

SketchViewServices& SketchViewServicesInUse() { return g_services ? *g_services : g_plainServices; }

void InstallSketchViewServices(SketchViewServices* services) { g_services = services; }

}  // namespace vgp
