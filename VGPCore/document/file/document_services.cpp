// The plain document services and the one installed set.

#include "VGPCore/document/file/document_services.h"

namespace vgp {

namespace {
DocumentServices g_plainServices;
DocumentServices* g_services = &g_plainServices;
}  // namespace

DocumentServices& DocumentServicesInUse() { return *g_services; }

void InstallDocumentServices(DocumentServices* services) { g_services = services ? services : &g_plainServices; }

}  // namespace vgp
