// Installing and removing the program's services at start and end of a run.

#include "app/program_services.h"

#include "VGPCore/interaction/interaction_services.h"
#include "VGPCore/kinds/builtin_kinds.h"
#include "VGPCore/text/captions/measuring_port.h"
#include "VGPCore/text/captions/register_captions.h"
#include "VGPCore/values/objects/value_kinds.h"
#include "platform/drawing/objects/register_object_drawing.h"
#include "platform/drawing/qt_measuring_port.h"
#include "platform/services/code_page_table.h"

namespace vgp {

ProgramServices::ProgramServices() {
  InstallPlatformServices(&platform_);
  InstallHostBridge(&host_);
  // Documents without an encoding of their own are read in the locale's.
  SetDocumentDefaultEncoding(GetDefaultTextEncoding());
  RegisterBuiltInKinds();
  RegisterValueKinds();
  RegisterObjectDrawing();
  // Labels are measured on the desktop's measuring port outside a paint.
  SetMeasuringPortSource({[] { return AcquireMeasuringPort(nullptr); }, &ReleaseMeasuringPort});
  RegisterObjectCaptions();
  InstallInteractionServices();
  InstallDocumentServices(&documents_);
}

ProgramServices::~ProgramServices() {
  InstallDocumentServices(nullptr);
  RemoveInteractionServices();
  UnregisterObjectCaptions();
  SetMeasuringPortSource({});
  InstallHostBridge(nullptr);
  InstallPlatformServices(nullptr);
}

}  // namespace vgp
