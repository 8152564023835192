/*
 * Stores just the pointer to the view services; a later call replaces it.
 */
#include "VGPCore/construction/sketch_view_services.h"

namespace vgp {

void InstallSketchViewServices(SketchViewServices* services) {
  sketch_view_services_detail::g_installedServices = services;
}

}  // namespace vgp
