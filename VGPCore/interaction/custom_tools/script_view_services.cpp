// The installed script view, or the plain one.

#include "VGPCore/interaction/custom_tools/script_view_services.h"

namespace vgp {

namespace {
ScriptViewServices g_plain;
ScriptViewServices* g_installed = &g_plain;
}  // namespace

ScriptViewServices& ScriptView() { return *g_installed; }

void InstallScriptViewServices(ScriptViewServices* services) { g_installed = services ? services : &g_plain; }

}  // namespace vgp
