// The live-update event type, registered with Qt once.

#include "dialogs/widgets/live_update_event.h"

namespace vgp {

QEvent::Type LiveUpdateEventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace vgp
