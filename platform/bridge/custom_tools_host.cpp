// The custom-tools host in force.

#include "platform/bridge/custom_tools_host.h"

namespace vgp {

namespace {
CustomToolsHost g_silent;
CustomToolsHost* g_host = nullptr;
}  // namespace

CustomToolsHost& ToolsHost() { return g_host ? *g_host : g_silent; }

void InstallCustomToolsHost(CustomToolsHost* host) { g_host = host; }

}  // namespace vgp
