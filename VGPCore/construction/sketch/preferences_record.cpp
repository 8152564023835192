// The global preferences record.

#include "VGPCore/construction/sketch/preferences_record.h"

namespace vgp {

PreferencesRecord& GlobalPreferences() {
  static PreferencesRecord record;
  return record;
}

}  // namespace vgp
