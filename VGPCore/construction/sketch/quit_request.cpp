// Raising, reading and clearing the Quit command's request to end the program.

#include "VGPCore/construction/sketch/quit_request.h"

namespace vgp {

namespace {

QuitRequest g_request;

}  // namespace

void RaiseQuitRequest(int32_t writePreferences, int32_t mode) {
  g_request.pending = 1;
  g_request.writePreferences = writePreferences;
  g_request.mode = mode;
}

int32_t GetQuitRequest(int32_t* writePreferences, int32_t* mode) {
  if (g_request.pending == 1) {
    if (writePreferences) *writePreferences = g_request.writePreferences;
    if (mode) *mode = g_request.mode;
  }
  return g_request.pending;
}

void ClearQuitRequest() { g_request.pending = 0; }

void ResetQuitRequest() {
  g_request.pending = 0;
  g_request.writePreferences = 0;
}

const QuitRequest& CurrentQuitRequest() { return g_request; }

}  // namespace vgp
