#pragma once
// How the Quit command asks the application to end the program: it raises
// the request, and the application's idle handler carries it out on its next
// pass. The request alone decides whether shutdown writes the preferences
// file, so that only a deliberate Quit saves them; closing the main window or
// ending as an embedded server does not.

#include <cstdint>

namespace vgp {

struct QuitRequest {
  int32_t pending = 0;
  int32_t writePreferences = 0;
  // How the application carries out the request; non-zero: consumed once the
  // application's exit has been started.
  int32_t mode = 0;
};

// Sets pending and stores the two values.
void RaiseQuitRequest(int32_t writePreferences, int32_t mode);
// The pending flag; while it is 1 the two values go to the places given.
int32_t GetQuitRequest(int32_t* writePreferences = nullptr, int32_t* mode = nullptr);
// Clears pending; the two values stay.
void ClearQuitRequest();
// Start-up's reset: clears pending and the write-preferences value.
void ResetQuitRequest();
const QuitRequest& CurrentQuitRequest();

}  // namespace vgp
