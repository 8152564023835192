#pragma once
// The one place where the program composes its services: the Qt implementations
// of the machine and the host bridge, and the object kinds built into the core.
// The core's other seams keep their plain answers until the part that answers
// for real installs itself here.

#include "app/document/shell_document_services.h"
#include "app/startup/preferences_location.h"
#include "app/startup/shell_host_bridge.h"
#include "platform/services/qt_audio_output.h"
#include "platform/services/qt_platform_services.h"

namespace vgp {

// Installs the services for the life of the object and takes them back out,
// in reverse order, when it goes. One exists while the program runs.
class ProgramServices {
 public:
  ProgramServices();
  ~ProgramServices();
  ProgramServices(const ProgramServices&) = delete;
  ProgramServices& operator=(const ProgramServices&) = delete;

  ShellHostBridge& HostBridge() { return host_; }

 private:
  QtPlatformServices platform_;
  QtAudioOutput audio_;
  ShellHostBridge host_;
  ShellDocumentServices documents_;
  AppPreferencesStorage preferences_;
};

}  // namespace vgp
