// The screen-saver query on a desktop that has no common answer to it.

#include "platform/services/screen_saver.h"

namespace vgp {

bool QueryScreenSaverRunning(bool& running) {
  running = false;
  return true;
}

}  // namespace vgp
