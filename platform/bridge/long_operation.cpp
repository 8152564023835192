// Polling long operations through the installed host.

#include "platform/bridge/long_operation.h"

namespace vgp {
namespace {

LongOperationHost* g_host = nullptr;

}  // namespace

bool LongOperation_Progress(LongOperation& operation) {
  if (!operation.continueFlag) return false;
  if (g_host && !g_host->Progress(operation)) operation.continueFlag = false;
  return operation.continueFlag;
}

void LongOperation_End(LongOperation& operation) {
  if (g_host) g_host->End(operation);
  operation.shown = false;
}

void InstallLongOperationHost(LongOperationHost* host) { g_host = host; }

}  // namespace vgp
